/*
 * nocta_core_ffi: the celestial computation core of Skyreckon.
 *
 * A plain C interface over fixed-layout records. Every record is caller-owned; the library reads
 * its input records, writes the one output record it is given, allocates nothing and keeps no
 * state between calls. Angles are degrees unless a field name ends in _arcmin; latitude and
 * declination are north positive, longitude east positive, azimuths true (clockwise from north).
 * Times are Unix seconds (int64, no leap seconds); minutes of day count from 00:00 UTC of the
 * civil date passed in. Distances are nautical miles.
 *
 * Status codes of nocta_reduce_sight and nocta_fix: 0 success, -1 bad or too little input,
 * -2 body number out of range or degenerate geometry.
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

#define NOCTA_STAR_COUNT 33
#define NOCTA_STAR_NAME_BYTES 16
#define NOCTA_TWILIGHT_MAX_WINDOWS 4

/* Position of one body for one instant and one place (32 bytes). */
typedef struct nocta_body_pos {
    double gha; /* Greenwich hour angle, [0, 360) */
    double dec; /* declination, north positive */
    double alt; /* computed geometric altitude of the centre, -90 to +90 */
    double az;  /* true azimuth Zn, [0, 360]; 360 only in the degenerate zenith/pole case */
} nocta_body_pos;

/* One star of the sky view (56 bytes). */
typedef struct nocta_star_pos {
    int32_t number;                   /* catalogue number 1 to 33 */
    char name[NOCTA_STAR_NAME_BYTES]; /* ASCII, NUL-terminated */
    /* 4 bytes of padding at offset 20: never written */
    nocta_body_pos pos;
} nocta_star_pos;

/* Everything the sky view shows for one instant and place (1888 bytes). */
typedef struct nocta_sky_view {
    nocta_body_pos sun;
    double gha_aries;                       /* [0, 360) */
    nocta_star_pos stars[NOCTA_STAR_COUNT]; /* catalogue order: element k is star k + 1 */
} nocta_sky_view;

/* Assumed position and observing conditions (48 bytes); all inputs. */
typedef struct nocta_observer {
    double lat;
    double lon;
    double eye_height_m;      /* negative counts as 0 */
    double index_corr_arcmin; /* added to every sextant altitude */
    double course_deg;        /* true course over ground */
    double speed_kn;          /* speed over ground */
} nocta_observer;

/* One sextant observation (24 bytes); all inputs. */
typedef struct nocta_sight {
    int32_t body; /* 0 = the Sun (lower limb), 1 to 33 = catalogue star */
    /* 4 bytes of padding at offset 4: never read */
    int64_t time;  /* Unix seconds of the observation */
    double hs_deg; /* sextant altitude */
} nocta_sight;

/* One reduced sight (88 bytes). */
typedef struct nocta_sight_result {
    int32_t body;
    /* 4 bytes of padding at offset 4: never written */
    int64_t time;
    double hc_deg;             /* computed altitude at the assumed position */
    double zn_deg;             /* true azimuth at the assumed position */
    double dip_arcmin;         /* subtracted */
    double refraction_arcmin;  /* subtracted */
    double sd_parallax_arcmin; /* Sun only, added; 0 for stars */
    double ho_deg;             /* observed altitude at the sight time */
    double run_arcmin;         /* change of Ho from the vessel's run to the reference time */
    double ho_adv_deg;         /* observed altitude advanced to the reference time */
    double intercept_nm;       /* positive toward the body */
} nocta_sight_result;

/* The fix (40 bytes). */
typedef struct nocta_fix_result {
    int32_t valid; /* 1 when a fix was solved */
    int32_t count; /* number of reduced sights passed in */
    double dlat_nm;
    double ddep_nm;
    double lat;
    double lon;
} nocta_fix_result;

/* The Sun's first rising and setting of a UTC day (48 bytes); zeroed in full by the library. */
typedef struct nocta_rise_set {
    int32_t status; /* 0 crossing found, 1 above all day, 2 below all day */
    int32_t has_rise;
    int32_t has_set;
    int32_t reserved; /* padding, zero */
    double rise_min;
    double rise_az;
    double set_min;
    double set_az;
} nocta_rise_set;

/* One nautical-twilight window (24 bytes). */
typedef struct nocta_twilight_window {
    double start_min;
    double end_min;
    int32_t evening; /* 1 when the window's midpoint is at or after 12:00 UTC */
    /* 4 bytes of padding at offset 20: never written */
} nocta_twilight_window;

