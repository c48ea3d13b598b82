// The ephemeris's cost for an almanac day page: every whole hour (0h to 24h, the last for the
// hourly differences) of the Sun, Moon and four planets, and the 34 stars once.
#include <benchmark/benchmark.h>

#include "ephemeris/ephemeris.h"

namespace {

using namespace skyreckon::ephemeris;

double dayPage(Ephemeris& ephemeris, int year, int month, int day) {
    double sum = 0.0;
    for (int hour = 0; hour <= 24; ++hour) {
        const Instant instant = Instant::fromUtcDay(year, month, day, hour / 24.0);
        sum += ephemeris.ghaAries(instant);
        for (int b = 0; b < kBodyCount; ++b)
            sum += ephemeris.body(static_cast<Body>(b), instant).gha;
    }
    const Instant noon = Instant::fromUtcDay(year, month, day, 0.5);
    for (int s = 0; s < kStarCount; ++s) sum += ephemeris.star(s, noon).sha;
    return sum;
}

// A page with nothing cached: a new ephemeris for each page.
void DayPageFresh(benchmark::State& state) {
    int day = 1;
    for (auto _ : state) {
        Ephemeris ephemeris;
        benchmark::DoNotOptimize(dayPage(ephemeris, 2026, 12, day));
        day = day % 28 + 1;
    }
}
BENCHMARK(DayPageFresh)->Unit(benchmark::kMillisecond);

// Consecutive pages from one ephemeris (each day still computes its own nodes).
void DayPageConsecutive(benchmark::State& state) {
    Ephemeris ephemeris;
    int day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dayPage(ephemeris, 2026, 12, day));
        day = day % 28 + 1;
    }
}
BENCHMARK(DayPageConsecutive)->Unit(benchmark::kMillisecond);

// One place at an instant of a day already computed.
void BodyPlaceCached(benchmark::State& state) {
    Ephemeris ephemeris;
    const Instant instant = Instant::fromUtc(2026, 12, 15, 10, 30, 0.0);
    const auto body = static_cast<Body>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(ephemeris.body(body, instant));
}
BENCHMARK(BodyPlaceCached)->DenseRange(0, kBodyCount - 1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
