/*
 * nocta_core_ffi: the celestial computation core of Skyreckon.
 *
 * A plain C interface over fixed-layout records. Every record is caller-owned; the library reads
 * its input records, writes the one output record it is given, allocates nothing, keeps no state
 * between calls and may be called from any number of threads at once.
 *
 * Units and signs, everywhere unless a field or parameter says otherwise:
 *   angles          degrees (a name ending in _arcmin: minutes of arc)
 *   latitude, declination, altitude   north (up) positive
 *   longitude       east positive
 *   azimuths        true, clockwise from north, degrees
 *   hour angles     westward from the meridian, [0, 360)
 *   times           Unix seconds, int64, UTC without leap seconds
 *   minutes of day  from 00:00 UTC of the civil date passed in
 *   distances       nautical miles (one minute of arc of a great circle)
 *
 * Each export below is described by what it is given, what it returns (written records and the
 * returned value), its status values where it has them, and notes, among them what it does not
 * check. Nothing an export is given makes it fail in any other way than its status says: inputs
 * that are no real place or date (not a number, infinite, latitudes beyond 90 degrees, many turns
 * of longitude, a date thousands of years from now) give answers that are not meaningful but stay
 * inside the records. Pointers are never checked unless a status says so.
 *
 * Status values. Only nocta_reduce_sight and nocta_fix return a status. The same number can
 * mean a different refusal in each, so each refusal has its own name, and names of one value
 * are equal:
 *   NOCTA_OK            0   done
 *   NOCTA_E_INPUT      -1   nocta_reduce_sight: a pointer is NULL
 *                           nocta_fix: fewer than two sights
 *                           (and nocta_struct_size's answer for an unknown type number)
 *   NOCTA_E_BODY       -2   nocta_reduce_sight: body number outside 0 to 33
 *   NOCTA_E_GEOMETRY   -2   nocta_fix: the azimuths do not determine a point
 */
#ifndef NOCTA_CORE_FFI_H
#define NOCTA_CORE_FFI_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#if defined(NOCTA_CORE_BUILD)
#define NOCTA_API __declspec(dllexport)
#else
#define NOCTA_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define NOCTA_API __attribute__((visibility("default")))
#else
#define NOCTA_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Status values returned by nocta_reduce_sight and nocta_fix (see above). */
#define NOCTA_OK 0
#define NOCTA_E_INPUT (-1)
#define NOCTA_E_BODY (-2)
#define NOCTA_E_GEOMETRY (-2)

/* Values of nocta_rise_set.status. */
#define NOCTA_SUN_CROSSES 0      /* the Sun rises or sets (or both) on the day */
#define NOCTA_SUN_ALWAYS_ABOVE 1 /* at or above the rising altitude all day (midnight sun) */
#define NOCTA_SUN_ALWAYS_BELOW 2 /* below the rising altitude all day (polar night) */

/* Record type numbers reported by nocta_struct_size. */
enum {
    NOCTA_TYPE_BODY_POS = 0,
    NOCTA_TYPE_STAR_POS = 1,
    NOCTA_TYPE_SKY_VIEW = 2,
    NOCTA_TYPE_OBSERVER = 3,
    NOCTA_TYPE_SIGHT = 4,
    NOCTA_TYPE_SIGHT_RESULT = 5,
    NOCTA_TYPE_FIX_RESULT = 6,
    NOCTA_TYPE_RISE_SET = 7,
    NOCTA_TYPE_TWILIGHT = 8,
    NOCTA_TYPE_CULMINATION = 9
};

#define NOCTA_STAR_COUNT 33          /* catalogue stars, numbered 1 to 33 */
#define NOCTA_STAR_NAME_BYTES 16     /* name field of nocta_star_pos, NUL included */
#define NOCTA_TWILIGHT_MAX_WINDOWS 4 /* nautical-twilight windows reported per day */

/* Position of one body for one instant and one place (32 bytes). */
typedef struct nocta_body_pos {
    double gha; /* Greenwich hour angle, degrees westward, [0, 360) */
    double dec; /* declination, degrees, north positive, -90 to +90 */
    double alt; /* geometric altitude of the centre, degrees, up positive, -90 to +90 (no
                   refraction, no parallax) */
    double az;  /* true azimuth Zn, degrees clockwise from north, [0, 360]; 360 only in the
                   degenerate zenith or pole case */
} nocta_body_pos;

