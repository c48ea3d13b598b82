/* A core whose observer record is 8 bytes longer than the application's: every export is present,
   so the binding gets as far as comparing the record sizes. */
#include "nocta_core_ffi.h"

#include <stddef.h>

/* The library answers size queries from this table and otherwise only supplies the symbols the
   binding looks up. A record's number is its index here, so the order must match the numbering the
   application uses; the observer, number 3, is the one made to differ. The remaining exports are
   stubs that ignore their input or hand it back, and none of them writes through its output
   pointers. */
static const int32_t kSizes[10] = {
    (int32_t)sizeof(nocta_body_pos),   (int32_t)sizeof(nocta_star_pos),
    (int32_t)sizeof(nocta_sky_view),   (int32_t)sizeof(nocta_observer) + 8,
    (int32_t)sizeof(nocta_sight),      (int32_t)sizeof(nocta_sight_result),
    (int32_t)sizeof(nocta_fix_result), (int32_t)sizeof(nocta_rise_set),
    (int32_t)sizeof(nocta_twilight),   (int32_t)sizeof(nocta_culmination)};

const char* nocta_version(void) {
    return "0.0.0-mismatch";
}
/* Valid numbers are 0 to 9. Others give -1, which no real record size can equal. */
int32_t nocta_struct_size(int32_t type_number) {
    return type_number >= 0 && type_number < 10 ? kSizes[type_number] : -1;
}
void nocta_civil_from_unix(int64_t t, int32_t* year, int32_t* month, int32_t* day, int32_t* hour,
                           int32_t* minute, int32_t* second) {
    (void)t;
    (void)year;
    (void)month;
    (void)day;
    (void)hour;
    (void)minute;
    (void)second;
}
int64_t nocta_unix_from_civil(int32_t year, int32_t month, int32_t day, int32_t hour,
                              int32_t minute, int32_t second) {
    (void)year;
    (void)month;
    (void)day;
    (void)hour;
    (void)minute;
    (void)second;
    return 0;
}
double nocta_ddmm_to_deg(double x) {
    return x;
}
double nocta_deg_to_ddmm(double x) {
    return x;
}
/* Nothing is returned and out keeps what the caller had in it, so its contents mean nothing after
   the call. */
void nocta_sky(int64_t t, double lat, double lon, nocta_sky_view* out) {
    (void)t;
    (void)lat;
    (void)lon;
    (void)out;
}
int32_t nocta_select_stars(const nocta_sky_view* sky, int32_t* out_indices, int32_t capacity) {
    (void)sky;
    (void)out_indices;
    (void)capacity;
    /* No stars selected: a caller that goes by the count reads none of out_indices, which stays
       unwritten. */
    return 0;
}
int32_t nocta_reduce_sight(const nocta_observer* observer, const nocta_sight* sight,
                           int64_t reference_time, nocta_sight_result* out) {
    (void)observer;
    (void)sight;
    (void)reference_time;
    (void)out;
    /* A negative result where out has not been filled; nocta_fix does the same. */
    return -1;
}
int32_t nocta_fix(const nocta_observer* observer, const nocta_sight_result* results, int32_t count,
                  nocta_fix_result* out) {
    (void)observer;
    (void)results;
    (void)count;
    (void)out;
    return -1;
}
int64_t nocta_fix_reference_time(int64_t t) {
    return t;
}
void nocta_sun_rise_set(int32_t year, int32_t month, int32_t day, double lat, double lon,
                        nocta_rise_set* out) {
    (void)year;
    (void)month;
    (void)day;
    (void)lat;
    (void)lon;
    (void)out;
}
void nocta_nautical_twilight(int32_t year, int32_t month, int32_t day, double lat, double lon,
                             nocta_twilight* out) {
    (void)year;
    (void)month;
    (void)day;
    (void)lat;
    (void)lon;
    (void)out;
}
void nocta_sun_culmination(int32_t year, int32_t month, int32_t day, double lat, double lon,
                           nocta_culmination* out) {
    (void)year;
    (void)month;
    (void)day;
    (void)lat;
    (void)lon;
    (void)out;
}
