// The bodies' geometric positions from their series, all in the GCRS/ICRS axes, in au:
// the Earth from ERFA (eraEpv00), the planets from VSOP87 and the Moon from ELP 2000-82B (both
// libnova), and ERFA's short lunar series eraMoon98 between the day's ELP evaluations.
#pragma once

namespace skyreckon::ephemeris {

enum class Planet { Venus, Mars, Jupiter, Saturn };

// Heliocentric position of a planet at TT Julian Date tt.
void planetHeliocentric(Planet planet, double tt, double position[3]);

// Geocentric position of the Moon at TT Julian Date tt, full ELP 2000-82B (about 2 ms).
void moonPrecise(double tt, double position[3]);

// Geocentric position of the Moon at TT, eraMoon98 (a few µs; up to 15″ from ELP 2000-82B).
void moonShort(double tt, double position[3]);

// Earth's heliocentric position, barycentric position and barycentric velocity (au/day).
void earthState(double tt, double heliocentric[3], double barycentric[3], double velocity[3]);

// Rotations between the GCRS and the ecliptic of J2000 (mean obliquity of J2000 and the frame
// bias), the frame of VSOP87 and of libnova's ELP 2000-82B.
void eclipticToGcrs(const double ecliptic[3], double gcrs[3]);
void gcrsToEcliptic(const double gcrs[3], double ecliptic[3]);

}  // namespace skyreckon::ephemeris