/* One star of the sky view (56 bytes). */
typedef struct nocta_star_pos {
    int32_t number;                   /* catalogue number 1 to 33 */
    char name[NOCTA_STAR_NAME_BYTES]; /* ASCII, NUL-terminated, the rest NUL-filled */
    /* 4 bytes of padding at offset 20: never written */
    nocta_body_pos pos; /* the star's position */
} nocta_star_pos;

/* Everything the sky view shows for one instant and place (1888 bytes). */
typedef struct nocta_sky_view {
    nocta_body_pos sun;                     /* the Sun's centre */
    double gha_aries;                       /* Greenwich hour angle of Aries, degrees, [0, 360) */
    nocta_star_pos stars[NOCTA_STAR_COUNT]; /* catalogue order: element k is star k + 1 */
} nocta_sky_view;

/* Assumed position and observing conditions (48 bytes); all inputs. */
typedef struct nocta_observer {
    double lat;               /* assumed latitude, degrees, north positive */
    double lon;               /* assumed longitude, degrees, east positive */
    double eye_height_m;      /* height of eye above the sea, metres; negative counts as 0 */
    double index_corr_arcmin; /* index correction, minutes of arc, added to every sextant
                                 altitude (positive when the sextant reads low) */
    double course_deg;        /* true course over ground, degrees clockwise from north */
    double speed_kn;          /* speed over ground, knots */
} nocta_observer;

/* One sextant observation (24 bytes); all inputs. */
typedef struct nocta_sight {
    int32_t body; /* 0 = the Sun (lower limb), 1 to 33 = catalogue star */
    /* 4 bytes of padding at offset 4: never read */
    int64_t time;  /* Unix seconds of the observation */
    double hs_deg; /* sextant altitude, degrees, as read off the arc */
} nocta_sight;

/* One reduced sight (88 bytes). Altitudes in degrees, up positive; corrections in minutes of
   arc with the sign they are applied with. */
typedef struct nocta_sight_result {
    int32_t body; /* copied from the sight */
    /* 4 bytes of padding at offset 4: never written */
    int64_t time;              /* copied from the sight, Unix seconds */
    double hc_deg;             /* computed altitude at the assumed position */
    double zn_deg;             /* true azimuth at the assumed position, degrees, [0, 360] */
    double dip_arcmin;         /* dip of the horizon, >= 0, subtracted */
    double refraction_arcmin;  /* refraction, subtracted */
    double sd_parallax_arcmin; /* Sun only: semi-diameter plus parallax, added; 0 for stars */
    double ho_deg;             /* observed altitude at the sight time */
    double run_arcmin;         /* change of Ho from the vessel's run to the reference time,
                                  positive when the run is toward the body (a distance in
                                  nautical miles, which is minutes of arc) */
    double ho_adv_deg;         /* observed altitude advanced to the reference time */
    double intercept_nm;       /* Ho advanced minus Hc, nautical miles, positive toward the
                                  body */
} nocta_sight_result;

/* The fix (40 bytes). */
typedef struct nocta_fix_result {
    int32_t valid;  /* 1 when a fix was solved, else 0 */
    int32_t count;  /* number of reduced sights passed in, as passed */
    double dlat_nm; /* shift of the fix from the assumed position, nautical miles, north
                       positive */
    double ddep_nm; /* departure of the fix from the assumed position, nautical miles, east
                       positive */
    double lat;     /* latitude of the fix, degrees, north positive (the assumed one if no fix) */
    double lon;     /* longitude of the fix, degrees, east positive, not wrapped into -180 to 180 */
} nocta_fix_result;

/* The Sun's first rising and setting of a UTC day (48 bytes); zeroed in full by the library. */
typedef struct nocta_rise_set {
    int32_t status;   /* NOCTA_SUN_CROSSES, NOCTA_SUN_ALWAYS_ABOVE or NOCTA_SUN_ALWAYS_BELOW */
    int32_t has_rise; /* 1 when the Sun rises on the day, else 0 */
    int32_t has_set;  /* 1 when the Sun sets on the day, else 0 */
    int32_t reserved; /* padding, zero */
    double rise_min;  /* minute of day of the first rising, 0 to 1440, fractional; 0 if none */
    double rise_az;   /* true azimuth of the Sun there, degrees, [0, 360]; 0 if none */
    double set_min;   /* minute of day of the first setting, 0 to 1440, fractional; 0 if none */
    double set_az;    /* true azimuth of the Sun there, degrees, [0, 360]; 0 if none */
} nocta_rise_set;

