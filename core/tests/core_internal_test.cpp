// White-box tests of the core's formulas: the almanac instant, the star places, the day of year,
// and the equivalence of the trimmed day scans with a plain minute-by-minute evaluation.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "core_internal.h"
#include "vector_state.h"

namespace {

using namespace nocta;

int64_t utc(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0) {
    return unix_from_civil(y, mo, d, h, mi, s);
}

double deg(double rad) {
    return rad * kDegPerRad;
}

TEST(CoreAlmanac, SiderealAngleAtEpoch) {
    const AlmanacInstant inst = almanac_instant(utc(2026, 1, 1));
    EXPECT_EQ(inst.d, 0.0);
    EXPECT_NEAR(deg(inst.theta), 100.6734371, 1e-7);
}

TEST(CoreAlmanac, EccentricityAndObliquityStepOnFirstJanuary) {
    const AlmanacInstant jan = almanac_instant(utc(2026, 1, 1));
    const AlmanacInstant dec = almanac_instant(utc(2026, 12, 31, 23, 59, 59));
    const AlmanacInstant next = almanac_instant(utc(2027, 1, 1));
    EXPECT_EQ(jan.e, dec.e);
    EXPECT_EQ(jan.epsilon, dec.epsilon);
    EXPECT_NE(dec.e, next.e);
    EXPECT_NE(dec.epsilon, next.epsilon);
    EXPECT_NEAR(next.e - dec.e, -4.18e-7, 1e-15);
}

TEST(CoreAlmanac, DaysSinceEpochAndDayFraction) {
    EXPECT_DOUBLE_EQ(almanac_instant(utc(2026, 1, 2, 12)).d, 1.5);
    EXPECT_DOUBLE_EQ(almanac_instant(utc(2025, 12, 31, 18)).d, -0.25);
    const DaySplit before = split_day(-1);
    EXPECT_EQ(before.days, -1);
    EXPECT_DOUBLE_EQ(before.fraction, 86399.0 / 86400.0);
}

TEST(CoreAlmanac, WrapStaysInOneTurn) {
    for (double x : {-1e6, -kTwoPi, -1.0, 0.0, 1.0, kTwoPi, 7.5, 1e9}) {
        const double w = wrap(x);
        EXPECT_GE(w, 0.0) << x;
        EXPECT_LT(w, kTwoPi) << x;
    }
    // A negative angle smaller than the rounding of one turn lands on 2π itself (the formula's
    // x/2π - floor(x/2π) rounds to 1); every use of wrap is periodic, so this is harmless.
    EXPECT_EQ(wrap(-1e-300), kTwoPi);
}

TEST(CoreCalendarInternal, DayOfYear) {
    const struct {
        int64_t t;
        int32_t n;
    } cases[] = {
        {utc(2026, 1, 1), 1},
        {utc(2026, 3, 1), 60},
        {utc(2024, 3, 1), 61},
        {utc(2026, 12, 31), 365},
        {utc(2024, 12, 31, 23, 59, 59), 366},
        {utc(2026, 1, 4), 4},
        {utc(2026, 7, 5), 186},
        {utc(1900, 3, 1), 60},
        {utc(2000, 3, 1), 61},
    };
    for (const auto& c : cases) EXPECT_EQ(day_of_year(c.t), c.n) << c.t;
}

TEST(CoreStars, ApparentPlaces) {
    const struct {
        int number;
        int64_t t;
        double ra_deg, dec_deg;
    } cases[] = {
        {1, utc(2026, 1, 1), 101.5800, -16.7518},
        {3, utc(2026, 1, 1), 279.4485, 38.8076},
        {1, utc(2030, 7, 1), 101.6206, -16.7603},  // a southern star with positive ddec moves south
    };
    for (const auto& c : cases) {
        const CatalogueStar& star = catalogue_star(c.number - 1);
        ASSERT_EQ(star.number, c.number);
        const Equatorial eq = star_apparent_place(star, almanac_instant(c.t));
        EXPECT_NEAR(deg(eq.ra), c.ra_deg, 1e-4) << c.number;
        EXPECT_NEAR(deg(eq.dec), c.dec_deg, 1e-4) << c.number;
    }
}

TEST(CoreStars, ZeroDeclinationCountsAsNorthern) {
    // Written as 0.0 the declination's sign is +1: a positive yearly change moves it north.
    const CatalogueStar on_equator{99, "Test", 90.0, 0.5, 0.0, 30.0};
    const AlmanacInstant epoch = almanac_instant(utc(2026, 1, 1));
    const AlmanacInstant later = almanac_instant(utc(2036, 1, 1));
    const double moved = deg(star_apparent_place(on_equator, later).dec) -
                         deg(star_apparent_place(on_equator, epoch).dec);
    EXPECT_NEAR(moved, 10 * 30.0 / 60.0, 0.01);
}

TEST(CoreStars, CatalogueNumbersMatchPositions) {
    for (int k = 0; k < kStarCount; ++k) EXPECT_EQ(catalogue_star(k).number, k + 1);
    EXPECT_STREQ(catalogue_star(9).name, "Rigil Kent.");
}

// The day scans evaluate the Sun with per-scan constants hoisted; they must agree with the plain
// sun_position_at at every sample. The reference loops below are the unoptimised definitions.
struct PlainDay {
    nocta_rise_set rs{};
    std::vector<std::pair<double, double>> twilight;
    double culm_minute = 0, culm_alt = -99, culm_dec = 0;
};

PlainDay plain_day(int32_t y, int32_t mo, int32_t d, double lat, double lon) {
    PlainDay p;
    const int64_t t0 = unix_from_civil(y, mo, d, 0, 0, 0);
    double highest = -999, a_prev = 0, z_prev = 0;
    for (int i = 0; i <= 1440; ++i) {
        const nocta_body_pos s = sun_position_at(t0 + 60 * i, lat, lon);
        highest = std::max(highest, s.alt);
        if (i > 0) {
            const double f = (-0.833 - a_prev) / (s.alt - a_prev);
            if (a_prev < -0.833 && s.alt >= -0.833 && !p.rs.has_rise) {
                p.rs.has_rise = 1;
                p.rs.rise_min = (i - 1) + f;
                p.rs.rise_az = (s.az - z_prev) * f + z_prev;
            }
            if (a_prev >= -0.833 && s.alt < -0.833 && !p.rs.has_set) {
                p.rs.has_set = 1;
                p.rs.set_min = (i - 1) + f;
                p.rs.set_az = (s.az - z_prev) * f + z_prev;
            }
        }
        a_prev = s.alt;
        z_prev = s.az;
    }
    if (!p.rs.has_rise && !p.rs.has_set) p.rs.status = highest < -0.833 ? 2 : 1;
    bool inside = false;
    int start = 0, previous = 0;
    for (int i = 0; i <= 1438; i += 2) {
        const double a = sun_position_at(t0 + 60 * i, lat, lon).alt;
        if (a >= -12 && a <= -6) {
            if (!inside) {
                inside = true;
                start = i;
            }
        } else if (inside) {
            inside = false;
            p.twilight.emplace_back(start, previous);
        }
        previous = i;
    }
    if (inside) p.twilight.emplace_back(start, 1438);
    for (int i = 0; i < 1440; ++i) {
        const nocta_body_pos s = sun_position_at(t0 + 60 * i, lat, lon);
        if (s.alt > p.culm_alt) {
            p.culm_alt = s.alt;
            p.culm_dec = s.dec;
            p.culm_minute = i;
        }
    }
    return p;
}

TEST(CoreSunDayInternal, TrimmedScansAgreeWithPlainEvaluation) {
    const struct {
        int32_t y, mo, d;
        double lat, lon;
    } days[] = {
        {2026, 9, 1, 50, -4},
        {2026, 6, 21, 60, 0},
        {2026, 9, 1, 50, 150},
        {2026, 12, 31, 23.4, -170},
        {2027, 3, 21, 0, 0},
        {2026, 6, 21, 23.44, 100},
        {2026, 1, 15, -45, 60},
        {2030, 12, 31, -60, -120},
        {2026, 12, 21, 80, 0},
        {1900, 2, 28, 35, 20},
        {2199, 12, 31, -10, 179.9},
        {40000, 6, 1, 50, -4},  // far from the epoch: every sample is evaluated
        // Inputs that are no real place or date, as typed texts can give them: a longitude of
        // 2^53 degrees (the hour angle moves in steps of 1.8 degrees), one of many turns, and a
        // month that rolls the date some 178 million years from the epoch.
        {2026, 2, 16, 63.457300522748255, 9007199254740992.0},
        {2026, 12, 1, -9.3e18, 9007199254740992.0},
        {2026, 9, 1, 50, 123456.789},
        {0, 2140048782, -244223711, 0, 0},
    };
    std::vector<std::tuple<int32_t, int32_t, int32_t, double, double>> all;
    for (const auto& c : days) all.emplace_back(c.y, c.mo, c.d, c.lat, c.lon);
    // and a grid of places over the year, poles and the date line included
    for (double lat = -90; lat <= 90; lat += 22.5) {
        for (double lon = -180; lon <= 180; lon += 67.5) {
            for (int32_t mo : {3, 6, 12}) all.emplace_back(2026, mo, 20 + (mo % 5), lat, lon);
        }
    }
    for (const auto& [y, mo, d, lat, lon] : all) {
        const struct {
            int32_t y, mo, d;
            double lat, lon;
        } c{y, mo, d, lat, lon};
        const PlainDay plain = plain_day(c.y, c.mo, c.d, c.lat, c.lon);
        nocta_rise_set rs;
        sun_rise_set(c.y, c.mo, c.d, c.lat, c.lon, &rs);
        EXPECT_EQ(rs.status, plain.rs.status);
        EXPECT_EQ(rs.has_rise, plain.rs.has_rise);
        EXPECT_EQ(rs.has_set, plain.rs.has_set);
        EXPECT_EQ(rs.rise_min, plain.rs.rise_min) << c.lat << " " << c.lon;
        EXPECT_EQ(rs.set_min, plain.rs.set_min) << c.lat << " " << c.lon;
        EXPECT_EQ(rs.rise_az, plain.rs.rise_az);
        EXPECT_EQ(rs.set_az, plain.rs.set_az);

        nocta_twilight tw;
        nautical_twilight(c.y, c.mo, c.d, c.lat, c.lon, &tw);
        ASSERT_EQ(static_cast<size_t>(tw.count), std::min<size_t>(plain.twilight.size(), 4));
        for (int i = 0; i < tw.count; ++i) {
            EXPECT_EQ(tw.windows[i].start_min, plain.twilight[i].first);
            EXPECT_EQ(tw.windows[i].end_min, plain.twilight[i].second);
        }

        nocta_culmination cu;
        sun_culmination(c.y, c.mo, c.d, c.lat, c.lon, &cu);
        EXPECT_EQ(cu.minute, plain.culm_minute);
        EXPECT_EQ(cu.max_alt, plain.culm_alt);
        EXPECT_EQ(cu.dec, plain.culm_dec);
    }
}

#if defined(__GNUC__) && defined(__x86_64__)
// The upper half of ymm0 after an AVX instruction set all of ymm0's bits, then the clear for
// has_avx, read back. The test is compiled without AVX, so the compiler's own SSE code between
// these statements keeps the upper halves as they are.
bool upperHalfSurvives(bool has_avx) {
    __asm__ volatile("vpcmpeqd %%ymm0, %%ymm0, %%ymm0" ::: "xmm0");
    clear_upper_vector_state(has_avx);
    alignas(32) unsigned char ymm0[32];
    __asm__ volatile("vmovdqu %%ymm0, %0" : "=m"(ymm0)::"xmm0");
    __asm__ volatile("vzeroupper");
    bool any = false;
    for (int i = 16; i < 32; ++i) any = any || ymm0[i] != 0;
    return any;
}

TEST(CoreVectorState, UpperHalvesAreClearedOnlyWhereAvxIsSaid) {
    if (!cpu_has_avx()) GTEST_SKIP() << "this processor has no AVX registers to look at";
    // Forced to the path of a processor without AVX: nothing is executed, the state stays dirty.
    EXPECT_TRUE(upperHalfSurvives(false));
    // With AVX: the upper halves are cleared.
    EXPECT_FALSE(upperHalfSurvives(true));
}
#endif

}  // namespace
