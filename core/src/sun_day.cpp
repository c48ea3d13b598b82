// The Sun's course over one UTC day at one place, by sampling its position at whole minutes:
// the first rising and setting (altitude of the centre -0.833°), the nautical-twilight windows
// (-12° to -6°) and the culmination. Nothing iterates or bisects.
//
// A day's scan evaluates the Sun up to 1441 times, so the per-sample work is trimmed: what is
// constant over the scan (the place's trigonometry, the year's eccentricity and obliquity) is
// computed once, the azimuth is computed only at the samples where it is needed, and sin 2x is
// formed as 2·sin x·cos x. The altitudes agree with sun_position_at to well within 1e-12°.
#include <cmath>
#include <cstring>

#include "core_internal.h"

namespace nocta {

namespace {

constexpr double kRiseSetAltitudeDeg = -0.833;
constexpr double kTwilightLowDeg = -12.0;
constexpr double kTwilightHighDeg = -6.0;
constexpr int kMaxTwilightWindows = NOCTA_TWILIGHT_MAX_WINDOWS;

// The Sun's altitude and declination at one place for a run of instants.
class SunScan {
public:
    SunScan(double lat_deg, double lon_deg)
        : lon_rad_(lon_deg * kRadPerDeg),
          sin_phi_(std::sin(lat_deg * kRadPerDeg)),
          cos_phi_(std::cos(lat_deg * kRadPerDeg)) {}

    struct Sample {
        double alt;  // degrees
        double dec;  // degrees
    };

    Sample at(int64_t t) {
        const DaySplit split = split_day(t);
        if (split.days != cached_days_) update_year(t, split.days);
        const double f = split.fraction;
        const double d = static_cast<double>(split.days - kEpochDay) + f;
        const double omega = wrap(-12.877828 - 9.2421e-4 * d);
        const double L = wrap(4.8986756 + 0.0172028 * d);
        const double theta = wrap(kTwoPi * f + L + kPi);

        const double perigee = 4.9460128 + 2.996e-4 * d / 365.25;
        const double M = wrap(L - perigee);
        const double sin_m = std::sin(M);
        const double cos_m = std::cos(M);
        const double lambda = 1.25 * (e_ * e_) * (2.0 * sin_m * cos_m) + 2.0 * e_ * sin_m + L +
                              8.14e-5 * std::sin(omega);
        const double lw = wrap(lambda);
        const double sin_2lw = std::sin(2.0 * lw);
        const double cos_2lw = std::cos(2.0 * lw);
        const double ra = wrap(lambda + y_ * sin_2lw + 0.5 * (y_ * y_) * (2.0 * sin_2lw * cos_2lw));
        double c = 0.397723 * std::sin(lw);
        if (c > 1.0) c = 1.0;
        if (c < -1.0) c = -1.0;
        const double dec = std::asin(c);

        const double H = theta - ra;
        const double lha = wrap(lon_rad_ + H + kTwoPi);
        double s = std::cos(dec) * cos_phi_ * std::cos(lha) + std::sin(dec) * sin_phi_;
        if (s > 1.0) s = 1.0;
        if (s < -1.0) s = -1.0;
        return Sample{std::asin(s) * kDegPerRad, dec * kDegPerRad};
    }

private:
    // Eccentricity and obliquity step on 1 January UTC: refreshed only when the day changes.
    void update_year(int64_t t, int64_t days) {
        cached_days_ = days;
        const int32_t year = civil_from_unix(t).year;
        if (year == cached_year_ && have_year_) return;
        have_year_ = true;
        cached_year_ = year;
        const double k = static_cast<double>(int64_t{year} - 2026);
        e_ = 0.01669837 - 4.18e-7 * k;
        const double cos_eps = std::cos((23.43589869 - 1.30125e-4 * k) * kRadPerDeg);
        y_ = (cos_eps - 1.0) / (cos_eps + 1.0);
    }