/* One nautical-twilight window (24 bytes). */
typedef struct nocta_twilight_window {
    double start_min; /* first minute of day in the window, even whole minute 0 to 1438 */
    double end_min;   /* last minute of day in the window, even whole minute, >= start_min */
    int32_t evening;  /* 1 when the window's midpoint is at or after 12:00 UTC, else 0 */
    /* 4 bytes of padding at offset 20: never written */
} nocta_twilight_window;

/* Nautical-twilight windows of a UTC day (104 bytes). */
typedef struct nocta_twilight {
    int32_t count; /* 0 to 4 */
    /* 4 bytes of padding at offset 4: never written */
    nocta_twilight_window windows[NOCTA_TWILIGHT_MAX_WINDOWS]; /* in time order; at and after
                                                                   count: not written */
} nocta_twilight;

/* The Sun's highest sampled altitude of a UTC day (24 bytes). */
typedef struct nocta_culmination {
    double minute;  /* whole minute of day 0 to 1439 */
    double max_alt; /* the Sun's altitude there, degrees, up positive */
    double dec;     /* the Sun's declination there, degrees, north positive */
} nocta_culmination;

/*
 * nocta_version: the library's version.
 * Returned (function value):
 *   a NUL-terminated ASCII text, "3.0.1-core"; the same static text at every call, never NULL
 */
NOCTA_API const char* nocta_version(void);

/*
 * nocta_struct_size: the size of a record as this library lays it out, for a caller to compare
 * with its own.
 * Given:
 *   type_number   a NOCTA_TYPE_ number, 0 to 9
 * Returned (function value):
 *   the record's size in bytes, or -1 (NOCTA_E_INPUT) for any other number
 */
NOCTA_API int32_t nocta_struct_size(int32_t type_number);

/*
 * nocta_civil_from_unix: the civil UTC date and time of an instant.
 * Given:
 *   t        Unix seconds, any int64
 * Returned:
 *   year     proleptic Gregorian year (astronomical: 0 is 1 BC)
 *   month    1 to 12
 *   day      1 to 31
 *   hour     0 to 23
 *   minute   0 to 59
 *   second   0 to 59 (days of 86400 s, no leap seconds)
 * Notes:
 *   1) Years beyond the int32 range (|t| above about 6.7e16 s) wrap as two's complement.
 *   2) Not checked: the six pointers, each of which must point to an int32_t.
 */
NOCTA_API void nocta_civil_from_unix(int64_t t, int32_t* year, int32_t* month, int32_t* day,
                                     int32_t* hour, int32_t* minute, int32_t* second);

/*
 * nocta_unix_from_civil: the instant of a civil UTC date and time.
 * Given:
 *   year, month, day, hour, minute, second   proleptic Gregorian date and UTC time of day
 * Returned (function value):
 *   Unix seconds
 * Notes:
 *   1) Not checked: the fields' ranges. Fields outside them roll over by the arithmetic: day 0
 *      is the last day of the month before, month 13 is January of the next year, hour 24 is
 *      midnight of the next day, negative values count back. Any int32 fields give an exact
 *      result (no overflow).
 */
NOCTA_API int64_t nocta_unix_from_civil(int32_t year, int32_t month, int32_t day, int32_t hour,
                                        int32_t minute, int32_t second);

/*
 * nocta_ddmm_to_deg, nocta_deg_to_ddmm: degrees and minutes written as one number (dd.mm, so
 * 50.300 is 50 degrees 30.0 minutes) to decimal degrees, and back.
 * Given:
 *   x   an angle in dd.mm form (nocta_ddmm_to_deg) or decimal degrees (nocta_deg_to_ddmm)
 * Returned (function value):
 *   the angle in the other form; the sign belongs to the whole angle
 * Notes:
 *   1) No rounding: 50.300 gives 50.49999999999999 as the two decimal fractions are not exact.
 *   2) Not checked: minutes of 60 and more (50.75 reads as 50 degrees 75 minutes, 51.25).
 *   3) -0 gives +0; a value that is not finite gives not a number.
 */
