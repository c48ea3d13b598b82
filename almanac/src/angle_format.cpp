/*
 * Turns floating-point angles and times into text of a set layout for the pages. Each formatter
 * first rounds to a whole count of its smallest printed unit, tenths of a minute of arc or minutes
 * of time, and then splits that integer by division and remainder, so that a carry reaches the
 * larger unit.
 */
#include "almanac/angle_format.h"

#include <cmath>
#include <cstdio>

namespace skyreckon::almanac {

namespace {

// Whole tenths of a minute of arc, rounded once, so that 59.96′ carries into the next degree.
long long tenthsOfMinute(double degrees) {
    return std::llround(degrees * 600.0);
}

}  // namespace

std::string formatHourAngle(double degrees) {
    // The remainder is taken after rounding, so 359.9995° (215999.7 tenths, rounded to 216000)
    // prints as 0 00.0 and not as 360 00.0.
    long long tenths = tenthsOfMinute(degrees) % (360 * 600);
    if (tenths < 0) tenths += 360 * 600;
    char text[32];
    std::snprintf(text, sizeof text, "%3lld %02lld.%lld", tenths / 600, tenths % 600 / 10,
                  tenths % 10);
    return text;
}

std::string formatDeclination(double degrees) {
    const long long tenths = tenthsOfMinute(std::fabs(degrees));
    // A southern value that rounds to zero prints as N: -0.00005° is 0.03 tenths.
    const char hemisphere = (degrees < 0.0 && tenths != 0) ? 'S' : 'N';
    char text[32];
    std::snprintf(text, sizeof text, "%c%2lld %02lld.%lld", hemisphere, tenths / 600,
                  tenths % 600 / 10, tenths % 10);
    return text;
}

std::string formatMinutes(double arcminutes) {
    const long long tenths = std::llround(arcminutes * 10.0);
    char text[32];
    std::snprintf(text, sizeof text, "%c%lld.%lld", tenths < 0 ? '-' : '+', std::llabs(tenths) / 10,
                  std::llabs(tenths) % 10);
    return text;
}

std::string formatHoursMinutes(double hours) {
    // kNoPassage is NaN, for which llround has no defined result.
    if (!std::isfinite(hours)) return "--:--";
    const long long minutes = std::llround(hours * 60.0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld", minutes / 60, minutes % 60);
    return text;
}

}  // namespace skyreckon::almanac
