// The fourteen exported functions of nocta_core_ffi: thin C-linkage entry points over the core.
// Nothing here throws (the core is built without exceptions) and nothing allocates.
#include <iterator>

#include "core_internal.h"
#include "nocta_core_ffi.h"
#include "vector_state.h"

namespace {

// The position in this table is the type number that nocta_struct_size takes, from 0 for
// nocta_body_pos to 9 for nocta_culmination. Inserting or reordering entries renumbers the records
// for callers, so a new record belongs at the end.
constexpr int32_t kRecordSizes[] = {
    static_cast<int32_t>(sizeof(nocta_body_pos)),
    static_cast<int32_t>(sizeof(nocta_star_pos)),
    static_cast<int32_t>(sizeof(nocta_sky_view)),
    static_cast<int32_t>(sizeof(nocta_observer)),
    static_cast<int32_t>(sizeof(nocta_sight)),
    static_cast<int32_t>(sizeof(nocta_sight_result)),
    static_cast<int32_t>(sizeof(nocta_fix_result)),
    static_cast<int32_t>(sizeof(nocta_rise_set)),
    static_cast<int32_t>(sizeof(nocta_twilight)),
    static_cast<int32_t>(sizeof(nocta_culmination)),
};

constexpr char kVersion[] = "3.0.1-core";

// Asked once when the library is loaded; constant afterwards.
const bool kHasAvx = nocta::cpu_has_avx();

// On entry to every export that computes with floating point: the upper halves of the AVX
// registers that a caller may have left dirty are cleared (vector_state.h).
inline void enter() {
    nocta::clear_upper_vector_state(kHasAvx);
}

}  // namespace

extern "C" {

NOCTA_API const char* nocta_version(void) {
    return kVersion;
}

NOCTA_API int32_t nocta_struct_size(int32_t type_number) {
    // Both bounds are checked before the table is indexed: 9 is the last valid number, while -1
    // and 10 return NOCTA_E_INPUT.
    if (type_number < 0 || type_number >= static_cast<int32_t>(std::size(kRecordSizes)))
        return NOCTA_E_INPUT;
    return kRecordSizes[type_number];
}

// All six outputs are written unconditionally, so none of the pointers may be null.
NOCTA_API void nocta_civil_from_unix(int64_t t, int32_t* year, int32_t* month, int32_t* day,
                                     int32_t* hour, int32_t* minute, int32_t* second) {
    const nocta::CivilTime c = nocta::civil_from_unix(t);
    *year = c.year;
    *month = c.month;
    *day = c.day;
    *hour = c.hour;
    *minute = c.minute;
    *second = c.second;
}

NOCTA_API int64_t nocta_unix_from_civil(int32_t year, int32_t month, int32_t day, int32_t hour,
                                        int32_t minute, int32_t second) {
    return nocta::unix_from_civil(year, month, day, hour, minute, second);
}

NOCTA_API double nocta_ddmm_to_deg(double x) {
    enter();
    return nocta::ddmm_to_deg(x);
}

NOCTA_API double nocta_deg_to_ddmm(double x) {
    enter();
    return nocta::deg_to_ddmm(x);
}

NOCTA_API void nocta_sky(int64_t t, double lat, double lon, nocta_sky_view* out) {
    enter();
    nocta::sky(t, lat, lon, out);
}

// The choice is greedy from north eastwards: with usable stars at azimuths 10°, 30°, 40° and 350°,
// it keeps 10° and 40°, since 30° and 350° each lie 20° from the first. A small capacity therefore
// favours low azimuths.
NOCTA_API int32_t nocta_select_stars(const nocta_sky_view* sky, int32_t* out_indices,
                                     int32_t capacity) {
    enter();
    return nocta::select_stars(sky, out_indices, capacity);
}

NOCTA_API int32_t nocta_reduce_sight(const nocta_observer* observer, const nocta_sight* sight,
                                     int64_t reference_time, nocta_sight_result* out) {
    enter();
    return nocta::reduce_sight(observer, sight, reference_time, out);
}

// The solver reads only azimuth and intercept from each result, so it cannot detect sights reduced
// for different assumed positions or reference times; the caller must keep these equal. Azimuths
// 0° and 90° give a determinant of 1, but 0° and 180° give about 0 and NOCTA_E_GEOMETRY.
NOCTA_API int32_t nocta_fix(const nocta_observer* observer, const nocta_sight_result* results,
                            int32_t count, nocta_fix_result* out) {
    enter();
    return nocta::fix(observer, results, count, out);
}

// A time already on a quarter hour still moves on: 899 gives 900, and 900 gives 1800.
NOCTA_API int64_t nocta_fix_reference_time(int64_t t) {
    return nocta::fix_reference_time(t);
}

NOCTA_API void nocta_sun_rise_set(int32_t year, int32_t month, int32_t day, double lat, double lon,
                                  nocta_rise_set* out) {
    enter();
    nocta::sun_rise_set(year, month, day, lat, lon, out);
}

// Only the first count windows are written; later entries keep the caller's bytes. The evening
// flag compares the window's midpoint with 12:00 UTC, not local noon.
NOCTA_API void nocta_nautical_twilight(int32_t year, int32_t month, int32_t day, double lat,
                                       double lon, nocta_twilight* out) {
    enter();
    nocta::nautical_twilight(year, month, day, lat, lon, out);
}

NOCTA_API void nocta_sun_culmination(int32_t year, int32_t month, int32_t day, double lat,
                                     double lon, nocta_culmination* out) {
    enter();
    nocta::sun_culmination(year, month, day, lat, lon, out);
}

}  // extern "C"
