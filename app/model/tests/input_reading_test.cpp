// The reading of the texts the navigator types: decimal and whole numbers, the manual date and
// time, and the time and sextant altitude of a sight.
#include "model/input_reading.h"
#include "model/utc_calendar.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

using namespace skyreckon::model;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr std::int64_t kI64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kI64Min = std::numeric_limits<std::int64_t>::min();

// 310 nines come to about 1e310, past the largest double (about 1.8e308) and far past 64 bits.
// parseDecimal has to turn this text into infinity, while parseWhole has to refuse it.
const QString k310Digits = QString(310, QLatin1Char('9'));

// Point and comma are the same decimal mark and may occur once, so a grouped "1,200.5" is refused
// instead of being read as 1200.5. Blanks, tabs and line ends are dropped at the ends only. A
// well-formed number too large for a double is still accepted, as infinity of its sign, and one
// too small comes out as 0, so a value returned here need not be finite.
TEST(ParseDecimal, AcceptsOneSignedDecimalNumber) {
    const struct {
        QString text;
        std::optional<double> value;
    } cases[] = {
        {"5", 5.0},
        {" 5 ", 5.0},
        {"\t-2.000\n", -2.0},
        {"+5", 5.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {"50,3", 50.3},
        {"0,4", 0.4},
        {"007.50", 7.5},
        {"-0", -0.0},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {".", std::nullopt},
        {"-.", std::nullopt},
        {",", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1,200.5", std::nullopt},
        {"1-2", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1e5", std::nullopt},
        {"0x10", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"5 5", std::nullopt},
        {"- 5", std::nullopt},
        {QString::fromUtf8("\u0665"), std::nullopt},  // Arabic-Indic 5
        {k310Digits, kInf},
        {"-" + k310Digits, -kInf},
        {k310Digits + ".5", kInf},
        {"0." + QString(400, QLatin1Char('0')) + "1", 0.0},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters so that a failure on the 310- or 400-digit texts stays legible.
        SCOPED_TRACE(c.text.left(40).toStdString());
        // Exact equality, with no tolerance: "50,3" must give the very double the literal 50.3
        // gives. Since -0.0 == 0.0, the "-0" row does not pin the sign of the zero.
        EXPECT_EQ(parseDecimal(c.text), c.value);
    }
}

// Unlike parseDecimal, a number out of range is refused, not saturated, and a decimal mark is
// refused even with nothing after it ("5."). The lowest value has a magnitude one greater than
// kI64Max, so a reader that builds the positive number first and then negates it would lose that
// row.
TEST(ParseWhole, AcceptsOneSignedWholeNumberWithin64Bits) {
    const struct {
        QString text;
        std::optional<std::int64_t> value;
    } cases[] = {
        {"07", 7},
        {"+5", 5},
        {"-12", -12},
        {" 42 ", 42},
        {"0", 0},
        {"9223372036854775807", kI64Max},
        {"-9223372036854775808", kI64Min},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {k310Digits, std::nullopt},
        {"5.0", std::nullopt},
        {"5.", std::nullopt},
        {"1,0", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"--5", std::nullopt},
        {"5-", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        EXPECT_EQ(parseWhole(c.text), c.value);
    }
}

// The date split at "-" into three whole numbers and the time parts as whole numbers, each
// within its range; the day is not checked against its month and the time parts have no lower
// bound (both roll over when the instant is computed).
TEST(ReadManualUtc, ReadsTheDateAndTimePartsOrNothing) {
    const auto parts = [](std::int32_t y, int mo, int d, std::int32_t h, std::int32_t mi,
                          std::int32_t s) {
        return ManualUtcParts{y, mo, d, h, mi, s};
    };
    // An empty or blank second counts as 0, but an empty hour or minute refuses the whole entry.
    // Only the upper ends of the time parts are held, at 23, 59 and 59; below zero they go down to
    // the 32-bit minimum.
    const struct {
        QString date, hour, minute, second;
        std::optional<ManualUtcParts> value;
    } cases[] = {
        {"2026-11-13", "17", "5", "", parts(2026, 11, 13, 17, 5, 0)},
        {"  2026-11-13  ", "17", "05", "00", parts(2026, 11, 13, 17, 5, 0)},
        {"2026-11-13", "+17", "05", " ", parts(2026, 11, 13, 17, 5, 0)},
        {"2026-11-13", "17", "05", "07", parts(2026, 11, 13, 17, 5, 7)},
        {"2026-02-30", "12", "0", "0", parts(2026, 2, 30, 12, 0, 0)},
        {"2026-11-13", "-1", "0", "", parts(2026, 11, 13, -1, 0, 0)},
        {"2147483647-12-31", "23", "59", "59", parts(2147483647, 12, 31, 23, 59, 59)},
        {"2026-11-13", "-2147483648", "0", "", parts(2026, 11, 13, -2147483648, 0, 0)},
        {"2026/11/13", "17", "05", "", std::nullopt},
        {"2026-11-13-1", "17", "05", "", std::nullopt},
        // A year before 1 has a minus in front of the whole date; one sign only.
        {"-2026-11-13", "17", "05", "", parts(-2026, 11, 13, 17, 5, 0)},
        {"-0002-01-31", "0", "0", "", parts(-2, 1, 31, 0, 0, 0)},
        {"0000-03-01", "0", "0", "", parts(0, 3, 1, 0, 0, 0)},
        {"-2147483648-01-01", "0", "0", "", parts(-2147483648, 1, 1, 0, 0, 0)},
        {"-2147483649-01-01", "0", "0", "", std::nullopt},
        {"--2026-11-13", "17", "05", "", std::nullopt},
        {"-+2026-11-13", "17", "05", "", std::nullopt},
        {"- 2026-11-13", "17", "05", "", std::nullopt},
        {"-2026--11-13", "17", "05", "", std::nullopt},
        {"-", "17", "05", "", std::nullopt},
        {"", "17", "05", "", std::nullopt},
        {"2026-11-13", "24", "05", "", std::nullopt},
        {"2026-11-13", "17", "60", "", std::nullopt},
        {"2026-11-13", "17", "05", "60", std::nullopt},
        {"2026-00-13", "17", "05", "", std::nullopt},
        {"2026-13-13", "17", "05", "", std::nullopt},
        {"2026-11-00", "17", "05", "", std::nullopt},
        {"2026-11-32", "17", "05", "", std::nullopt},
        {"2026-11-13", "", "05", "", std::nullopt},
        {"2026-11-13", "17", "", "", std::nullopt},
        {"2026-11-13", "17", "05", "5.0", std::nullopt},
        {"2026-11-13", "17.5", "05", "", std::nullopt},
        {"2026-11-1,3", "17", "05", "", std::nullopt},
        // Parts that do not fit the core's 32-bit arguments are refused, not narrowed.
        {"2147483648-01-01", "0", "0", "", std::nullopt},
        {"4294969322-11-13", "17", "05", "", std::nullopt},  // would narrow to 2026
        {"2026-11-13", "-4294967296", "0", "", std::nullopt},
        {"2026-11-13", "17", "-2147483649", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.date + " " + c.hour + ":" + c.minute + ":" + c.second).toStdString());
        EXPECT_EQ(readManualUtc(c.date, c.hour, c.minute, c.second), c.value);
    }
}

// The date the model writes reads back as the same day, for every year from -9999 to 10000
// and at the ends of the 32-bit years.
TEST(ReadManualUtc, ReadsBackTheDateTextTheModelWrites) {
    // The two extreme years stand apart because the loop below covers only the 20000 years around
    // zero; with three dates for each year that makes 60006 round trips.
    std::vector<std::int64_t> years = {std::numeric_limits<std::int32_t>::min(),
                                       std::numeric_limits<std::int32_t>::max()};
    for (std::int64_t year = -9999; year <= 10000; ++year) years.push_back(year);
    for (const std::int64_t year : years) {
        // In a common year 29 February does not exist, but it must still read back, because
        // readManualUtc does not check the day against its month.
        for (const auto& [month, day] : {std::pair{1, 1}, std::pair{2, 29}, std::pair{12, 31}}) {
            const QString date = dateText(year, month, day);
            SCOPED_TRACE(date.toStdString());
            const auto read = readManualUtc(date, "23", "59", "58");
            // An assertion, not an expectation, because the lines below dereference the result;
            // the first date that fails to read ends the test.
            ASSERT_TRUE(read.has_value());
            // Day numbers are compared instead of year, month and day, so two spellings of one day
            // would count as equal.
            EXPECT_EQ(utc::daysFromCivil(read->year, read->month, read->day),
                      utc::daysFromCivil(year, month, day));
            // 23 × 3600 + 59 × 60 + 58 = 86398. Minute and second differ on purpose: swapped, they
            // would give 86339.
            EXPECT_EQ(read->hour * 3600 + read->minute * 60 + read->second, 86398);
        }
    }
    // The round trip above would pass with any spelling the reader takes, so these rows pin the
    // text itself: the year padded to four digits, the minus in front and not counted in the
    // padding, and longer years written in full.
    const struct {
        std::int64_t year;
        const char* text;
    } written[] = {
        {2026, "2026-11-13"},     {1, "0001-11-13"},      {0, "0000-11-13"},
        {-2, "-0002-11-13"},      {-9999, "-9999-11-13"}, {10000, "10000-11-13"},
        {-10000, "-10000-11-13"},
    };
    for (const auto& w : written) EXPECT_EQ(dateText(w.year, 11, 13), QString::fromUtf8(w.text));
}

// The parts are added up from midnight of the compute time's day, then moved by whole days until
// within 12 hours. A tie keeps the side it came from: at 12:00, "48" lies 36 hours ahead and ends
// 12 hours ahead, "-24" lies 36 hours back and ends 12 hours back.
TEST(SightTime, LiesWithinTwelveHoursOfTheComputeTime) {
    const std::int64_t day = 1794528000;  // 2026-11-13 00:00:00 UTC
    // Takes hours outside 0 to 23 to name neighbouring days: at(-1, 50, 0) is day - 3600 + 3000,
    // that is 23:50 of the day before.
    const auto at = [day](int h, int m, int s) {
        return day + h * 3600 + m * 60 + s;
    };
    // In the row with three largest values, each part must be reduced to a day before the sum, or
    // 64 bits overflow. The hours leave 25200 s, the minutes 65220 s and the seconds 55807 s;
    // together 146227, less 86400 is 59827, which is 16627 s after noon.
    const struct {
        std::int64_t computeTime;
        QString h, m, s;
        std::int64_t expected;
    } cases[] = {
        {at(0, 10, 0), "23", "50", "", at(-1, 50, 0)},  // 23:50 of the day before
        {at(12, 0, 0), "00", "00", "00", at(0, 0, 0)},  // exactly 12 h earlier stays
        {at(12, 0, 0), "23", "59", "59", at(23, 59, 59)},
        {at(11, 0, 0), "23", "30", "00", at(-1, 30, 0)},  // 12.5 h later: the day before
        {at(12, 0, 0), "24", "", "", at(24, 0, 0)},       // exactly 12 h later stays
        {at(12, 0, 0), "48", "", "", at(24, 0, 0)},       // from 36 h later: +12 h
        {at(12, 0, 0), "-24", "", "", at(0, 0, 0)},       // from 36 h earlier: -12 h
        {at(17, 0, 0), "17", "75", "", at(18, 15, 0)},    // 75 minutes add 75 minutes
        {at(17, 0, 0), "", "", "", at(24, 0, 0)},         // empty texts count as 0
        {at(17, 0, 0), "x", "5.5", "-", at(24, 0, 0)},    // so do texts that are not numbers
        {at(17, 0, 0), "17", "05", "-30", at(17, 4, 30)},
        {at(12, 0, 0), "9223372036854775807", "", "", at(7, 0, 0)},    // hour ≡ 7 (mod 24)
        {at(12, 0, 0), "-9223372036854775808", "", "", at(16, 0, 0)},  // hour ≡ 16 (mod 24)
        {at(12, 0, 0), "9223372036854775807", "9223372036854775807", "9223372036854775807",
         at(12, 0, 0) + 16627},
        {0, "23", "00", "", -3600},  // before the Unix epoch
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.h + ":" + c.m + ":" + c.s).toStdString());
        EXPECT_EQ(sightTime(c.h, c.m, c.s, c.computeTime), c.expected);
    }
}

// Minutes are added as they stand, without taking the sign of the degrees: "-1" and "30" give -1 +
// 0.5 = -0.5. Unreadable minutes count as 0, but empty or unreadable degrees mean no sight, and so
// does a plain zero altitude.
TEST(SightAltitude, DegreesPlusMinutesOrNoSight) {
    const struct {
        QString degrees, minutes;
        std::optional<double> value;
    } cases[] = {
        {"0", "0", std::nullopt},
        {"0", "", std::nullopt},
        {"", "30", std::nullopt},
        {"abc", "30", std::nullopt},
        {"0", "30", 0.5},
        {"35.5", "", 35.5},
        {"35", "30", 35.5},
        {"-1", "30", -0.5},
        {"35", "abc", 35.0},
        {"35", "12,6", 35.21},
        {"0,0", "0.0", std::nullopt},
        {"-0", "0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.degrees + "/" + c.minutes).toStdString());
        const auto value = sightAltitude(c.degrees, c.minutes);
        // Stops here on a mismatch, so that testing value alone below is enough to dereference
        // both sides.
        ASSERT_EQ(value.has_value(), c.value.has_value());
        if (value) {
            // Allows a few units in the last place, since the minutes are divided by 60: 35 + 12.6
            // / 60 need not round to the same double as 35.21.
            EXPECT_DOUBLE_EQ(*value, *c.value);
        }
    }
}

// East is positive and west negative, given by a letter in either case or by a sign, but not by
// both: "-5 W" is refused. Empty text reads as 0 here, where parseDecimal gives nothing, yet a
// letter without a number is refused.
TEST(ReadEastWest, NumbersWithTheirSideOrSign) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"5 W", -5.0},
        {"5w", -5.0},
        {"3.5E", 3.5},
        {" 2 e ", 2.0},
        {"-2", -2.0},
        {"+4", 4.0},
        {"0", 0.0},
        {"", 0.0},
        {"W", std::nullopt},
        {"5 N", std::nullopt},
        {"-5 W", std::nullopt},
        {"abc", std::nullopt},
        {"200 E", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readEastWest(QString::fromUtf8(c.text)), c.value) << c.text;
}

}  // namespace
