// The compact solar theory referred to 2026-01-01 00:00 UTC: its coefficients and the steps that
// take an instant to the Sun's right ascension and declination. Defined once here for the two
// evaluations of the Sun: the almanac's (sun.cpp, one instant) and the day scan's (sun_day.cpp,
// up to 1441 instants with what is constant over the day computed once). Both go through these
// same expressions in the same order, so both give the same bits.
//
// d is the time in days since the epoch; k the whole years of the instant's civil UTC year since
// the epoch year (eccentricity and obliquity step on 1 January).
#pragma once

#include <cmath>
#include <cstdint>

#include "core_internal.h"

namespace nocta::compact_sun {

// Each coefficient with its unit; "at d = 0" is at the epoch, "2026" in the epoch year.
inline constexpr double kEccentricity0 = 0.01669837;        // eccentricity of the orbit, 2026
inline constexpr double kEccentricityPerYear = 4.18e-7;     // its decrease per year
inline constexpr double kObliquity0Deg = 23.43589869;       // obliquity of the ecliptic, 2026, °
inline constexpr double kObliquityPerYearDeg = 1.30125e-4;  // its decrease per year, degrees
inline constexpr double kNode0 = -12.877828;                // the Moon's node at d = 0, radians
inline constexpr double kNodePerDay = 9.2421e-4;            // its regression per day, radians
inline constexpr double kMeanLongitude0 = 4.8986756;       // the Sun's mean longitude at d = 0, rad
inline constexpr double kMeanLongitudePerDay = 0.0172028;  // its increase per day, radians
inline constexpr double kPerigee0 = 4.9460128;             // longitude of the perigee at d = 0, rad
inline constexpr double kPerigeePerYear = 2.996e-4;        // its increase per Julian year, radians
inline constexpr double kCentreSecondOrder = 1.25;         // factor of e² sin 2M in the centre
inline constexpr double kNodeTermInLongitude = 8.14e-5;    // the node term's amplitude, radians
inline constexpr double kSinObliquity = 0.397723;          // fixed sin ε of the declination

// Days since the epoch of a day split.
inline double days_since_epoch(const DaySplit& split) {
    return static_cast<double>(split.days - kEpochDay) + split.fraction;
}

// Whole years since the epoch year.
inline double years_since_epoch(int32_t year) {
    return static_cast<double>(int64_t{year} - kEpochYear);
}

// Eccentricity of the Earth's orbit in year k.
inline double eccentricity(double k) {
    return kEccentricity0 - kEccentricityPerYear * k;
}

// Obliquity of the ecliptic in year k, radians.
inline double obliquity(double k) {
    return (kObliquity0Deg - kObliquityPerYearDeg * k) * kRadPerDeg;
}

// The factor y = (cos ε - 1) / (cos ε + 1) of the series from ecliptic longitude to right
// ascension, for obliquity epsilon (radians).
inline double ra_series_factor(double epsilon) {
    const double cos_eps = std::cos(epsilon);
    return (cos_eps - 1.0) / (cos_eps + 1.0);
}

// Longitude of the Moon's ascending node at d, radians, wrapped.
inline double node_longitude(double d) {
    return wrap(kNode0 - kNodePerDay * d);
}

// The Sun's mean longitude at d, radians, wrapped.
inline double mean_longitude(double d) {
    return wrap(kMeanLongitude0 + kMeanLongitudePerDay * d);
}

// The sidereal angle (Greenwich hour angle of Aries), radians, wrapped, from the fraction of the
// UTC day and the Sun's mean longitude.
inline double sidereal_angle(double day_fraction, double mean_longitude) {
    return wrap(kTwoPi * day_fraction + mean_longitude + kPi);
}

// The Sun's mean anomaly at d from its mean longitude L, radians, wrapped.
inline double mean_anomaly(double d, double L) {
    const double perigee = kPerigee0 + kPerigeePerYear * d / kDaysPerJulianYear;
    return wrap(L - perigee);
}

// The Sun's true longitude λ (radians, not wrapped): the mean longitude L, the equation of the
// centre to second order in the eccentricity e (given sin M and sin 2M) and one nutation term in
// the Moon's node omega.
inline double true_longitude(double L, double e, double sin_m, double sin_2m, double omega) {
    return kCentreSecondOrder * (e * e) * sin_2m + 2.0 * e * sin_m + L +
           kNodeTermInLongitude * std::sin(omega);
}

// Right ascension (radians, wrapped) from the true longitude λ by the series in y, given
// sin 2λ and sin 4λ.
inline double right_ascension(double lambda, double y, double sin_2l, double sin_4l) {
    return wrap(lambda + y * sin_2l + 0.5 * (y * y) * sin_4l);
}

// Sine of the declination from the sine of the true longitude, within [-1, 1].
inline double sine_declination(double sin_lambda) {
    return clamp_unit(kSinObliquity * sin_lambda);
}

}  // namespace nocta::compact_sun
