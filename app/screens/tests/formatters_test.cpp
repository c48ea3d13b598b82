// The shared formatters as tables, with their carries and roundings, and the number fields'
// character filter.
#include "formatters.h"
#include "number_input_validator.h"

#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

using namespace skyreckon::screens;

namespace {

using skyreckon::screens::filterNumberText;
using skyreckon::screens::formatFixed;
using skyreckon::screens::formatHemisphereAngle;
using skyreckon::screens::formatMinuteOfDay;
using skyreckon::screens::formatUtcTime;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Formatters, UtcTime) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, "00:00:00 UTC"},
        {1774026000, "17:00:00 UTC"},  // 2026-03-20 17:00:00 UTC
        {1774026600, "17:10:00 UTC"},
        {86399, "23:59:59 UTC"},
        {86400, "00:00:00 UTC"},
        {-1, "23:59:59 UTC"},  // before 1970: still the time of that UTC day
        {-86400, "00:00:00 UTC"},
        {std::numeric_limits<std::int64_t>::max(), "15:30:07 UTC"},
        {std::numeric_limits<std::int64_t>::min(), "08:29:52 UTC"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatUtcTime(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
    }
}

TEST(Formatters, MinuteOfDay) {
    struct Case {
        double minutes;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0.0, "00:00"},    {406.8, "06:47"},
        {59.5, "01:00"},  // rounds up into the next hour
        {59.49, "00:59"},  {1439.4, "23:59"},
        {1439.6, "00:00"},  // rounds to 1440, which wraps to midnight
        {1440.0, "00:00"}, {720.0, "12:00"},
        {-1.0, "23:59"},   // never negative on screen
        {1e300, "00:00"},  // far out of range: no overflow
        {kNaN, "NaN"},     {kInf, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatMinuteOfDay(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
    }
}

TEST(Formatters, HemisphereAngle) {
    struct Case {
        const char* positive;
        const char* negative;
        double degrees;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"N", "S", 50.2, "N 50°12.0′"},
        {"E", "W", -1.8, "W 1°48.0′"},
        {"N", "S", 49.99999, "N 50°00.0′"},  // minutes of 59.95 or more carry into the degrees
        {"N", "S", 49.0 + 59.94 / 60.0, "N 49°59.9′"},
        {"N", "S", 0.0, "N 0°00.0′"},
        {"N", "S", -0.0, "N 0°00.0′"},     // zero counts as positive, whatever its sign bit
        {"N", "S", -0.0583, "S 0°03.5′"},  // minutes padded to four characters
        {"E", "W", 179.5, "E 179°30.0′"},
        {"E", "W", -180.0, "W 180°00.0′"},
        {"N", "S", 12.0 + 9.96 / 60.0, "N 12°10.0′"},  // minutes round to one decimal
        {"N", "S", kNaN, "NaN"},
        {"N", "S", -kInf, "NaN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatHemisphereAngle(QString::fromUtf8(c.positive),
                                        QString::fromUtf8(c.negative), c.degrees),
                  QString::fromUtf8(c.text))
            << c.degrees;
    }
}

TEST(Formatters, FixedDecimals) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const std::vector<Case> cases = {
        {13.94, 1, "13.9"},
        {13.96, 1, "14.0"},  // rounding carries into the units
        {-13.7, 1, "-13.7"},
        {0.125, 2, "0.13"},  // 0.125 is exact in binary: to the nearest, away
                             // from zero
        {2.5, 0, "3"},
        {29.82, 2, "29.82"},
        {7.0, 3, "7.000"},
        {kNaN, 1, "NaN"},
        {kInf, 1, "Infinity"},
        {-kInf, 2, "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromUtf8(c.text))
            << c.value << " with " << c.decimals;
    }
}

TEST(NumberFilter, KeepsDigitsPointCommaMinusPlus) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    const std::vector<Case> cases = {
        {"50.300", "50.300"},
        {"-4,5", "-4,5"},
        {"+12", "+12"},
        {"50°12.0′ N", "5012.0"},
        {"abc", ""},
        {"1e5", "15"},
        {" 7 ", "7"},
        {"٣", ""},     // other scripts' digits are not ASCII digits
        {"１２", ""},  // nor are full-width ones
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filterNumberText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.kept))
            << c.typed;
    }
}

TEST(NumberFilter, ValidatorDropsCharactersAndKeepsTheCursorInPlace) {
    struct Case {
        const char* input;
        int cursor;
        const char* kept;
        int keptCursor;
    };
    const std::vector<Case> cases = {
        {"12.5", 4, "12.5", 4},
        {"1a2", 2, "12", 1},       // typed 'a' after 1: dropped, cursor back after 1
        {"x50.3y", 6, "50.3", 4},  // pasted with garbage around it
        {"5 0", 1, "50", 1},
    };
    skyreckon::screens::NumberInputValidator validator;
    for (const Case& c : cases) {
        QString text = QString::fromUtf8(c.input);
        int cursor = c.cursor;
        EXPECT_EQ(validator.validate(text, cursor), QValidator::Acceptable);
        EXPECT_EQ(text, QString::fromUtf8(c.kept)) << c.input;
        EXPECT_EQ(cursor, c.keptCursor) << c.input;
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
