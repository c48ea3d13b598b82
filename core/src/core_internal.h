// Internal interface of the computation core: the time quantities, the almanac, the star
// catalogue and the pieces that the exported functions are built from. Nothing here is visible
// outside the shared library.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

#include "nocta_core_ffi.h"

namespace nocta {

// ---- Constants -------------------------------------------------------------------------------
// Every number the core shares between its parts, each defined here once. A number that belongs
// to one formula only is named beside that formula.

// Angles
inline constexpr double kPi = std::numbers::pi;                 // π, radians in half a turn
inline constexpr double kTwoPi = 2.0 * std::numbers::pi;        // 2π, radians in a turn
inline constexpr double kRadPerDeg = std::numbers::pi / 180.0;  // radians per degree
inline constexpr double kDegPerRad = 180.0 / std::numbers::pi;  // degrees per radian
inline constexpr double kDegPerTurn = 360.0;                    // degrees in a turn
inline constexpr double kArcminPerDeg = 60.0;                   // minutes of arc per degree
inline constexpr double kNmPerDeg = kArcminPerDeg;  // nautical miles per degree of a great circle
inline constexpr double kDdmmPerDeg = 0.6;  // dd.mm fraction of one degree (60 minutes as .60)

// Time
inline constexpr int64_t kSecondsPerMinute = 60;      // seconds per minute
inline constexpr int64_t kSecondsPerHour = 3600;      // seconds per hour
inline constexpr int64_t kSecondsPerDay = 86400;      // seconds per day (UTC, no leap seconds)
inline constexpr int kMinutesPerDay = 1440;           // minutes per day
inline constexpr double kDaysPerJulianYear = 365.25;  // days per Julian year

// Calendar
inline constexpr int64_t kYearsPerEra = 400;    // Gregorian years in which the calendar repeats
inline constexpr int64_t kDaysPerEra = 146097;  // days in such an era
inline constexpr int64_t kUnixEpochDayCount = 719468;  // civil_day_count of 1970-01-01, days
inline constexpr int64_t kEpochDay = 20454;  // the almanac's epoch 2026-01-01, days from 1970-01-01
inline constexpr int32_t kEpochYear = 2026;  // the almanac's epoch year

// ---- Time and angles -------------------------------------------------------------------------

struct CivilTime {
    int32_t year, month, day, hour, minute, second;
};

// Civil UTC date and time of Unix seconds t (proleptic Gregorian, 86400-second days). Years
// beyond the int32 range wrap (two's complement), as the record field is int32.
CivilTime civil_from_unix(int64_t t);

// Days from 0000-03-01 style eras: 146097·era + day of era, for a civil date whose fields are
// computed with as given (no validation). This is the day count that Unix seconds are built on.
int64_t civil_day_count(int64_t year, int64_t month, int64_t day);

// Unix seconds of a civil UTC date and time; fields roll over by the arithmetic.
int64_t unix_from_civil(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                        int32_t second);

// Degrees.minutes (50.300 = 50°30.0′) to decimal degrees, and back. No rounding, no validation.
double ddmm_to_deg(double x);
double deg_to_ddmm(double x);

// The whole-day split of an instant: days since 1970-01-01 (floor) and the fraction of the day.
struct DaySplit {
    int64_t days;
    double fraction;  // [0, 1)
};
DaySplit split_day(int64_t t);

// Day of year of t's civil UTC date, 1 on 1 January.
int32_t day_of_year(int64_t t);

// Angle in radians brought into [0, 2π).
inline double wrap(double x) {
    const double turns = x / kTwoPi;
    return (turns - std::floor(turns)) * kTwoPi;
}

// A sine or cosine computed from rounded terms, brought back into [-1, 1] for asin and acos.
inline double clamp_unit(double x) {
    if (x > 1.0) x = 1.0;
    if (x < -1.0) x = -1.0;
    return x;
}

// Exact a − b as a double, also where the integer difference would not fit 64 bits.
double seconds_between(int64_t a, int64_t b);

// ---- Sun and horizontal coordinates ------------------------------------------------------------

// Slowly varying quantities of one instant, shared by every body evaluated at that instant.
struct AlmanacInstant {
    double d;        // days since the epoch
    double e;        // eccentricity of the Earth's orbit
    double epsilon;  // obliquity of the ecliptic, radians
    double omega;    // longitude of the Moon's ascending node, radians, wrapped
    double L;        // mean longitude of the Sun, radians, wrapped
    double theta;    // sidereal angle (Greenwich hour angle of Aries), radians, wrapped
};

struct Equatorial {
    double ra;   // right ascension α, radians
    double dec;  // declination δ, radians
};

AlmanacInstant almanac_instant(int64_t t);
Equatorial sun_equatorial(const AlmanacInstant& inst);
nocta_body_pos equatorial_to_horizontal(const AlmanacInstant& inst, double ra, double dec,
                                        double lat_deg, double lon_deg);
nocta_body_pos sun_position_at(int64_t t, double lat_deg, double lon_deg);

// ---- Star catalogue -----------------------------------------------------------------------------

struct CatalogueStar {
    int32_t number;
    const char* name;
    double ra_ddmm;      // right ascension at the epoch, degrees of arc in dd.mm form
    double dra_arcmin;   // yearly change of right ascension, minutes of arc
    double dec_ddmm;     // declination at the epoch, signed dd.mm form
    double ddec_arcmin;  // yearly change of the distance from the equator, minutes of arc
};

inline constexpr int kStarCount = NOCTA_STAR_COUNT;
const CatalogueStar& catalogue_star(int index);  // index 0 to 32
Equatorial star_apparent_place(const CatalogueStar& star, const AlmanacInstant& inst);

// ---- Sky view, sights, fix, the Sun's day ------------------------------------------------------

void sky(int64_t t, double lat_deg, double lon_deg, nocta_sky_view* out);
int32_t select_stars(const nocta_sky_view* sky, int32_t* out_indices, int32_t capacity);
int32_t reduce_sight(const nocta_observer* observer, const nocta_sight* sight,
                     int64_t reference_time, nocta_sight_result* out);
int32_t fix(const nocta_observer* observer, const nocta_sight_result* results, int32_t count,
            nocta_fix_result* out);
int64_t fix_reference_time(int64_t t);
void sun_rise_set(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                  nocta_rise_set* out);
void nautical_twilight(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                       nocta_twilight* out);
void sun_culmination(int32_t year, int32_t month, int32_t day, double lat_deg, double lon_deg,
                     nocta_culmination* out);

}  // namespace nocta
