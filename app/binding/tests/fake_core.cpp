// A tiny stand-in for nocta_core_ffi, built in several variants by the test build to reach the
// binding's failure paths (wrong record sizes, missing exports, failing calls). Its answers are
// simple and deterministic, and it records what the binding did so the tests can check it:
// which record types the size check asked, which other exports were called, and whether every
// output record arrived zero-filled.
//
// Variant switches (compile definitions):
//   FAKE_SIZE_A_TYPE / FAKE_SIZE_A_VALUE, FAKE_SIZE_B_TYPE / FAKE_SIZE_B_VALUE: report a wrong
//     size for up to two record types;
//   FAKE_OMIT_VERSION, FAKE_OMIT_DEG_TO_DDMM: leave that export out;
//   FAKE_REDUCE_FAIL_BODY=n, FAKE_REDUCE_STATUS=s: nocta_reduce_sight returns s for body n;
//   FAKE_TWILIGHT_COUNT=n: nocta_nautical_twilight reports n windows.
#include "nocta_core_ffi.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int g_sizeQueries = 0;        // bit k set: nocta_struct_size asked for type k
int g_otherCalls = 0;         // calls of any export but nocta_struct_size and the probes
bool g_allZeroFilled = true;  // every output record arrived with all bytes zero

// One call of an export that writes `count` records at `record`: counted among the other calls,
// and the records checked for arriving zero-filled.
template <class T>
void countOutputCall(const T* record, size_t count = 1) {
    ++g_otherCalls;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(record);
    for (size_t i = 0; i < sizeof(T) * count; ++i) {
        if (bytes[i] != 0) g_allZeroFilled = false;
    }
}

void fillPosition(nocta_body_pos* p, double seed) {
    p->gha = seed;
    p->dec = seed / 10.0;
    p->alt = 20.0 + seed / 100.0;
    p->az = seed;
}
}  // namespace

// Probes for the tests.
FAKE_EXPORT int fake_size_queries() {
    return g_sizeQueries;
}
FAKE_EXPORT int fake_other_calls() {
    return g_otherCalls;
}
FAKE_EXPORT int fake_all_zero_filled() {
    return g_allZeroFilled ? 1 : 0;
}

#ifndef FAKE_OMIT_VERSION
FAKE_EXPORT const char* nocta_version(void) {
    ++g_otherCalls;
    return "0.0.0-fake";
}
#endif

FAKE_EXPORT int32_t nocta_struct_size(int32_t type) {
    static const int32_t sizes[] = {32, 56, 1888, 48, 24, 88, 40, 48, 104, 24};
    if (type < 0 || type > 9) return -1;
    g_sizeQueries |= 1 << type;
#ifdef FAKE_SIZE_A_TYPE
    if (type == FAKE_SIZE_A_TYPE) return FAKE_SIZE_A_VALUE;
#endif
#ifdef FAKE_SIZE_B_TYPE
    if (type == FAKE_SIZE_B_TYPE) return FAKE_SIZE_B_VALUE;
#endif
    return sizes[type];
}

FAKE_EXPORT void nocta_civil_from_unix(int64_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                                       int32_t*) {
    ++g_otherCalls;
}

// The proleptic Gregorian calendar, like the real core.
FAKE_EXPORT int64_t nocta_unix_from_civil(int32_t y, int32_t mo, int32_t d, int32_t h, int32_t mi,
                                          int32_t s) {
    ++g_otherCalls;
    const int64_t year = int64_t(y) - (mo <= 2 ? 1 : 0);
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * ((mo + 9) % 12) + 2) / 5 + d - 1;
    const int64_t days = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
    return days * 86400 + int64_t(h) * 3600 + int64_t(mi) * 60 + s;
}

FAKE_EXPORT double nocta_ddmm_to_deg(double x) {
    ++g_otherCalls;
    return x;
}

#ifndef FAKE_OMIT_DEG_TO_DDMM
FAKE_EXPORT double nocta_deg_to_ddmm(double x) {
    ++g_otherCalls;
    return x;
}
#endif

