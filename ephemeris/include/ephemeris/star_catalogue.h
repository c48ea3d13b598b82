// The almanac's 57 selected stars and Polaris, with Castor: the core's 33 stars in its names and
// order, then Polaris, then the 25 other selected stars in alphabetical order. ICRS places at
// J2000.0 with proper motion, parallax, radial velocity and visual magnitude.
//
// The 57 are the selected stars of the nautical almanacs' star index (The Nautical Almanac, HM
// Nautical Almanac Office and US Naval Observatory, "Stars: selected stars", numbered 1 to 57,
// each year's edition); Castor is not one of them but is one of the core's stars.
#pragma once

#include <array>

namespace skyreckon::ephemeris {

inline constexpr int kCoreStarCount = 33;  // the core's stars, indices 0 .. 32
inline constexpr int kPolaris = 33;
inline constexpr int kStarCount = 59;  // the core's 33, Polaris, the 25 other selected stars

struct CatalogueStar {
    const char* name;
    double raHours;         // ICRS right ascension at J2000.0, hours
    double decDegrees;      // ICRS declination at J2000.0, degrees
    double pmRaCosDec;      // proper motion in right ascension times cos(dec), mas/year
    double pmDec;           // proper motion in declination, mas/year
    double parallax;        // mas
    double radialVelocity;  // km/s, positive receding
    double magnitude;       // visual magnitude (smaller is brighter)
};

const std::array<CatalogueStar, kStarCount>& catalogueStars();

}  // namespace skyreckon::ephemeris
