// Internal interface of the computation core: the time quantities, the almanac, the star
// catalogue and the pieces that the exported functions are built from. Nothing here is visible
// outside the shared library.
#pragma once

#include <cmath>
#include <cstdint>

#include "nocta_core_ffi.h"

namespace nocta {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kTwoPi = 6.283185307179586;
inline constexpr double kRadPerDeg = 0.017453292519943295;
inline constexpr double kDegPerRad = 57.29577951308232;
inline constexpr int64_t kSecondsPerDay = 86400;
inline constexpr int64_t kEpochDay = 20454;  // 2026-01-01 counted in days from 1970-01-01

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