// 33 stars "Fake1" to "Fake33"; star 33's name fills all 16 bytes without a terminating zero.
FAKE_EXPORT void nocta_sky(int64_t, double, double, nocta_sky_view* out) {
    countOutputCall(out);
    fillPosition(&out->sun, 180.0);
    out->gha_aries = 90.0;
    for (int k = 0; k < NOCTA_STAR_COUNT; ++k) {
        nocta_star_pos& star = out->stars[k];
        star.number = k + 1;
        if (k == NOCTA_STAR_COUNT - 1)
            std::memcpy(star.name, "SixteenCharName!", 16);
        else
            std::snprintf(star.name, sizeof star.name, "Fake%d", k + 1);
        fillPosition(&star.pos, 10.0 * (k + 1));
    }
}

// Stars 3, 1 and 2 (indices 2, 0, 1), in that order.
FAKE_EXPORT int32_t nocta_select_stars(const nocta_sky_view*, int32_t* out, int32_t capacity) {
    countOutputCall(out, size_t(capacity));
    const int32_t chosen[] = {2, 0, 1};
    int32_t n = 0;
    for (; n < 3 && n < capacity; ++n) out[n] = chosen[n];
    return n;
}

FAKE_EXPORT int64_t nocta_fix_reference_time(int64_t t) {
    ++g_otherCalls;
    return (t / 900 + 1) * 900;
}

FAKE_EXPORT int32_t nocta_reduce_sight(const nocta_observer* observer, const nocta_sight* sight,
                                       int64_t reference_time, nocta_sight_result* out) {
    countOutputCall(out);
#ifdef FAKE_REDUCE_FAIL_BODY
    if (sight->body == FAKE_REDUCE_FAIL_BODY) return FAKE_REDUCE_STATUS;
#endif
    out->body = sight->body;
    out->time = sight->time;
    out->hc_deg = sight->hs_deg - 0.1;
    out->zn_deg = 90.0 * sight->body;
    out->dip_arcmin = observer->eye_height_m;
    out->refraction_arcmin = 1.0;
    out->sd_parallax_arcmin = sight->body == 0 ? 16.0 : 0.0;
    out->ho_deg = sight->hs_deg;
    out->run_arcmin = double(reference_time - sight->time) / 60.0;
    out->ho_adv_deg = sight->hs_deg;
    out->intercept_nm = 6.0;
    return 0;
}

// Solved when there are two sights or more whose azimuths determine a position.
FAKE_EXPORT int32_t nocta_fix(const nocta_observer* observer, const nocta_sight_result* results,
                              int32_t count, nocta_fix_result* out) {
    countOutputCall(out);
    double cc = 0, ss = 0, cs = 0;
    for (int32_t i = 0; i < count; ++i) {
        const double z = results[i].zn_deg * std::numbers::pi / 180.0;
        cc += std::cos(z) * std::cos(z);
        ss += std::sin(z) * std::sin(z);
        cs += std::cos(z) * std::sin(z);
    }
    const bool solved = count >= 2 && std::fabs(cc * ss - cs * cs) > 1e-6;
    out->valid = solved ? 1 : 0;
    out->count = count;
    out->lat = observer->lat + (solved ? 0.1 : 0.0);
    out->lon = observer->lon;
    return solved ? 0 : -2;
}

FAKE_EXPORT void nocta_sun_rise_set(int32_t, int32_t, int32_t, double, double,
                                    nocta_rise_set* out) {
    countOutputCall(out);
    out->status = 0;
    out->has_rise = 1;
    out->rise_min = 360.0;
    out->rise_az = 90.0;
}

FAKE_EXPORT void nocta_nautical_twilight(int32_t, int32_t, int32_t, double, double,
                                         nocta_twilight* out) {
    countOutputCall(out);
#ifdef FAKE_TWILIGHT_COUNT
    out->count = FAKE_TWILIGHT_COUNT;
#else
    out->count = 1;
#endif
    for (int k = 0; k < NOCTA_TWILIGHT_MAX_WINDOWS; ++k) {
        out->windows[k].start_min = 300.0 + k;
        out->windows[k].end_min = 330.0 + k;
        out->windows[k].evening = k % 2;
    }
}

FAKE_EXPORT void nocta_sun_culmination(int32_t, int32_t, int32_t, double, double,
                                       nocta_culmination* out) {
    countOutputCall(out);
    out->minute = 720.0;
    out->max_alt = 40.0;
    out->dec = -1.0;
}