/* Nautical-twilight windows of a UTC day (104 bytes). */
typedef struct nocta_twilight {
    int32_t count; /* 0 to 4 */
    /* 4 bytes of padding at offset 4: never written */
    nocta_twilight_window windows[NOCTA_TWILIGHT_MAX_WINDOWS]; /* at and after count: not written */
} nocta_twilight;

/* The Sun's highest sampled altitude of a UTC day (24 bytes). */
typedef struct nocta_culmination {
    double minute; /* whole minute of day 0 to 1439 */
    double max_alt;
    double dec;
} nocta_culmination;

NOCTA_API const char* nocta_version(void);
NOCTA_API int32_t nocta_struct_size(int32_t type_number);
NOCTA_API void nocta_civil_from_unix(int64_t t, int32_t* year, int32_t* month, int32_t* day,
                                     int32_t* hour, int32_t* minute, int32_t* second);
NOCTA_API int64_t nocta_unix_from_civil(int32_t year, int32_t month, int32_t day, int32_t hour,
                                        int32_t minute, int32_t second);
NOCTA_API double nocta_ddmm_to_deg(double x);
NOCTA_API double nocta_deg_to_ddmm(double x);
NOCTA_API void nocta_sky(int64_t t, double lat, double lon, nocta_sky_view* out);
NOCTA_API int32_t nocta_select_stars(const nocta_sky_view* sky, int32_t* out_indices,
                                     int32_t capacity);
NOCTA_API int32_t nocta_reduce_sight(const nocta_observer* observer, const nocta_sight* sight,
                                     int64_t reference_time, nocta_sight_result* out);
NOCTA_API int32_t nocta_fix(const nocta_observer* observer, const nocta_sight_result* results,
                            int32_t count, nocta_fix_result* out);
NOCTA_API int64_t nocta_fix_reference_time(int64_t t);
NOCTA_API void nocta_sun_rise_set(int32_t year, int32_t month, int32_t day, double lat, double lon,
                                  nocta_rise_set* out);
NOCTA_API void nocta_nautical_twilight(int32_t year, int32_t month, int32_t day, double lat,
                                       double lon, nocta_twilight* out);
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

NOCTA_STATIC_ASSERT(sizeof(nocta_body_pos) == 32, "nocta_body_pos size");
NOCTA_STATIC_ASSERT(offsetof(nocta_body_pos, gha) == 0, "nocta_body_pos.gha");
NOCTA_STATIC_ASSERT(offsetof(nocta_body_pos, dec) == 8, "nocta_body_pos.dec");
NOCTA_STATIC_ASSERT(offsetof(nocta_body_pos, alt) == 16, "nocta_body_pos.alt");
NOCTA_STATIC_ASSERT(offsetof(nocta_body_pos, az) == 24, "nocta_body_pos.az");

NOCTA_STATIC_ASSERT(sizeof(nocta_star_pos) == 56, "nocta_star_pos size");
NOCTA_STATIC_ASSERT(offsetof(nocta_star_pos, number) == 0, "nocta_star_pos.number");
NOCTA_STATIC_ASSERT(offsetof(nocta_star_pos, name) == 4, "nocta_star_pos.name");
NOCTA_STATIC_ASSERT(offsetof(nocta_star_pos, pos) == 24, "nocta_star_pos.pos");

NOCTA_STATIC_ASSERT(sizeof(nocta_sky_view) == 1888, "nocta_sky_view size");
NOCTA_STATIC_ASSERT(offsetof(nocta_sky_view, sun) == 0, "nocta_sky_view.sun");
NOCTA_STATIC_ASSERT(offsetof(nocta_sky_view, gha_aries) == 32, "nocta_sky_view.gha_aries");
NOCTA_STATIC_ASSERT(offsetof(nocta_sky_view, stars) == 40, "nocta_sky_view.stars");

NOCTA_STATIC_ASSERT(sizeof(nocta_observer) == 48, "nocta_observer size");
NOCTA_STATIC_ASSERT(offsetof(nocta_observer, lat) == 0, "nocta_observer.lat");
NOCTA_STATIC_ASSERT(offsetof(nocta_observer, lon) == 8, "nocta_observer.lon");
NOCTA_STATIC_ASSERT(offsetof(nocta_observer, eye_height_m) == 16, "nocta_observer.eye_height_m");
NOCTA_STATIC_ASSERT(offsetof(nocta_observer, index_corr_arcmin) == 24,
                    "nocta_observer.index_corr_arcmin");
NOCTA_STATIC_ASSERT(offsetof(nocta_observer, course_deg) == 32, "nocta_observer.course_deg");
NOCTA_STATIC_ASSERT(offsetof(nocta_observer, speed_kn) == 40, "nocta_observer.speed_kn");

