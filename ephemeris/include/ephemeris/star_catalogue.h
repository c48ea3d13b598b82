// The 33 navigational stars (the core's names and order) and Polaris: ICRS places at J2000.0 with
// proper motion, parallax and radial velocity.
#pragma once

#include <array>

namespace skyreckon::ephemeris {

inline constexpr int kStarCount = 34;  // the core's 33 in its order, then Polaris
inline constexpr int kPolaris = 33;

struct CatalogueStar {
    const char* name;
    double raHours;         // ICRS right ascension at J2000.0, hours
    double decDegrees;      // ICRS declination at J2000.0, degrees
    double pmRaCosDec;      // proper motion in right ascension times cos(dec), mas/year
    double pmDec;           // proper motion in declination, mas/year
    double parallax;        // mas
    double radialVelocity;  // km/s, positive receding
};

const std::array<CatalogueStar, kStarCount>& catalogueStars();

}  // namespace skyreckon::ephemeris