NOCTA_API double nocta_ddmm_to_deg(double x);
NOCTA_API double nocta_deg_to_ddmm(double x);

/*
 * nocta_sky: the Sun, the sidereal angle and the 33 catalogue stars for one instant and place.
 * Given:
 *   t     Unix seconds
 *   lat   latitude, degrees, north positive
 *   lon   longitude, degrees, east positive
 * Returned:
 *   out   the sky view, every field written; the padding after each star name is left as it was
 * Notes:
 *   1) Not checked: out; lat and lon ranges (computed as the formulas give them).
 */
NOCTA_API void nocta_sky(int64_t t, double lat, double lon, nocta_sky_view* out);

/*
 * nocta_select_stars: stars to observe from a sky view: altitudes from 15 to 70 degrees
 * (inclusive), taken in ascending azimuth, each kept only when it is at least 25 degrees of
 * azimuth (the short way round) from every star already kept.
 * Given:
 *   sky          a sky view (read only)
 *   capacity     how many indices out_indices can hold
 * Returned:
 *   out_indices  the chosen stars' positions in sky->stars (0-based: star number - 1), in
 *                ascending azimuth; only the first (function value) entries written
 *   (function value)  how many stars were chosen, 0 to capacity
 * Notes:
 *   1) A capacity of 0 or less chooses nothing, and then neither pointer is read.
 *   2) Not checked: the pointers; that out_indices holds capacity entries.
 */
NOCTA_API int32_t nocta_select_stars(const nocta_sky_view* sky, int32_t* out_indices,
                                     int32_t capacity);

/*
 * nocta_reduce_sight: one sight reduced by the intercept method at the assumed position and
 * advanced to the reference time.
 * Given:
 *   observer        assumed position, height of eye, index correction, course and speed
 *   sight           body, time and sextant altitude
 *   reference_time  Unix seconds the line of position is advanced to (by the run along the
 *                   course at the speed; earlier than the sight runs it back)
 * Returned:
 *   out             the reduced sight; written in full (but for its padding) on NOCTA_OK only
 * Status (function value):
 *   NOCTA_OK         reduced
 *   NOCTA_E_INPUT    observer, sight or out is NULL; nothing written
 *   NOCTA_E_BODY     sight->body outside 0 to 33; nothing written
 * Notes:
 *   1) Ho = Hs + index correction - dip - refraction (+ semi-diameter and parallax for the Sun's
 *      lower limb); Ho advanced = Ho + run; intercept = Ho advanced - Hc.
 *   2) Not checked: the ranges of the observer's and the sight's numbers. A sextant altitude
 *      near -4.4 degrees and below, where the refraction formula has its pole, gives large or
 *      meaningless corrections; numbers that are not finite give results that are not numbers.
 */
NOCTA_API int32_t nocta_reduce_sight(const nocta_observer* observer, const nocta_sight* sight,
                                     int64_t reference_time, nocta_sight_result* out);

/*
 * nocta_fix: the least-squares point of two or more lines of position, all reduced from the same
 * assumed position and advanced to the same reference time.
 * Given:
 *   observer   the assumed position the sights were reduced from (lat and lon only are read)
 *   results    count reduced sights (zn_deg and intercept_nm only are read)
 *   count      number of entries in results
 * Returned:
 *   out        the fix; written in full at every call: count as given, and on a refusal valid 0,
 *              no shift and the assumed position
 * Status (function value):
 *   NOCTA_OK           fix solved (out->valid is 1)
 *   NOCTA_E_INPUT      count is less than 2; results not read
 *   NOCTA_E_GEOMETRY   the azimuths do not determine a point (all alike or opposite, or nearly
 *                      so, or not numbers)
 * Notes:
 *   1) Each line is intercept = dlat cos Zn + ddep sin Zn (nautical miles), solved by least
 *      squares; the fix's longitude is the departure divided by the cosine of the assumed
 *      latitude and is not wrapped into -180 to 180.
 *   2) Not checked: observer, out, and results when count is 2 or more.
 */
