// The almanac's angle format: degrees and minutes to 0.1′, with the rounding carried into the
// degree, and the hemisphere of a declination.
#include <gtest/gtest.h>

#include <limits>

#include "almanac/angle_format.h"

namespace skyreckon::almanac {
namespace {

struct AngleCase {
    double degrees;
    const char* text;
};

// The minutes are rounded before they are split from the degrees. 29.99917 is 1799.9502', which
// rounds to 1800.0' and so to 30 degrees, while 29.99916 is 1799.9496' and stays at 29 59.9.
// Results are also brought into 0 to 360, after rounding too: 359.9999 becomes 0.
TEST(AngleFormat, HourAngles) {
    const AngleCase cases[] = {
        {123.76, "123 45.6"},   {0.0, "  0 00.0"},    {5.07, "  5 04.2"},
        {359.9999, "  0 00.0"}, {359.99, "359 59.4"}, {29.99917, " 30 00.0"},
        {29.99916, " 29 59.9"}, {-0.5, "359 30.0"},   {360.25, "  0 15.0"},
    };
    for (const AngleCase& c : cases) EXPECT_EQ(formatHourAngle(c.degrees), c.text) << c.degrees;
}

// The letter follows the rounded value: -0.00001 rounds to zero and reads N, but -0.001 is 0.06'
// and reads S with 0.1.
TEST(AngleFormat, Declinations) {
    const AngleCase cases[] = {
        {-23.28833, "S23 17.3"}, {23.28833, "N23 17.3"}, {5.07, "N 5 04.2"},
        {-0.00001, "N 0 00.0"},  {-0.001, "S 0 00.1"},   {89.3811, "N89 22.9"},
        {-16.99999, "S17 00.0"},
    };
    for (const AngleCase& c : cases) EXPECT_EQ(formatDeclination(c.degrees), c.text) << c.degrees;
}

// A value that rounds to zero takes a plus, never "-0.0".
TEST(AngleFormat, MinutesAndTimes) {
    EXPECT_EQ(formatMinutes(12.34), "+12.3");
    EXPECT_EQ(formatMinutes(-0.44), "-0.4");
    EXPECT_EQ(formatMinutes(-0.04), "+0.0");
    EXPECT_EQ(formatHoursMinutes(11.9), "11:54");
    EXPECT_EQ(formatHoursMinutes(0.0), "00:00");
    EXPECT_EQ(formatHoursMinutes(std::numeric_limits<double>::quiet_NaN()), "--:--");
}

}  // namespace
}  // namespace skyreckon::almanac
