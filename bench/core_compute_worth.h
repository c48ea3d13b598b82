// The core's work for one Compute, shared by core_bench and model_bench: the instant and place
// both benchmarks use, and the calls Compute makes to the core (two sky views, the star
// selection and the three Sun's-day scans), timed as one benchmark body.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "nocta_core_ffi.h"

namespace skyreckon::bench {

inline constexpr std::int64_t kInstant = 1788276600;               // 2026-09-01 15:30:00 UTC
inline constexpr std::int32_t kYear = 2026, kMonth = 9, kDay = 1;  // kInstant's UTC date
inline constexpr double kLat = 50.0;
inline constexpr double kLon = -4.0;

// A whole Compute's worth of core work, calling the core's exports directly.
inline void coreComputeWorth(benchmark::State& state) {
    nocta_sky_view sky;
    nocta_sky_view skyForSelection;
    std::int32_t chosen[6];
    nocta_rise_set rs;
    nocta_twilight tw;
    nocta_culmination cu;
    for (auto _ : state) {
        nocta_sky(kInstant, kLat, kLon, &sky);
        nocta_sky(kInstant, kLat, kLon, &skyForSelection);
        benchmark::DoNotOptimize(nocta_select_stars(&skyForSelection, chosen, 6));
        nocta_sun_rise_set(kYear, kMonth, kDay, kLat, kLon, &rs);
        nocta_nautical_twilight(kYear, kMonth, kDay, kLat, kLon, &tw);
        nocta_sun_culmination(kYear, kMonth, kDay, kLat, kLon, &cu);
        benchmark::DoNotOptimize(sky);
        benchmark::DoNotOptimize(rs);
        benchmark::DoNotOptimize(tw);
        benchmark::DoNotOptimize(cu);
    }
}

}  // namespace skyreckon::bench
