// The almanac: the slowly varying quantities of an instant, the Sun's right ascension and
// declination from a compact solar theory referred to 2026-01-01 00:00 UTC, and the conversion of
// any body's equatorial place into Greenwich hour angle, declination, altitude and azimuth.
#include <cmath>

#include "core_internal.h"

namespace nocta {

// Instant quantities for Unix seconds t: days since the epoch, eccentricity and obliquity (which
// step on 1 January UTC), the Moon's node, the Sun's mean longitude and the sidereal angle.
AlmanacInstant almanac_instant(int64_t t) {
    const DaySplit split = split_day(t);
    const double f = split.fraction;
    AlmanacInstant inst;
    inst.d = static_cast<double>(split.days - kEpochDay) + f;
    const double k = static_cast<double>(int64_t{civil_from_unix(t).year} - 2026);
    inst.e = 0.01669837 - 4.18e-7 * k;
    inst.epsilon = (23.43589869 - 1.30125e-4 * k) * kRadPerDeg;
    inst.omega = wrap(-12.877828 - 9.2421e-4 * inst.d);
    inst.L = wrap(4.8986756 + 0.0172028 * inst.d);
    inst.theta = wrap(kTwoPi * f + inst.L + kPi);
    return inst;
}

// Sun's right ascension and declination (radians): equation of the centre to first and second
// order in e, one nutation term in the Moon's node, and the series reduction from ecliptic
// longitude to right ascension. The declination uses the fixed factor 0.397723 for sin ε.
Equatorial sun_equatorial(const AlmanacInstant& inst) {
    const double cos_eps = std::cos(inst.epsilon);
    const double y = (cos_eps - 1.0) / (cos_eps + 1.0);
    const double perigee = 4.9460128 + 2.996e-4 * inst.d / 365.25;
    const double M = wrap(inst.L - perigee);
    const double e = inst.e;
    const double lambda = 1.25 * (e * e) * std::sin(2.0 * M) + 2.0 * e * std::sin(M) + inst.L +
                          8.14e-5 * std::sin(inst.omega);
    const double lw = wrap(lambda);
    Equatorial eq;
    eq.ra = wrap(lambda + y * std::sin(2.0 * lw) + 0.5 * (y * y) * std::sin(4.0 * lw));
    double c = 0.397723 * std::sin(lw);
    if (c > 1.0) c = 1.0;
    if (c < -1.0) c = -1.0;
    eq.dec = std::asin(c);
    return eq;
}

// Greenwich hour angle, declination, geometric altitude and true azimuth (degrees) of a body at
// right ascension ra and declination dec (radians) for an observer at lat_deg, lon_deg.
// At the zenith or at a pole the azimuth is undefined and reads 0 or 360.
nocta_body_pos equatorial_to_horizontal(const AlmanacInstant& inst, double ra, double dec,
                                        double lat_deg, double lon_deg) {
    const double H = inst.theta - ra;
    const double turns = (H + kTwoPi) / kTwoPi;
    nocta_body_pos p;
    p.gha = (turns - std::floor(turns)) * 360.0;
    p.dec = dec * kDegPerRad;
    const double lha = wrap(lon_deg * kRadPerDeg + H + kTwoPi);
    const double phi = lat_deg * kRadPerDeg;
    const double sin_dec = std::sin(dec);
    const double cos_dec = std::cos(dec);
    const double sin_phi = std::sin(phi);
    const double cos_phi = std::cos(phi);
    double s = cos_dec * cos_phi * std::cos(lha) + sin_dec * sin_phi;
    if (s > 1.0) s = 1.0;
    if (s < -1.0) s = -1.0;
    const double h = std::asin(s);
    p.alt = h * kDegPerRad;
    const double denom = std::cos(h) * cos_phi;
    double Z = 0.0;
    if (denom > 1e-12) {
        double c = (sin_dec - sin_phi * s) / denom;
        if (c > 1.0) c = 1.0;
        if (c < -1.0) c = -1.0;
        Z = std::acos(c) * kDegPerRad;
    }
    p.az = std::sin(lha) > 0.0 ? 360.0 - Z : Z;
    return p;
}

// The Sun's position for Unix seconds t at one place, from a fresh almanac instant.
nocta_body_pos sun_position_at(int64_t t, double lat_deg, double lon_deg) {
    const AlmanacInstant inst = almanac_instant(t);
    const Equatorial eq = sun_equatorial(inst);
    return equatorial_to_horizontal(inst, eq.ra, eq.dec, lat_deg, lon_deg);
}

}  // namespace nocta
