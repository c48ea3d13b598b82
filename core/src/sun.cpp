// The almanac: the slowly varying quantities of an instant, the Sun's right ascension and
// declination from a compact solar theory referred to 2026-01-01 00:00 UTC, and the conversion of
// any body's equatorial place into Greenwich hour angle, declination, altitude and azimuth.
#include <cmath>

#include "compact_sun.h"
#include "core_internal.h"

namespace nocta {

// Instant quantities for Unix seconds t: days since the epoch, eccentricity and obliquity (which
// step on 1 January UTC), the Moon's node, the Sun's mean longitude and the sidereal angle.
AlmanacInstant almanac_instant(int64_t t) {
    const DaySplit split = split_day(t);
    AlmanacInstant inst;
    inst.d = compact_sun::days_since_epoch(split);
    const double k = compact_sun::years_since_epoch(civil_from_unix(t).year);
    inst.e = compact_sun::eccentricity(k);
    inst.epsilon = compact_sun::obliquity(k);
    inst.omega = compact_sun::node_longitude(inst.d);
    inst.L = compact_sun::mean_longitude(inst.d);
    inst.theta = compact_sun::sidereal_angle(split.fraction, inst.L);
    return inst;
}

// Sun's right ascension and declination (radians): equation of the centre to first and second
// order in e, one nutation term in the Moon's node, and the series reduction from ecliptic
// longitude to right ascension. The declination uses the theory's fixed sin ε (kSinObliquity).
Equatorial sun_equatorial(const AlmanacInstant& inst) {
    const double y = compact_sun::ra_series_factor(inst.epsilon);
    const double M = compact_sun::mean_anomaly(inst.d, inst.L);
    const double lambda =
        compact_sun::true_longitude(inst.L, inst.e, std::sin(M), std::sin(2.0 * M), inst.omega);
    const double lw = wrap(lambda);
    Equatorial eq;
    eq.ra = compact_sun::right_ascension(lambda, y, std::sin(2.0 * lw), std::sin(4.0 * lw));
    eq.dec = std::asin(compact_sun::sine_declination(std::sin(lw)));
    return eq;
}

// Below this cos h · cos φ (the body at the zenith, the observer at a pole) the azimuth is not
// determined and is taken as 0.
constexpr double kSmallestAzimuthDenominator = 1e-12;

// Greenwich hour angle, declination, geometric altitude and true azimuth (degrees) of a body at
// right ascension ra and declination dec (radians) for an observer at lat_deg, lon_deg.
// At the zenith or at a pole the azimuth is undefined and reads 0 or 360.
nocta_body_pos equatorial_to_horizontal(const AlmanacInstant& inst, double ra, double dec,
                                        double lat_deg, double lon_deg) {
    const double H = inst.theta - ra;
    const double turns = (H + kTwoPi) / kTwoPi;
    nocta_body_pos p;
    p.gha = (turns - std::floor(turns)) * kDegPerTurn;
    p.dec = dec * kDegPerRad;
    const double lha = wrap(lon_deg * kRadPerDeg + H + kTwoPi);
    const double phi = lat_deg * kRadPerDeg;
    const double sin_dec = std::sin(dec);
    const double cos_dec = std::cos(dec);
    const double sin_phi = std::sin(phi);
    const double cos_phi = std::cos(phi);
    const double s = clamp_unit(cos_dec * cos_phi * std::cos(lha) + sin_dec * sin_phi);
    const double h = std::asin(s);
    p.alt = h * kDegPerRad;
    const double denom = std::cos(h) * cos_phi;
    double Z = 0.0;
    if (denom > kSmallestAzimuthDenominator) {
        Z = std::acos(clamp_unit((sin_dec - sin_phi * s) / denom)) * kDegPerRad;
    }
    p.az = std::sin(lha) > 0.0 ? kDegPerTurn - Z : Z;
    return p;
}

// The Sun's position for Unix seconds t at one place, from a fresh almanac instant.
nocta_body_pos sun_position_at(int64_t t, double lat_deg, double lon_deg) {
    const AlmanacInstant inst = almanac_instant(t);
    const Equatorial eq = sun_equatorial(inst);
    return equatorial_to_horizontal(inst, eq.ra, eq.dec, lat_deg, lon_deg);
}

}  // namespace nocta
