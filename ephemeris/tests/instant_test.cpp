// The instants the ephemeris accepts and refuses, and the time scales it derives from them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ephemeris/ephemeris.h"

namespace skyreckon::ephemeris {
namespace {

// NaN fails every ordered comparison and infinity passes any one-sided bound, so together they
// catch range checks that look at numbers only.
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One refused call to fromUtc: the fields are passed to it unchanged, and `what` serves only to
// name the case in failure output.
struct BadInstant {
    const char* what;
    int year, month, day, hour, minute;
    double second;
    const char* message;  // a part of the error's text
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadInstant; without it a failing case is printed as raw bytes.
void PrintTo(const BadInstant& c, std::ostream* os) {
    *os << c.what;
}

class RefusedInstant : public ::testing::TestWithParam<BadInstant> {};

TEST_P(RefusedInstant, ThrowsWithAClearMessage) {
    const BadInstant& c = GetParam();
    try {
        Instant::fromUtc(c.year, c.month, c.day, c.hour, c.minute, c.second);
        // FAIL ends the test at once, so an accepted instant never reaches the message check. An
        // exception of another type is not caught below and fails the test too.
        FAIL() << c.what << " was accepted";
    } catch (const InstantError& error) {
        // The text is matched as a part, so its wording may change around the key phrase, but an
        // instant refused for the wrong reason still fails.
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
}

// The rows sit just past a rule where they can: 1949-12-31 23:59:59.999 is a millisecond before
// the range. The year 2100 is divisible by 100 but not by 400, so it has no 29 February. Second 60
// has a row because it is valid only on a day that ends in a leap second.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedInstant,
    ::testing::Values(
        BadInstant{"the second before the range", 1949, 12, 31, 23, 59, 59.999, "outside"},
        BadInstant{"the first day after it", 2101, 1, 1, 0, 0, 0.0, "outside"},
        BadInstant{"a year far away", -4000, 1, 1, 0, 0, 0.0, "outside"},
        BadInstant{"NaN seconds", 2026, 12, 15, 12, 0, kNan, "finite"},
        BadInstant{"infinite seconds", 2026, 12, 15, 12, 0, kInf, "finite"},
        BadInstant{"minus infinite seconds", 2026, 12, 15, 12, 0, -kInf, "finite"},
        BadInstant{"30 February", 2026, 2, 30, 0, 0, 0.0, "no such date"},
        BadInstant{"29 February of a common year", 2100, 2, 29, 0, 0, 0.0, "no such date"},
        BadInstant{"month 13", 2026, 13, 1, 0, 0, 0.0, "no such date"},
        BadInstant{"day 0", 2026, 1, 0, 0, 0, 0.0, "no such date"},
        BadInstant{"hour 24", 2026, 1, 1, 24, 0, 0.0, "no such time"},
        BadInstant{"minute 60", 2026, 1, 1, 0, 60, 0.0, "no such time"},
        BadInstant{"negative second", 2026, 1, 1, 0, 0, -0.5, "no such time"},
        BadInstant{"second 60 without a leap second", 2026, 12, 31, 23, 59, 60.0, "no such time"}));

TEST(Instant, FractionOfDayOutsideZeroToOneOrNotFiniteIsRefused) {
    // Exactly 0 and 1 are not listed, since both ends are legal; 1.0 is used as an accepted value
    // in TheRangesEdgesAreAccepted.
    for (double fraction : {-0.01, 1.01, kNan, kInf})
        EXPECT_THROW(Instant::fromUtcDay(2026, 12, 15, fraction), InstantError) << fraction;
}

struct TtCase {
    int year, month, day, hour, minute;
    double second;
    double ttMinusUtc;  // seconds
};

void PrintTo(const TtCase& c, std::ostream* os) {
    *os << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
}

class TtOfUtc : public ::testing::TestWithParam<TtCase> {};

// TT - UTC = 32.184 s + TAI - UTC from the leap-second table; its last value after its horizon;
// none before 1960 (no UTC then).
TEST_P(TtOfUtc, FollowsTheLeapSecondTable) {
    const TtCase& c = GetParam();
    const Instant instant = Instant::fromUtc(c.year, c.month, c.day, c.hour, c.minute, c.second);
    // The large parts and the small parts of the two-part dates are subtracted separately. Summed
    // first, a Julian Date near 2.46 million days resolves only about 40 microseconds in a double,
    // too close to the tolerance of 1e-4 s.
    const double ttMinusUt = ((instant.tta() - instant.ut1a()) + (instant.ttb() - instant.ut1b()));
    EXPECT_NEAR(ttMinusUt * 86400.0, c.ttMinusUtc, 1e-4);
}

// The rows for 2016-12-31 and 2017-01-01 straddle a leap second: 32.184 + 36 = 68.184 before it
// and 32.184 + 37 = 69.184 after. The row for 2100 expects the same 37 s to be held.
INSTANTIATE_TEST_SUITE_P(Table, TtOfUtc,
                         ::testing::Values(TtCase{1950, 1, 1, 0, 0, 0.0, 32.184},
                                           TtCase{1999, 6, 1, 0, 0, 0.0, 64.184},
                                           TtCase{2016, 12, 31, 12, 0, 0.0, 68.184},
                                           TtCase{2017, 1, 1, 0, 0, 0.0, 69.184},
                                           TtCase{2026, 12, 15, 6, 30, 0.0, 69.184},
                                           TtCase{2100, 12, 31, 23, 59, 59.0, 69.184}));

TEST(Instant, TheLeapSecondItselfIsAccepted) {
    // The last minute of this day has 61 seconds, so 60.5 leaves half a second before midnight.
    // Rolled over to 00:00:00.5 of the next day, it would give a difference of -0.5.
    const Instant leap = Instant::fromUtc(2016, 12, 31, 23, 59, 60.5);
    const Instant after = Instant::fromUtc(2017, 1, 1, 0, 0, 0.0);
    // TT advances by the half second left of the leap second.
    const double difference = ((after.tta() - leap.tta()) + (after.ttb() - leap.ttb())) * 86400.0;
    EXPECT_NEAR(difference, 0.5, 1e-4);
}

TEST(Instant, TheRangesEdgesAreAccepted) {
    Ephemeris ephemeris;
    // A day fraction of 1.0 is the midnight that ends the last day, slightly later than the latest
    // time given here through fromUtc.
    for (const Instant& instant :
         {Instant::fromUtc(1950, 1, 1, 0, 0, 0.0), Instant::fromUtc(2100, 12, 31, 23, 59, 59.999),
          Instant::fromUtcDay(2100, 12, 31, 1.0)}) {
        for (int b = 0; b < kBodyCount; ++b) {
            const BodyPlace place = ephemeris.body(static_cast<Body>(b), instant);
            // The upper end is open, so a result of exactly 360 fails, and so does NaN.
            EXPECT_TRUE(place.gha >= 0.0 && place.gha < 360.0) << bodyName(static_cast<Body>(b));
            // A coarse bound: the Moon, which strays furthest of the Sun and Moon, reaches about
            // 28.7 degrees.
            EXPECT_LE(std::fabs(place.declination), 30.0) << bodyName(static_cast<Body>(b));
        }
        EXPECT_GT(ephemeris.star(kPolaris, instant).declination, 88.0);
    }
}

TEST(Ephemeris, AStarOutsideTheCatalogueIsRefused) {
    Ephemeris ephemeris;
    const Instant instant = Instant::fromUtc(2026, 12, 15, 0, 0, 0.0);
    // The two indices lie directly outside the valid 0 to kStarCount - 1, one on each side.
    EXPECT_THROW(ephemeris.star(-1, instant), std::out_of_range);
    EXPECT_THROW(ephemeris.star(kStarCount, instant), std::out_of_range);
}

}  // namespace
}  // namespace skyreckon::ephemeris
