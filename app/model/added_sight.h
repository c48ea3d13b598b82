// The added bodies' sights and places: where each stands at an instant, its sight reduced by the
// intercept method into the same record as the core's star sights (so the fix, Exclude, the
// residuals and the spread treat every body alike), the latitude a single sight of Polaris or of
// the Sun at noon gives, and the Position tab's Moon and planets.
//
// With the compact almanac (the default) the Sun goes through the core (its place, and its
// reduction as a lower limb, from which the upper limb follows); with the precise ephemeris
// chosen, inside its years, the Sun goes through the ephemeris like the Moon (its semi-diameter
// and parallax from its distance). The Moon, the planets and the stars always go through the
// ephemeris (ephemeris/), with the core's own dip and refraction for the sight (the core's
// reduction of a star at the same sextant altitude gives them). Outside the ephemeris's years
// (1950 to 2100) the Moon, the planets and the stars throw ephemeris::InstantError.
//
// The proposed stars' and the Sun tab's sights (core body numbers: 0 the Sun's lower limb, 1 to
// 33 a star) go through reduceCoreSight and the Compute's sky through sky: the core's own
// reduction with the compact almanac, the ephemeris's places (the ephemeris's stars 0 to 32 are
// the core's 1 to 33, in the same order) with the precise one.
#pragma once

#include "binding/core_binding.h"
#include "ephemeris/ephemeris.h"
#include "model/added_body.h"
#include "model/almanac_choice.h"
#include "model/body_reduction.h"

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <cstdint>
#include <optional>

namespace skyreckon::model {

// Below this altitude a body is too low for a good sight (refraction is uncertain there).
inline constexpr double kLowSightAltitudeDeg = 10.0;

// Where a body stands for an observer: its GHA and declination, and its altitude as seen from
// the Earth's surface (the Moon's parallax taken off) and true azimuth, degrees.
struct SkyPlace {
    double ghaDeg = 0.0, decDeg = 0.0;
    double altDeg = 0.0, azDeg = 0.0;
};

// A reduced added sight: the record the fix takes (body: the added body's code), and for Polaris
// and a Sun sight near the meridian the latitude it gives on its own.
struct AddedReduction {
    binding::ReducedSight sight;
    std::optional<double> latitudeDeg;
};

// One body of the Position tab's Moon and planets card.
struct BodyInSky {
    QString name;
    SkyPlace place;
};

struct MoonAndPlanets {
    QList<BodyInSky> bodies;       // the Moon, Venus, Mars, Jupiter, Saturn
    double moonIlluminated = 0.0;  // the Moon's illuminated fraction, 0 .. 1
};

// Not thread-safe (it keeps the ephemeris's last days): one per model, on the screen's thread.
class AddedSights {
public:
    // Where the body stands at t from latDeg, lonDeg.
    SkyPlace place(const binding::CoreBinding& core, AddedBody body, std::int64_t t, double latDeg,
                   double lonDeg);

    // The sight of `body` taken at `time` with the sextant altitude hsDeg, reduced at the
    // observer's assumed position and run to referenceTime.
    AddedReduction reduce(const binding::CoreBinding& core, AddedBody body,
                          const binding::ObserverValues& observer, std::int64_t time, double hsDeg,
                          std::int64_t referenceTime);

    // The Moon and the four planets at t from latDeg, lonDeg, and the Moon's phase.
    MoonAndPlanets moonAndPlanets(std::int64_t t, double latDeg, double lonDeg);

    // The almanac chosen for the Sun and the core's stars (the compact one at first), and the one
    // used at instant t (the compact one outside the ephemeris's years).
    void setAlmanac(Almanac chosen) { m_almanac = chosen; }
    Almanac almanac() const { return m_almanac; }
    Almanac almanacAt(std::int64_t t) const { return model::almanacAt(m_almanac, t); }

    // A sight of a core body (0 the Sun's lower limb, 1 to 33 a star) reduced with the almanac
    // used at its time: the record the core's reduction gives, body number included.
    binding::ReducedSight reduceCoreSight(const binding::CoreBinding& core,
                                          const binding::ObserverValues& observer, int body,
                                          std::int64_t time, double hsDeg,
                                          std::int64_t referenceTime);

    // The core's sky at t (the Sun and the stars it proposes), with the places of the almanac
    // used at t.
    binding::SkyResult sky(const binding::CoreBinding& core, std::int64_t t, double latDeg,
                           double lonDeg);

    // The ephemeris these places come from, for other figures of the same instants (distances).
    ephemeris::Ephemeris& ephemeris() { return m_ephemeris; }

private:
    ephemeris::BodyPlace bodyPlace(AddedBody body, std::int64_t t);

    ephemeris::Ephemeris m_ephemeris;
    Almanac m_almanac = Almanac::Compact;
};

// The ephemeris's body of the Moon's limbs and the planets (the Sun for the others).
ephemeris::Body ephemerisBody(AddedBody body);

// The limb a sight of the body is taken on (the centre for the planets and Polaris).
Limb limbOf(AddedBody body);

// The ephemeris's instant of a Unix time (throws ephemeris::InstantError outside its years).
ephemeris::Instant instantOf(std::int64_t t);

}  // namespace skyreckon::model