NOCTA_API int32_t nocta_fix(const nocta_observer* observer, const nocta_sight_result* results,
                            int32_t count, nocta_fix_result* out);

/*
 * nocta_fix_reference_time: the time a set of sights is advanced to.
 * Given:
 *   t   Unix seconds (the time the fix is asked for)
 * Returned (function value):
 *   the next quarter hour of UTC strictly after t, Unix seconds
 * Notes:
 *   1) Within the last quarter hour of the int64 range there is no next one: the result is then
 *      INT64_MAX.
 */
NOCTA_API int64_t nocta_fix_reference_time(int64_t t);

/*
 * nocta_sun_rise_set: the first rising and the first setting of the Sun's centre through -0.833
 * degrees of altitude on one UTC day, from its altitude at every whole minute, interpolated
 * linearly between the two minutes on either side.
 * Given:
 *   year, month, day   the UTC date (fields roll over as in nocta_unix_from_civil)
 *   lat, lon           the place, degrees, north and east positive
 * Returned:
 *   out                zeroed in full, then has_rise / has_set and the minute of day and true
 *                      azimuth of each crossing found; status NOCTA_SUN_CROSSES when there is
 *                      one, else NOCTA_SUN_ALWAYS_ABOVE or NOCTA_SUN_ALWAYS_BELOW
 * Notes:
 *   1) The setting may come before the rising (far east and west of Greenwich).
 *   2) Not checked: out; lat and lon ranges.
 */
NOCTA_API void nocta_sun_rise_set(int32_t year, int32_t month, int32_t day, double lat, double lon,
                                  nocta_rise_set* out);

/*
 * nocta_nautical_twilight: the runs of even minutes of one UTC day (0 to 1438) at which the Sun's
 * centre is between -12 and -6 degrees of altitude (both inclusive).
 * Given:
 *   year, month, day   the UTC date (fields roll over as in nocta_unix_from_civil)
 *   lat, lon           the place, degrees, north and east positive
 * Returned:
 *   out                count and the first count windows in time order; a run still open at
 *                      minute 1438 ends there; a run open at minute 0 starts there
 * Notes:
 *   1) At most NOCTA_TWILIGHT_MAX_WINDOWS windows; later ones are dropped.
 *   2) Not checked: out; lat and lon ranges.
 */
NOCTA_API void nocta_nautical_twilight(int32_t year, int32_t month, int32_t day, double lat,
                                       double lon, nocta_twilight* out);

/*
 * nocta_sun_culmination: the whole minute of one UTC day (0 to 1439) at which the Sun's altitude
 * is highest.
 * Given:
 *   year, month, day   the UTC date (fields roll over as in nocta_unix_from_civil)
 *   lat, lon           the place, degrees, north and east positive
 * Returned:
 *   out                that minute, the altitude and the declination there; a tie keeps the
 *                      earlier minute
 * Notes:
 *   1) Where no minute gives an altitude (inputs that are not numbers), max_alt is -99 and
 *      minute and dec are 0.
 *   2) Not checked: out; lat and lon ranges.
 */
NOCTA_API void nocta_sun_culmination(int32_t year, int32_t month, int32_t day, double lat,
                                     double lon, nocta_culmination* out);

#ifdef __cplusplus
} /* extern "C" */
#endif