NOCTA_STATIC_ASSERT(sizeof(nocta_sight) == 24, "nocta_sight size");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight, body) == 0, "nocta_sight.body");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight, time) == 8, "nocta_sight.time");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight, hs_deg) == 16, "nocta_sight.hs_deg");

NOCTA_STATIC_ASSERT(sizeof(nocta_sight_result) == 88, "nocta_sight_result size");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, body) == 0, "nocta_sight_result.body");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, time) == 8, "nocta_sight_result.time");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, hc_deg) == 16, "nocta_sight_result.hc_deg");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, zn_deg) == 24, "nocta_sight_result.zn_deg");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, dip_arcmin) == 32,
                    "nocta_sight_result.dip_arcmin");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, refraction_arcmin) == 40,
                    "nocta_sight_result.refraction_arcmin");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, sd_parallax_arcmin) == 48,
                    "nocta_sight_result.sd_parallax_arcmin");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, ho_deg) == 56, "nocta_sight_result.ho_deg");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, run_arcmin) == 64,
                    "nocta_sight_result.run_arcmin");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, ho_adv_deg) == 72,
                    "nocta_sight_result.ho_adv_deg");
NOCTA_STATIC_ASSERT(offsetof(nocta_sight_result, intercept_nm) == 80,
                    "nocta_sight_result.intercept_nm");

NOCTA_STATIC_ASSERT(sizeof(nocta_fix_result) == 40, "nocta_fix_result size");
NOCTA_STATIC_ASSERT(offsetof(nocta_fix_result, valid) == 0, "nocta_fix_result.valid");
NOCTA_STATIC_ASSERT(offsetof(nocta_fix_result, count) == 4, "nocta_fix_result.count");
NOCTA_STATIC_ASSERT(offsetof(nocta_fix_result, dlat_nm) == 8, "nocta_fix_result.dlat_nm");
NOCTA_STATIC_ASSERT(offsetof(nocta_fix_result, ddep_nm) == 16, "nocta_fix_result.ddep_nm");
NOCTA_STATIC_ASSERT(offsetof(nocta_fix_result, lat) == 24, "nocta_fix_result.lat");
NOCTA_STATIC_ASSERT(offsetof(nocta_fix_result, lon) == 32, "nocta_fix_result.lon");

NOCTA_STATIC_ASSERT(sizeof(nocta_rise_set) == 48, "nocta_rise_set size");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, status) == 0, "nocta_rise_set.status");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, has_rise) == 4, "nocta_rise_set.has_rise");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, has_set) == 8, "nocta_rise_set.has_set");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, reserved) == 12, "nocta_rise_set padding");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, rise_min) == 16, "nocta_rise_set.rise_min");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, rise_az) == 24, "nocta_rise_set.rise_az");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, set_min) == 32, "nocta_rise_set.set_min");
NOCTA_STATIC_ASSERT(offsetof(nocta_rise_set, set_az) == 40, "nocta_rise_set.set_az");

NOCTA_STATIC_ASSERT(sizeof(nocta_twilight_window) == 24, "nocta_twilight_window size");
NOCTA_STATIC_ASSERT(offsetof(nocta_twilight_window, start_min) == 0,
                    "nocta_twilight_window.start_min");
NOCTA_STATIC_ASSERT(offsetof(nocta_twilight_window, end_min) == 8, "nocta_twilight_window.end_min");
NOCTA_STATIC_ASSERT(offsetof(nocta_twilight_window, evening) == 16,
                    "nocta_twilight_window.evening");

NOCTA_STATIC_ASSERT(sizeof(nocta_twilight) == 104, "nocta_twilight size");
NOCTA_STATIC_ASSERT(offsetof(nocta_twilight, count) == 0, "nocta_twilight.count");
NOCTA_STATIC_ASSERT(offsetof(nocta_twilight, windows) == 8, "nocta_twilight.windows");

NOCTA_STATIC_ASSERT(sizeof(nocta_culmination) == 24, "nocta_culmination size");
NOCTA_STATIC_ASSERT(offsetof(nocta_culmination, minute) == 0, "nocta_culmination.minute");
NOCTA_STATIC_ASSERT(offsetof(nocta_culmination, max_alt) == 8, "nocta_culmination.max_alt");
NOCTA_STATIC_ASSERT(offsetof(nocta_culmination, dec) == 16, "nocta_culmination.dec");

#undef NOCTA_STATIC_ASSERT

#endif /* NOCTA_CORE_FFI_H */
