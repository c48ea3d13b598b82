// The Sun's course over one UTC day at one place, by sampling its position at whole minutes:
// the first rising and setting (altitude of the centre -0.833°), the nautical-twilight windows
// (-12° to -6°) and the culmination. Nothing iterates or bisects.
//
// A day's scan evaluates the Sun up to 1441 times, so each sample does the least work that can
// decide it. The scan forms the sine of the Sun's altitude with what is constant over the day
// computed once (the place's trigonometry, the year's eccentricity and obliquity), sin δ and
// cos δ taken straight from the clamped sine of the declination instead of through asin, and each
// double angle from one sine and cosine. That sine agrees with the plain evaluation to about
// 1e-15; wherever a threshold decision is closer than kDecisionMargin, near the highest sample,
// and for every value that is returned, the scan falls back to the plain sun_position_at. The
// results are therefore exactly those of evaluating sun_position_at at every sample.
//
// Most samples cannot change any decision either: the Sun's altitude changes by at most
// kMaxAltitudeRateDeg per minute (the Earth's rotation, 0.2507°/min, plus the Sun's own motion),
// so while the Sun is far from every threshold the scan steps over the samples that cannot reach
// one, and the culmination evaluates only the stretches of the day that can hold the highest
// sample. Those skipped samples are provably on the same side of every threshold as the last
// evaluated one. The skipping is used only for dates within some thousands of years of the
// epoch, where a minute is resolved exactly in double precision.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "compact_sun.h"
#include "core_internal.h"

namespace nocta {

namespace {

constexpr double kRiseSetAltitudeDeg = -0.833;  // the Sun's centre at rising and setting, degrees
constexpr double kTwilightLowDeg = -12.0;       // lower edge of nautical twilight, degrees
constexpr double kTwilightHighDeg = -6.0;       // upper edge of nautical twilight, degrees
constexpr int kMaxTwilightWindows = NOCTA_TWILIGHT_MAX_WINDOWS;
constexpr int kLastMinute = kMinutesPerDay - 1;  // last whole minute of the day
// The twilight scan samples every kTwilightStep minutes up to kLastTwilightMinute.
constexpr int kTwilightStep = 2;                                     // minutes
constexpr int kLastTwilightMinute = kMinutesPerDay - kTwilightStep;  // minute of day
constexpr double kNoAltitude = -99.0;  // culmination altitude where no sample gives one, degrees
// Far above the 1e-15 by which the fast sine can differ from the plain one, far below any
// difference between two neighbouring samples that matters.
constexpr double kDecisionMargin = 1e-12;
// Largest change of the Sun's altitude in one minute, degrees, with room to spare.
constexpr double kMaxAltitudeRateDeg = 0.26;
// Bound on how far the altitude from the scan's sine can be from the plain altitude, degrees
// (largest next to the zenith, where asin is steepest).
constexpr double kAltitudeSlackDeg = 1e-5;
// Days from the epoch within which samples may be skipped.
constexpr double kSkipRangeDays = 1e7;
// Largest longitude magnitude, degrees, for which the scan's sine is used and samples may be
// skipped: beyond it one rounding of the longitude in radians outweighs the decision margin, and
// at a longitude of some 1e15 degrees the hour angle even moves in steps larger than the
// altitude's rate bound.
constexpr double kFastLongitudeDeg = 1e4;

// The sine of the Sun's altitude at one place for a run of instants.
class SunScan {
public:
    // A scan of the day that starts at t0. Far from the epoch (where the year's eccentricity and
    // obliquity leave their physical range) or at a longitude of many turns, the scan's sine is
    // not within the decision margin of the plain one and the rate bound need not hold; there
    // every sample's sine is taken from the plain evaluation and no sample is skipped, so that
    // every decision is still the plain one.
    SunScan(double lat_deg, double lon_deg, int64_t t0)
        : lat_deg_(lat_deg),
          lon_deg_(lon_deg),
          lon_rad_(lon_deg * kRadPerDeg),
          sin_phi_(std::sin(lat_deg * kRadPerDeg)),
          cos_phi_(std::cos(lat_deg * kRadPerDeg)),
          plain_(!(may_skip(t0) && std::fabs(lon_deg) <= kFastLongitudeDeg)) {}