/* The layout is part of the interface: fail the build on any drift. */
#ifdef __cplusplus
#define NOCTA_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define NOCTA_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
#define NOCTA_SIZE(type, size) NOCTA_STATIC_ASSERT(sizeof(type) == (size), #type " size")
#define NOCTA_OFFSET(type, field, offset) \
    NOCTA_STATIC_ASSERT(offsetof(type, field) == (offset), #type "." #field)

NOCTA_SIZE(nocta_body_pos, 32);
NOCTA_OFFSET(nocta_body_pos, gha, 0);
NOCTA_OFFSET(nocta_body_pos, dec, 8);
NOCTA_OFFSET(nocta_body_pos, alt, 16);
NOCTA_OFFSET(nocta_body_pos, az, 24);

NOCTA_SIZE(nocta_star_pos, 56);
NOCTA_OFFSET(nocta_star_pos, number, 0);
NOCTA_OFFSET(nocta_star_pos, name, 4);
NOCTA_OFFSET(nocta_star_pos, pos, 24);

NOCTA_SIZE(nocta_sky_view, 1888);
NOCTA_OFFSET(nocta_sky_view, sun, 0);
NOCTA_OFFSET(nocta_sky_view, gha_aries, 32);
NOCTA_OFFSET(nocta_sky_view, stars, 40);

NOCTA_SIZE(nocta_observer, 48);
NOCTA_OFFSET(nocta_observer, lat, 0);
NOCTA_OFFSET(nocta_observer, lon, 8);
NOCTA_OFFSET(nocta_observer, eye_height_m, 16);
NOCTA_OFFSET(nocta_observer, index_corr_arcmin, 24);
NOCTA_OFFSET(nocta_observer, course_deg, 32);
NOCTA_OFFSET(nocta_observer, speed_kn, 40);

NOCTA_SIZE(nocta_sight, 24);
NOCTA_OFFSET(nocta_sight, body, 0);
NOCTA_OFFSET(nocta_sight, time, 8);
NOCTA_OFFSET(nocta_sight, hs_deg, 16);

NOCTA_SIZE(nocta_sight_result, 88);
NOCTA_OFFSET(nocta_sight_result, body, 0);
NOCTA_OFFSET(nocta_sight_result, time, 8);
NOCTA_OFFSET(nocta_sight_result, hc_deg, 16);
NOCTA_OFFSET(nocta_sight_result, zn_deg, 24);
NOCTA_OFFSET(nocta_sight_result, dip_arcmin, 32);
NOCTA_OFFSET(nocta_sight_result, refraction_arcmin, 40);
NOCTA_OFFSET(nocta_sight_result, sd_parallax_arcmin, 48);
NOCTA_OFFSET(nocta_sight_result, ho_deg, 56);
NOCTA_OFFSET(nocta_sight_result, run_arcmin, 64);
NOCTA_OFFSET(nocta_sight_result, ho_adv_deg, 72);
NOCTA_OFFSET(nocta_sight_result, intercept_nm, 80);

NOCTA_SIZE(nocta_fix_result, 40);
NOCTA_OFFSET(nocta_fix_result, valid, 0);
NOCTA_OFFSET(nocta_fix_result, count, 4);
NOCTA_OFFSET(nocta_fix_result, dlat_nm, 8);
NOCTA_OFFSET(nocta_fix_result, ddep_nm, 16);
NOCTA_OFFSET(nocta_fix_result, lat, 24);
NOCTA_OFFSET(nocta_fix_result, lon, 32);

NOCTA_SIZE(nocta_rise_set, 48);
NOCTA_OFFSET(nocta_rise_set, status, 0);
NOCTA_OFFSET(nocta_rise_set, has_rise, 4);
NOCTA_OFFSET(nocta_rise_set, has_set, 8);
NOCTA_OFFSET(nocta_rise_set, reserved, 12);
NOCTA_OFFSET(nocta_rise_set, rise_min, 16);
NOCTA_OFFSET(nocta_rise_set, rise_az, 24);
NOCTA_OFFSET(nocta_rise_set, set_min, 32);
NOCTA_OFFSET(nocta_rise_set, set_az, 40);

NOCTA_SIZE(nocta_twilight_window, 24);
NOCTA_OFFSET(nocta_twilight_window, start_min, 0);
NOCTA_OFFSET(nocta_twilight_window, end_min, 8);
NOCTA_OFFSET(nocta_twilight_window, evening, 16);

NOCTA_SIZE(nocta_twilight, 104);
NOCTA_OFFSET(nocta_twilight, count, 0);
NOCTA_OFFSET(nocta_twilight, windows, 8);

NOCTA_SIZE(nocta_culmination, 24);
NOCTA_OFFSET(nocta_culmination, minute, 0);
NOCTA_OFFSET(nocta_culmination, max_alt, 8);
NOCTA_OFFSET(nocta_culmination, dec, 16);

#undef NOCTA_OFFSET
#undef NOCTA_SIZE
#undef NOCTA_STATIC_ASSERT

#endif /* NOCTA_CORE_FFI_H */
