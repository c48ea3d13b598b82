// Times every export of the computation core and a whole Compute's worth of core work (two sky
// views, the star selection and the three Sun's-day scans), and, when libnova is available, the
// same answers from libnova for one instant and place: the Sun's position, 33 apparent star
// places with altitude and azimuth, solar rise/set/transit and the -6° and -12° horizons.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core_compute_worth.h"
#include "nocta_core_ffi.h"

#ifdef SKYRECKON_HAVE_LIBNOVA
#include <libnova/libnova.h>
#endif

using namespace skyreckon::bench;

namespace {

BENCHMARK(coreComputeWorth)->Name("ComputeWorth")->Unit(benchmark::kMicrosecond);

void Export_Sky(benchmark::State& state) {
    nocta_sky_view sky;
    for (auto _ : state) {
        nocta_sky(kInstant, kLat, kLon, &sky);
        benchmark::DoNotOptimize(sky);
    }
}
BENCHMARK(Export_Sky)->Unit(benchmark::kMicrosecond);

void Export_SelectStars(benchmark::State& state) {
    nocta_sky_view sky;
    nocta_sky(1773990000, kLat, kLon, &sky);  // 2026-03-20 19:00 UTC: 15 candidates
    int32_t chosen[33];
    for (auto _ : state) benchmark::DoNotOptimize(nocta_select_stars(&sky, chosen, 33));
}
BENCHMARK(Export_SelectStars);

void Export_ReduceSight(benchmark::State& state) {
    const nocta_observer obs{kLat, kLon, 2.5, -1.5, 90, 6};
    nocta_sight sight{};
    sight.body = static_cast<int32_t>(state.range(0));
    sight.time = kInstant;
    sight.hs_deg = 32.1;
    nocta_sight_result r;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nocta_reduce_sight(&obs, &sight, kInstant + 900, &r));
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(Export_ReduceSight)->Arg(0)->Arg(1);

void Export_Fix(benchmark::State& state) {
    const nocta_observer obs{kLat, kLon, 0, 0, 0, 0};
    nocta_sight_result lines[6] = {};
    for (int i = 0; i < 6; ++i) {
        lines[i].zn_deg = 60.0 * i + 7;
        lines[i].intercept_nm = 3.0 - i;
    }
    nocta_fix_result f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nocta_fix(&obs, lines, 6, &f));
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(Export_Fix);

// One of the three Sun's-day exports for kInstant's date and place.
template <typename Record>
void Export_SunDay(benchmark::State& state,
                   void (*sunDay)(int32_t, int32_t, int32_t, double, double, Record*)) {
    Record out;
    for (auto _ : state) {
        sunDay(kYear, kMonth, kDay, kLat, kLon, &out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK_CAPTURE(Export_SunDay, RiseSet, nocta_sun_rise_set)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Export_SunDay, NauticalTwilight, nocta_nautical_twilight)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Export_SunDay, Culmination, nocta_sun_culmination)->Unit(benchmark::kMicrosecond);

void Export_Conversions(benchmark::State& state) {
    int32_t y, mo, d, h, mi, s;
    int64_t t = kInstant;
    for (auto _ : state) {
        nocta_civil_from_unix(t, &y, &mo, &d, &h, &mi, &s);
        benchmark::DoNotOptimize(nocta_unix_from_civil(y, mo, d, h, mi, s));
        benchmark::DoNotOptimize(nocta_ddmm_to_deg(50.3));
        benchmark::DoNotOptimize(nocta_deg_to_ddmm(50.5));
        benchmark::DoNotOptimize(nocta_fix_reference_time(t));
        benchmark::DoNotOptimize(nocta_struct_size(5));
        benchmark::DoNotOptimize(nocta_version());
        ++t;
    }
}
BENCHMARK(Export_Conversions);

#ifdef SKYRECKON_HAVE_LIBNOVA

// The 33 catalogue stars' mean places at the epoch in decimal degrees (the catalogue's dd.mm
// values converted), with no proper motion: libnova applies its own precession and nutation.
struct NovaStar {
    double ra, dec;
};
const NovaStar kNovaStars[33] = {
    {101.5733, -16.7533}, {96.1317, -52.71},    {279.455, 38.81},     {79.6533, 46.0217},
    {214.2117, 19.0483},  {78.9467, -8.1733},   {115.165, 5.1567},    {89.145, 7.41},
    {24.67, -57.105},     {220.3483, -60.9417}, {298.0133, 8.9383},   {69.3533, 16.56},
    {116.725, 27.9617},   {201.6417, -11.2967}, {310.58, 45.375},     {152.4383, 11.8383},
    {247.7517, -26.4867}, {344.77, -29.4833},   {187.0167, -63.2433}, {193.7917, 55.8183},
    {51.5483, 49.9517},   {207.14, 49.185},     {252.86, -69.0717},   {166.3267, 61.61},
    {264.035, 12.5433},   {284.2183, -26.2617}, {142.2167, -8.7733},  {11.2233, -17.845},
    {2.4333, 29.2333},    {233.9467, 26.6283},  {114.0633, 31.8283},  {10.5, 56.68},
    {6.8917, -42.165},
};

// libnova's answers for the same instant and place: Sun position (equatorial and horizontal),
// the 33 apparent star places with horizontal coordinates, solar rise/set/transit at the
// standard horizon and the two twilight horizons (-6° and -12°).
void Libnova_ComputeWorth(benchmark::State& state) {
    ln_date date{kYear, kMonth, kDay, 15, 30, 0.0};
    const double jd = ln_get_julian_day(&date);
    ln_date midnight{kYear, kMonth, kDay, 0, 0, 0.0};
    const double jd0 = ln_get_julian_day(&midnight);
    ln_lnlat_posn observer{kLon, kLat};
    ln_equ_posn no_motion{0.0, 0.0};
    for (auto _ : state) {
        ln_equ_posn sun;
        ln_hrz_posn sun_hrz;
        ln_get_solar_equ_coords(jd, &sun);
        ln_get_hrz_from_equ(&sun, &observer, jd, &sun_hrz);
        benchmark::DoNotOptimize(sun_hrz);
        for (const NovaStar& s : kNovaStars) {
            ln_equ_posn mean{s.ra, s.dec};
            ln_equ_posn apparent;
            ln_hrz_posn hrz;
            ln_get_apparent_posn(&mean, &no_motion, jd, &apparent);
            ln_get_hrz_from_equ(&apparent, &observer, jd, &hrz);
            benchmark::DoNotOptimize(hrz);
        }
        ln_rst_time rst, civil6, nautical12;
        benchmark::DoNotOptimize(ln_get_solar_rst(jd0, &observer, &rst));
        benchmark::DoNotOptimize(ln_get_solar_rst_horizon(jd0, &observer, -6.0, &civil6));
        benchmark::DoNotOptimize(ln_get_solar_rst_horizon(jd0, &observer, -12.0, &nautical12));
        benchmark::DoNotOptimize(rst);
        benchmark::DoNotOptimize(civil6);
        benchmark::DoNotOptimize(nautical12);
    }
}
BENCHMARK(Libnova_ComputeWorth)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace

BENCHMARK_MAIN();