    double sine_altitude(int64_t t) {
        if (plain_) return std::sin(exact(t).alt * kRadPerDeg);
        const DaySplit split = split_day(t);
        if (split.days != cached_days_) update_year(t, split.days);
        const double d = compact_sun::days_since_epoch(split);
        const double omega = compact_sun::node_longitude(d);
        const double L = compact_sun::mean_longitude(d);
        const double theta = compact_sun::sidereal_angle(split.fraction, L);

        const double M = compact_sun::mean_anomaly(d, L);
        const double sin_m = std::sin(M);
        const double cos_m = std::cos(M);
        const double sin_2m = 2.0 * sin_m * cos_m;
        const double lambda = compact_sun::true_longitude(L, e_, sin_m, sin_2m, omega);
        const double lw = wrap(lambda);
        const double sin_lw = std::sin(lw);
        const double cos_lw = std::cos(lw);
        const double sin_2lw = 2.0 * sin_lw * cos_lw;
        const double cos_2lw = 1.0 - 2.0 * sin_lw * sin_lw;
        const double sin_4lw = 2.0 * sin_2lw * cos_2lw;
        const double ra = compact_sun::right_ascension(lambda, y_, sin_2lw, sin_4lw);
        const double sin_dec = compact_sun::sine_declination(sin_lw);
        const double cos_dec = std::sqrt((1.0 - sin_dec) * (1.0 + sin_dec));

        const double lha = wrap(lon_rad_ + (theta - ra) + kTwoPi);
        return clamp_unit(cos_dec * cos_phi_ * std::cos(lha) + sin_dec * sin_phi_);
    }

    // The altitude in degrees from the scan's sine.
    static double altitude_deg(double s) { return std::asin(s) * kDegPerRad; }

    // Whether samples may be skipped on this day (an instant near enough to the epoch).
    static bool may_skip(int64_t t0) {
        const double d = static_cast<double>(split_day(t0).days - kEpochDay);
        return d > -kSkipRangeDays && d < kSkipRangeDays;
    }

    // Whether this scan may skip samples (near enough to the epoch, at a longitude within bounds).
    bool fast() const { return !plain_; }

    // How many whole minutes after a sample of altitude alt_deg the altitude certainly stays on
    // the same side of threshold_deg (at least 1; 1 when nothing is certain).
    static int safe_minutes(double alt_deg, double threshold_deg) {
        const double gap = std::fabs(alt_deg - threshold_deg) - kAltitudeSlackDeg;
        if (!(gap > kMaxAltitudeRateDeg)) return 1;  // also for an altitude that is not a number
        const double minutes = std::floor(gap / kMaxAltitudeRateDeg);
        return minutes > kMinutesPerDay ? kMinutesPerDay + 1 : static_cast<int>(minutes);
    }

    // The plain evaluation of the Sun's position at t.
    nocta_body_pos exact(int64_t t) const { return sun_position_at(t, lat_deg_, lon_deg_); }

    // Whether the Sun's altitude at t is at least threshold_deg, given the scan's sine s there
    // and the threshold's sine.
    bool at_least(int64_t t, double s, double threshold_deg, double threshold_sine) const {
        if (std::fabs(s - threshold_sine) < kDecisionMargin) return exact(t).alt >= threshold_deg;
        return s >= threshold_sine;
    }

    // Whether the Sun's altitude at t is at most threshold_deg.
    bool at_most(int64_t t, double s, double threshold_deg, double threshold_sine) const {
        if (std::fabs(s - threshold_sine) < kDecisionMargin) return exact(t).alt <= threshold_deg;
        return s <= threshold_sine;
    }

private:
    // Eccentricity and obliquity step on 1 January UTC: refreshed only when the day changes.
    void update_year(int64_t t, int64_t days) {
        cached_days_ = days;
        const int32_t year = civil_from_unix(t).year;
        if (year == cached_year_ && have_year_) return;
        have_year_ = true;
        cached_year_ = year;
        const double k = compact_sun::years_since_epoch(year);
        e_ = compact_sun::eccentricity(k);
        y_ = compact_sun::ra_series_factor(compact_sun::obliquity(k));
    }

