// The whole sky at one instant from one position, as the sky plot, the best three and the
// identification of a body see it: every star of the catalogue (the almanac's 57 selected stars,
// Castor and Polaris), the four navigational planets, the Moon and the Sun, each with its
// altitude (the Moon's as seen from the Earth's surface), true azimuth and visual magnitude, and
// the body the navigator would add to take a sight of it.
//
// The places are the added bodies' (added_sight.h: the ephemeris's, the Sun's the core's); the
// planets' magnitudes come from their distances from the Sun and the Earth and their phase angle
// (the almanac formulas: Venus −4.40, Mars −1.52, Jupiter −9.40, Saturn −8.88 at unit distances,
// plus the phase terms; Saturn's rings are left out, which may make it up to 0.8 brighter than
// given), the Moon's from its phase angle (−12.7 when full), the Sun's is −26.7.
#pragma once

#include "binding/core_binding.h"
#include "model/added_body.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <memory>

namespace skyreckon::model {

class AddedSights;

enum class SkyBodyKind { Star, Planet, Moon, Sun };

struct SkyBody {
    QString name;  // "Kochab", "Venus", "Moon", "Sun"
    SkyBodyKind kind = SkyBodyKind::Star;
    double altDeg = 0.0;
    double azDeg = 0.0;
    double magnitude = 0.0;
    AddedBody body = AddedBody::FirstStar;  // what Add a body adds for it (the Moon's and the
                                            // Sun's lower limb)
};

struct SkySnapshot {
    QList<SkyBody> bodies;  // the catalogue's stars in its order, then the planets, Moon, Sun
    double moonIlluminated = 0.0;  // the Moon's illuminated fraction, 0 .. 1
    bool moonWaxing = true;        // the Moon east of the Sun: its lit part grows
};

// Not thread-safe (it keeps the ephemeris's last days): one per screen, on the screen's thread.
class SkySurvey {
public:
    SkySurvey();
    ~SkySurvey();

    // The sky at t from latDeg, lonDeg. Throws ephemeris::InstantError outside the ephemeris's
    // years (1950 to 2100).
    SkySnapshot at(const binding::CoreBinding& core, std::int64_t t, double latDeg, double lonDeg);

private:
    std::unique_ptr<AddedSights> m_sights;
};

// A true azimuth as the navigator writes it, three whole figures: 008°.
QString azimuthText(double deg);

// A planet's visual magnitude from its distance from the Sun r and from the Earth delta (au) and
// its phase angle (degrees): the almanac formulas, Saturn without its rings.
double planetMagnitude(AddedBody planet, double sunDistance, double earthDistance,
                       double phaseAngleDeg);

}  // namespace skyreckon::model
