// The formatters that the tabs add: signed fixed decimals, padded whole numbers, the UTC date,
// intercepts and the correction of the estimated position.
#include "formatters.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

#include <cstdint>
#include <limits>
#include <vector>

using namespace skyreckon::screens;

namespace {

// The tests compare formatted text, so NaN being unequal to itself does not disturb the check.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TabFormatters, SignedFixed) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // The sign follows the value before rounding: -0.0004 rounds to zero at three decimals yet
    // keeps its minus, while 0.0004 and zero itself take a plus.
    const std::vector<Case> cases = {
        {1.2346, 3, "+1.235"},  {0.0, 3, "+0.000"},
        {-0.0004, 3, "-0.000"},  // no plus on a negative
        {-23.44, 3, "-23.440"}, {0.0004, 3, "+0.000"},
        {kNaN, 3, "NaN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skyreckon::screens::formatSignedFixed(c.value, c.decimals),
                  QString::fromUtf8(c.text))
            << c.value;
}

TEST(TabFormatters, PaddedWhole) {
    struct Case {
        double value;
        const char* text;
    };
    // Rounding comes before padding, so 95.4 becomes 95 and then "095". A half goes up (4.5 gives
    // 5, not the even 4), and 359.6 stays "360" instead of wrapping to "000".
    const std::vector<Case> cases = {
        {95.4, "095"}, {359.6, "360"}, {4.5, "005"}, {0.0, "000"}, {118.0, "118"}, {264.49, "264"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skyreckon::screens::formatPaddedWhole(c.value, 3), QString::fromUtf8(c.text));
}

TEST(TabFormatters, UtcDate) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // The pair 1774051199 and 1774051200 straddles midnight UTC. For -1 the day must be rounded
    // down, since division truncating toward zero would give 1970-01-01.
    const std::vector<Case> cases = {
        {0, "1970-01-01"},          {1774033200, "2026-03-20"},  // 19:00:00 UTC
        {1774051199, "2026-03-20"},                              // 23:59:59
        {1774051200, "2026-03-21"}, {-1, "1969-12-31"},         {951782400, "2000-02-29"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(skyreckon::screens::formatUtcDate(c.seconds), QString::fromUtf8(c.text));
}

TEST(TabFormatters, InterceptAndCorrection) {
    // The word carries the sign, so the figure is a magnitude; zero counts as toward.
    EXPECT_EQ(skyreckon::screens::formatIntercept(-4.24), QStringLiteral("4.2 NM away"));
    EXPECT_EQ(skyreckon::screens::formatIntercept(0.0), QStringLiteral("0.0 NM toward"));
    EXPECT_EQ(skyreckon::screens::formatIntercept(16.05), QStringLiteral("16.1 NM toward"));
    EXPECT_EQ(skyreckon::screens::formatIntercept(-3.44), QStringLiteral("3.4 NM away"));
    EXPECT_EQ(skyreckon::screens::formatPositionCorrection(12.0, 12.3),
              QStringLiteral("N 12.0 NM, E 12.3 NM"));
    // As with the signed decimals, the letter is chosen before rounding: -0.04 shows as 0.0 but
    // remains S.
    EXPECT_EQ(skyreckon::screens::formatPositionCorrection(-0.04, -7.26),
              QStringLiteral("S 0.0 NM, W 7.3 NM"));
}

}  // namespace
