// The day page's derived figures: the Moon's v and d from consecutive hours, the meridian
// passages where the GHA is 0, and the calendar step.
#include <gtest/gtest.h>

#include <cmath>

#include "almanac/day_page.h"

namespace skyreckon::almanac {
namespace {

using ephemeris::Body;
using ephemeris::Instant;

TEST(DayPage, MoonVAndDAreTheHourlyChangesBeyondTheTabularRate) {
    ephemeris::Ephemeris ephemeris;
    const DayPage page = computeDayPage(ephemeris, 2026, 12, 15);
    for (int hour : {0, 11, 23}) {
        const auto now = ephemeris.body(Body::Moon, Instant::fromUtcDay(2026, 12, 15, hour / 24.0));
        const auto next =
            ephemeris.body(Body::Moon, Instant::fromUtcDay(2026, 12, 15, (hour + 1) / 24.0));
        const double change = std::remainder(next.gha - now.gha, 360.0) * 60.0;
        EXPECT_NEAR(page.hours[hour].moon.v, change - (14 * 60 + 19.0), 1e-9) << hour;
        EXPECT_NEAR(page.hours[hour].moon.d, (next.declination - now.declination) * 60.0, 1e-9);
        EXPECT_DOUBLE_EQ(page.hours[hour].moon.hp, now.horizontalParallax);
    }
}

TEST(DayPage, MeridianPassagesAreWhereTheGhaIsZero) {
    ephemeris::Ephemeris ephemeris;
    // 2026-12-15 and a day on which the Moon has no upper transit at Greenwich: the Moon's
    // transit comes about 50 minutes later each day, so within any 30 days one day has none.
    int missing = 0;
    int year = 2026, month = 12, day = 1;
    for (int i = 0; i < 30; ++i, advanceDay(year, month, day)) {
        const DayPage page = computeDayPage(ephemeris, year, month, day);
        for (int b = 0; b < ephemeris::kBodyCount; ++b) {
            const double hours = page.meridianPassage[b];
            if (std::isnan(hours)) {
                EXPECT_EQ(static_cast<Body>(b), Body::Moon) << isoDate(year, month, day);
                ++missing;
                continue;
            }
            const double gha =
                ephemeris
                    .body(static_cast<Body>(b), Instant::fromUtcDay(year, month, day, hours / 24))
                    .gha;
            EXPECT_LT(std::fabs(std::remainder(gha, 360.0)), 1e-4)
                << b << " " << isoDate(year, month, day);
        }
        // The Sun's passage is noon corrected by the equation of time (within 17 minutes).
        EXPECT_NEAR(page.meridianPassage[0], 12.0, 17.0 / 60.0);
    }
    EXPECT_GE(missing, 1);
    EXPECT_LE(missing, 2);
}

TEST(DayPage, AdvanceDayCrossesMonthsYearsAndLeapDays) {
    struct Step {
        int y, m, d, ny, nm, nd;
    };
    const Step steps[] = {{2026, 12, 31, 2027, 1, 1}, {2024, 2, 28, 2024, 2, 29},
                          {2024, 2, 29, 2024, 3, 1},  {2100, 2, 28, 2100, 3, 1},
                          {2000, 2, 28, 2000, 2, 29}, {2026, 4, 30, 2026, 5, 1}};
    for (const Step& s : steps) {
        int y = s.y, m = s.m, d = s.d;
        advanceDay(y, m, d);
        EXPECT_EQ(isoDate(y, m, d), isoDate(s.ny, s.nm, s.nd));
    }
}

}  // namespace
}  // namespace skyreckon::almanac
