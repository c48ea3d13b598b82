// What the hours of one UTC day share: the slowly changing quantities evaluated at 0h, 12h and
// 24h and interpolated (quadratically) between, and the Moon's correction from its short series
// to ELP 2000-82B, evaluated once at 12h. One day's nodes cost about 3 ms, most of it the one
// ELP evaluation; every instant of the day then costs microseconds.
#pragma once

#include <array>

#include "ephemeris/series.h"

namespace skyreckon::ephemeris {

class DayNodes {
public:
    // The nodes of the UTC day with Modified Julian Date dayNumber.
    explicit DayNodes(int dayNumber);

    int dayNumber() const { return m_dayNumber; }

    // Interpolated at TT Julian Date tt (within the day, or a couple of hours before its start
    // for the light time of the outer planets).
    void earth(double tt, double heliocentric[3], double barycentric[3], double velocity[3]) const;
    void planet(Planet planet, double tt, double heliocentric[3]) const;
    // Bias-precession-nutation matrix (GCRS to the true equator and equinox of date).
    void precessionNutation(double tt, double matrix[3][3]) const;
    // The Moon from eraMoon98 with the day's correction to ELP 2000-82B (ecliptic longitude,
    // latitude and distance kept constant through the day).
    void moon(double tt, double position[3]) const;

private:
    static constexpr int kEarth = 0;    // heliocentric, barycentric, velocity: 9 values
    static constexpr int kPlanets = 9;  // 4 planets × 3
    static constexpr int kMatrix = 21;  // 9 values
    static constexpr int kValues = 30;

    // Quadratic through the three nodes for the value at index.
    double at(double tt, int index) const;

    int m_dayNumber;
    double m_ttMid;  // TT of 12h UTC, the middle node
    std::array<std::array<double, kValues>, 3> m_nodes{};
    double m_moonLongitude = 0.0;  // ELP minus eraMoon98, radians
    double m_moonLatitude = 0.0;
    double m_moonDistance = 0.0;  // au
};

}  // namespace skyreckon::ephemeris
