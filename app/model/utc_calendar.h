// UTC calendar arithmetic on Unix seconds (proleptic Gregorian calendar, no leap seconds), exact
// over the whole signed 64-bit range of days used here.
#pragma once

#include <cstdint>
#include <limits>

namespace skyreckon::model::utc {

// Floor division and the matching non-negative remainder.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    const std::int64_t r = a % b;  // no product, so no overflow at the ends of the range
    return (r != 0 && ((r < 0) != (b < 0))) ? r + b : r;
}

struct CivilTime {
    std::int64_t year = 1970;
    int month = 1;   // 1 to 12
    int day = 1;     // 1 to 31
    int hour = 0;    // 0 to 23
    int minute = 0;  // 0 to 59
    int second = 0;  // 0 to 59
};

// Days since 1970-01-01 of a civil date.
constexpr std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    const std::int64_t y = year - (month <= 2 ? 1 : 0);
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The UTC civil date and time of Unix seconds t.
constexpr CivilTime civilFromUnix(std::int64_t t) {
    const std::int64_t days = floorDiv(t, 86400);
    const std::int64_t secondOfDay = floorMod(t, 86400);  // days * 86400 overflows at the lowest t
    const std::int64_t z = days + 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    CivilTime c;
    c.day = int(doy - (153 * mp + 2) / 5 + 1);
    c.month = int(mp < 10 ? mp + 3 : mp - 9);
    c.year = yoe + era * 400 + (c.month <= 2 ? 1 : 0);
    c.hour = int(secondOfDay / 3600);
    c.minute = int(secondOfDay / 60 % 60);
    c.second = int(secondOfDay % 60);
    return c;
}

// The instants whose UTC year fits a signed 32-bit integer: the range the core's calendar
// arguments can carry.
constexpr std::int64_t kMinTime =
    daysFromCivil(std::numeric_limits<std::int32_t>::min(), 1, 1) * 86400;
constexpr std::int64_t kMaxTime =
    daysFromCivil(std::numeric_limits<std::int32_t>::max(), 12, 31) * 86400 + 86399;

static_assert(daysFromCivil(1970, 1, 1) == 0);
static_assert(daysFromCivil(2000, 3, 1) == 11017);
static_assert(civilFromUnix(-1).year == 1969 && civilFromUnix(-1).second == 59);
static_assert(floorMod(std::numeric_limits<std::int64_t>::min(), 24) == 16);
static_assert(floorDiv(-1, 86400) == -1 && floorMod(-1, 86400) == 86399);
// The ends of the 64-bit range (a device clock set there): no overflow on the way.
static_assert(civilFromUnix(std::numeric_limits<std::int64_t>::min()).hour == 8 &&
              civilFromUnix(std::numeric_limits<std::int64_t>::min()).minute == 29 &&
              civilFromUnix(std::numeric_limits<std::int64_t>::min()).second == 52);
static_assert(civilFromUnix(std::numeric_limits<std::int64_t>::max()).hour == 15 &&
              civilFromUnix(std::numeric_limits<std::int64_t>::max()).second == 7);

}  // namespace skyreckon::model::utc