    double lat_deg_;
    double lon_deg_;
    double lon_rad_;
    double sin_phi_;
    double cos_phi_;
    bool plain_;
    int64_t cached_days_ = std::numeric_limits<int64_t>::min();
    int32_t cached_year_ = 0;
    bool have_year_ = false;
    double e_ = 0.0;
    double y_ = 0.0;
};

// The instant of minute i of the day that starts at t0.
int64_t at_minute(int64_t t0, int i) {
    return t0 + kSecondsPerMinute * i;
}

double sine_of_degrees(double deg) {
    return std::sin(deg * kRadPerDeg);
}

// Linear interpolation of an azimuth between two neighbouring samples. Where the two lie on
// either side of north (more than 180° apart), the interpolation goes the short way through
// north and the result is brought back into [0, 360).
double interpolate_azimuth(double z_prev, double z, double f) {
    const double dz = z - z_prev;
    constexpr double kHalfTurn = kDegPerTurn / 2;
    if (dz > kHalfTurn || dz < -kHalfTurn) {
        const double short_dz = dz > kHalfTurn ? dz - kDegPerTurn : dz + kDegPerTurn;
        double az = short_dz * f + z_prev;
        if (az < 0.0) az += kDegPerTurn;
        if (az >= kDegPerTurn) az -= kDegPerTurn;
        return az;
    }
    return dz * f + z_prev;
}

}  // namespace

// First rising and first setting of the UTC day (minutes of day, interpolated linearly between
// whole-minute samples 0 to 1440) with the Sun's azimuths there; status NOCTA_SUN_ALWAYS_ABOVE or
// NOCTA_SUN_ALWAYS_BELOW when the Sun stays above or below the rising altitude all day. The whole
// record is zeroed first.
void sun_rise_set(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                  nocta_rise_set* out) {
    std::memset(out, 0, sizeof *out);
    const int64_t t0 = unix_from_civil(year, month, day, 0, 0, 0);
    SunScan scan(lat_deg, lon_deg, t0);
    const double threshold_sine = sine_of_degrees(kRiseSetAltitudeDeg);
    const bool skip = scan.fast();
    bool any_at_or_above = false;
    bool prev_above = false;
    bool prev_below = false;
    for (int i = 0, step = 1; i <= kMinutesPerDay; i += step) {
        const int64_t t = at_minute(t0, i);
        const double s = scan.sine_altitude(t);
        // An altitude that is not a number is neither above nor below the rising altitude.
        const bool above = scan.at_least(t, s, kRiseSetAltitudeDeg, threshold_sine);
        const bool below = !above && !std::isnan(s);
        any_at_or_above = any_at_or_above || above;
        if (i > 0) {
            const bool rising = prev_below && above;
            const bool setting = prev_above && below;
            if ((rising && !out->has_rise) || (setting && !out->has_set)) {
                const nocta_body_pos before = scan.exact(t - kSecondsPerMinute);
                const nocta_body_pos after = scan.exact(t);
                const double f = (kRiseSetAltitudeDeg - before.alt) / (after.alt - before.alt);
                const double at_min = static_cast<double>(i - 1) + f;
                const double az = interpolate_azimuth(before.az, after.az, f);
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
        prev_above = above;
        prev_below = below;
        // The samples before i + step lie on this sample's side of the rising altitude.
        step = skip ? SunScan::safe_minutes(SunScan::altitude_deg(s), kRiseSetAltitudeDeg) : 1;
    }
    // No crossing: the Sun stayed at or above the rising altitude (midnight sun) or below it.
    if (!out->has_rise && !out->has_set)
        out->status = any_at_or_above ? NOCTA_SUN_ALWAYS_ABOVE : NOCTA_SUN_ALWAYS_BELOW;
}

// Nautical-twilight windows of the UTC day: runs of 2-minute samples (minutes 0 to 1438) with
// the Sun's centre between -12° and -6°, at most four, in time order.
void nautical_twilight(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                       nocta_twilight* out) {
    const int64_t t0 = unix_from_civil(year, month, day, 0, 0, 0);
    SunScan scan(lat_deg, lon_deg, t0);
    const double low_sine = sine_of_degrees(kTwilightLowDeg);
    const double high_sine = sine_of_degrees(kTwilightHighDeg);
    int32_t count = 0;
    bool inside = false;
    int start = 0;
    int previous = 0;  // the sample before the current one
    auto store = [&](int end) {
        nocta_twilight_window& w = out->windows[count];
        w.start_min = static_cast<double>(start);
        w.end_min = static_cast<double>(end);
        w.evening = (end + start) * 0.5 >= kMinutesPerDay / 2 ? 1 : 0;
        ++count;
    };
    const bool skip = scan.fast();
    for (int i = 0, step = kTwilightStep; i <= kLastTwilightMinute; i += step) {
        const int64_t t = at_minute(t0, i);
        const double s = scan.sine_altitude(t);
        const bool in_band = scan.at_least(t, s, kTwilightLowDeg, low_sine) &&
                             scan.at_most(t, s, kTwilightHighDeg, high_sine);
        // Every sample skipped since the last evaluated one shared its state, so the sample
        // just before this one is the last of the previous state.
        previous = i - kTwilightStep;
        if (in_band) {
            if (!inside) {
                inside = true;
                start = i;
            }
        } else if (inside) {
            inside = false;
            if (count < kMaxTwilightWindows) store(previous);
        }
        step = kTwilightStep;
        if (skip) {
            const double alt = SunScan::altitude_deg(s);
            const int minutes = std::min(SunScan::safe_minutes(alt, kTwilightLowDeg),
                                         SunScan::safe_minutes(alt, kTwilightHighDeg));
            if (minutes > kTwilightStep) step = minutes - minutes % kTwilightStep;
        }
    }
    if (inside && count < kMaxTwilightWindows) store(kLastTwilightMinute);
    out->count = count;
}

// The whole minute (0 to 1439) of the Sun's highest sampled altitude on the UTC day, with that
// altitude and the declination there; a tie keeps the earlier minute.
void sun_culmination(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                     nocta_culmination* out) {
    const int64_t t0 = unix_from_civil(year, month, day, 0, 0, 0);
    SunScan scan(lat_deg, lon_deg, t0);
    // Scan's sines of the evaluated samples; a sample that is not evaluated keeps -infinity.
    double sines[kMinutesPerDay];
    for (double& v : sines) v = -std::numeric_limits<double>::infinity();
    auto evaluate = [&](int i) {
        sines[i] = scan.sine_altitude(at_minute(t0, i));
    };
    if (scan.fast()) {
        // Every 16th minute first; a stretch between two of them is evaluated only when its
        // samples could reach the highest of those (altitude changes at most the rate bound).
        constexpr int kStride = 16;
        for (int i = 0; i < kMinutesPerDay; i += kStride) evaluate(i);
        evaluate(kLastMinute);
        double coarse_best = -std::numeric_limits<double>::infinity();
        for (double v : sines) coarse_best = std::max(coarse_best, v);
        const double best_alt = SunScan::altitude_deg(coarse_best);
        for (int j0 = 0; j0 < kLastMinute; j0 += kStride) {
            const int j1 = std::min(j0 + kStride, kLastMinute);
            const double a0 = SunScan::altitude_deg(sines[j0]);
            const double a1 = SunScan::altitude_deg(sines[j1]);
            const double reach = (a0 + a1 + kMaxAltitudeRateDeg * (j1 - j0)) * 0.5;
            if (reach + kAltitudeSlackDeg < best_alt - kAltitudeSlackDeg) continue;
            for (int i = j0 + 1; i < j1; ++i) evaluate(i);
        }
    } else {
        for (int i = 0; i < kMinutesPerDay; ++i) evaluate(i);
    }
    double best_sine = -std::numeric_limits<double>::infinity();
    for (double v : sines) {
        if (v > best_sine) best_sine = v;
    }
    // Only the samples within the altitude slack of the highest can be the highest: those are
    // evaluated in full, in time order, so that a tie keeps the earlier minute.
    double best = kNoAltitude;
    int minute = 0;
    double declination = 0.0;
    const double cutoff =
        std::sin((SunScan::altitude_deg(best_sine) - 2 * kAltitudeSlackDeg) * kRadPerDeg);
    for (int i = 0; i < kMinutesPerDay; ++i) {
        if (!(sines[i] >= cutoff)) continue;
        const nocta_body_pos p = scan.exact(at_minute(t0, i));
        if (p.alt > best) {
            best = p.alt;
            declination = p.dec;
            minute = i;
        }
    }
    out->minute = static_cast<double>(minute);
    out->max_alt = best;
    out->dec = declination;
}

}  // namespace nocta
