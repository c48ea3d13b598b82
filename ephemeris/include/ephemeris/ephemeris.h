// The apparent geocentric places of the navigational bodies at a UTC instant (UT1 = UTC): the Sun,
// the Moon, Venus, Mars, Jupiter and Saturn, the 58 catalogue stars and Polaris, and GHA Aries.
// Angles in degrees: GHA and SHA 0..360, declination north positive; referred to the true
// equator and equinox of date.
#pragma once

#include <array>
#include <optional>

#include "ephemeris/day_nodes.h"
#include "ephemeris/star_catalogue.h"
#include "ephemeris/time_scale.h"

namespace skyreckon::ephemeris {

enum class Body { Sun, Moon, Venus, Mars, Jupiter, Saturn };
inline constexpr int kBodyCount = 6;
const char* bodyName(Body body);

struct BodyPlace {
    double gha = 0.0;
    double declination = 0.0;
    double distance = 0.0;            // au
    double horizontalParallax = 0.0;  // equatorial horizontal parallax, degrees
    double semiDiameter = 0.0;        // degrees; the Sun and the Moon only, 0 for the planets
};

struct StarPlace {
    double sha = 0.0;
    double gha = 0.0;
    double declination = 0.0;
};

// Not thread-safe: it keeps the nodes of the last two days asked for (no allocation after
// construction). One object per thread.
class Ephemeris {
public:
    BodyPlace body(Body body, const Instant& instant);
    StarPlace star(int index, const Instant& instant);  // index 0..kStarCount-1
    double ghaAries(const Instant& instant);

private:
    const DayNodes& nodes(const Instant& instant);

    std::array<std::optional<DayNodes>, 2> m_days;
    int m_next = 0;  // the slot the next new day replaces
};

}  // namespace skyreckon::ephemeris