    double lon_rad_;
    double sin_phi_;
    double cos_phi_;
    int64_t cached_days_ = INT64_MIN;
    int32_t cached_year_ = 0;
    bool have_year_ = false;
    double e_ = 0.0;
    double y_ = 0.0;
};

// Linear interpolation of an azimuth between two neighbouring samples. Where the two lie on
// either side of north (more than 180° apart), the interpolation goes the short way through
// north and the result is brought back into [0, 360).
double interpolate_azimuth(double z_prev, double z, double f) {
    const double dz = z - z_prev;
    if (dz > 180.0 || dz < -180.0) {
        const double short_dz = dz > 180.0 ? dz - 360.0 : dz + 360.0;
        double az = short_dz * f + z_prev;
        if (az < 0.0) az += 360.0;
        if (az >= 360.0) az -= 360.0;
        return az;
    }
    return dz * f + z_prev;
}

}  // namespace

// First rising and first setting of the UTC day (minutes of day, interpolated linearly between
// whole-minute samples 0 to 1440) with the Sun's azimuths there; status 1 or 2 when the Sun
// stays above or below the rising altitude all day. The whole record is zeroed first.
void sun_rise_set(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                  nocta_rise_set* out) {
    std::memset(out, 0, sizeof *out);
    const int64_t t0 = unix_from_civil(year, month, day, 0, 0, 0);
    SunScan scan(lat_deg, lon_deg);
    double highest = -999.0;
    double a_prev = 0.0;
    for (int i = 0; i <= 1440; ++i) {
        const int64_t t = t0 + 60 * int64_t{i};
        const double a = scan.at(t).alt;
        if (a > highest) highest = a;
        if (i > 0) {
            const bool rising = a_prev < kRiseSetAltitudeDeg && a >= kRiseSetAltitudeDeg;
            const bool setting = a_prev >= kRiseSetAltitudeDeg && a < kRiseSetAltitudeDeg;
            if ((rising && !out->has_rise) || (setting && !out->has_set)) {
                const double f = (kRiseSetAltitudeDeg - a_prev) / (a - a_prev);
                const double z_prev = sun_position_at(t - 60, lat_deg, lon_deg).az;
                const double z = sun_position_at(t, lat_deg, lon_deg).az;
                const double at_min = static_cast<double>(i - 1) + f;
                const double az = interpolate_azimuth(z_prev, z, f);
                if (rising) {
                    out->has_rise = 1;
                    out->rise_min = at_min;
                    out->rise_az = az;
                } else {
                    out->has_set = 1;
                    out->set_min = at_min;
                    out->set_az = az;
                }
            }
        }
        a_prev = a;
    }
    if (!out->has_rise && !out->has_set) out->status = highest < kRiseSetAltitudeDeg ? 2 : 1;
}

// Nautical-twilight windows of the UTC day: runs of 2-minute samples (minutes 0 to 1438) with
// the Sun's centre between -12° and -6°, at most four, in time order.
void nautical_twilight(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                       nocta_twilight* out) {
    const int64_t t0 = unix_from_civil(year, month, day, 0, 0, 0);
    SunScan scan(lat_deg, lon_deg);
    int32_t count = 0;
    bool inside = false;
    int start = 0;
    int previous = 0;
    auto store = [&](int end) {
        nocta_twilight_window& w = out->windows[count];
        w.start_min = static_cast<double>(start);
        w.end_min = static_cast<double>(end);
        w.evening = (end + start) * 0.5 >= 720.0 ? 1 : 0;
        ++count;
    };
    for (int i = 0; i <= 1438; i += 2) {
        const double a = scan.at(t0 + 60 * int64_t{i}).alt;
        if (a >= kTwilightLowDeg && a <= kTwilightHighDeg) {
            if (!inside) {
                inside = true;
                start = i;
            }
        } else if (inside) {
            inside = false;
            if (count < kMaxTwilightWindows) store(previous);
        }
        previous = i;
    }
    if (inside && count < kMaxTwilightWindows) store(1438);
    out->count = count;
}

// The whole minute (0 to 1439) of the Sun's highest sampled altitude on the UTC day, with that
// altitude and the declination there; a tie keeps the earlier minute.
void sun_culmination(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                     nocta_culmination* out) {
    const int64_t t0 = unix_from_civil(year, month, day, 0, 0, 0);
    SunScan scan(lat_deg, lon_deg);
    double best = -99.0;
    int minute = 0;
    double declination = 0.0;
    for (int i = 0; i < 1440; ++i) {
        const SunScan::Sample s = scan.at(t0 + 60 * int64_t{i});
        if (s.alt > best) {
            best = s.alt;
            declination = s.dec;
            minute = i;
        }
    }
    out->minute = static_cast<double>(minute);
    out->max_alt = best;
    out->dec = declination;
}

}  // namespace nocta
