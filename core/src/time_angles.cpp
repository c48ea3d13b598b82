// Time and angle conversions: Unix seconds <-> civil UTC date and time, degrees.minutes <->
// decimal degrees, and the day split and day of year that the almanac uses. All integer
// arithmetic is carried in 64 bits so that no input can overflow it.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core_internal.h"

namespace nocta {

namespace {

// Floor division and the matching non-negative remainder for a positive divisor.
constexpr int64_t floor_div(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b < 0) ? q - 1 : q;
}
constexpr int64_t floor_mod(int64_t a, int64_t b) {
    const int64_t r = a % b;
    return r < 0 ? r + b : r;
}

}  // namespace

// Civil date from Unix seconds: days since 1970 shifted to eras of 400 years that start on
// 0000-03-01, so that the leap day is the last day of each March-based year.
CivilTime civil_from_unix(int64_t t) {
    const int64_t days = floor_div(t, kSecondsPerDay);
    const int64_t s = floor_mod(t, kSecondsPerDay);  // 0 to 86399
    const int64_t z = days + kUnixEpochDayCount;
    const int64_t era = (z >= 0 ? z : z - (kDaysPerEra - 1)) / kDaysPerEra;
    const int64_t doe = z - kDaysPerEra * era;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / (kDaysPerEra - 1)) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t day = doy - (153 * mp + 2) / 5 + 1;
    const int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const int64_t year = yoe + kYearsPerEra * era + (month <= 2 ? 1 : 0);
    CivilTime c;
    // Years beyond the int32 range (|t| above about 6.7e16 s) wrap as two's complement.
    c.year = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(year)));
    c.month = static_cast<int32_t>(month);
    c.day = static_cast<int32_t>(day);
    c.hour = static_cast<int32_t>(s / kSecondsPerHour);
    c.minute = static_cast<int32_t>((s % kSecondsPerHour) / kSecondsPerMinute);
    c.second = static_cast<int32_t>(s % kSecondsPerMinute);
    return c;
}

// Day count 146097·era + day of era for a civil date (March-based years, no validation).
int64_t civil_day_count(int64_t year, int64_t month, int64_t day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - (kYearsPerEra - 1)) / kYearsPerEra;
    const int64_t yoe = y - kYearsPerEra * era;
    const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t doe = 365 * yoe + yoe / 4 - yoe / 100 + doy;
    return kDaysPerEra * era + doe;
}

// Unix seconds from civil UTC fields; out-of-range fields roll over by the arithmetic (day 0 is
// the last day of the previous month, hour 24 is midnight of the next day). With int32 fields
// every intermediate stays far inside the int64 range.
int64_t unix_from_civil(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                        int32_t second) {
    return kSecondsPerDay * (civil_day_count(year, month, day) - kUnixEpochDayCount) +
           kSecondsPerHour * hour + kSecondsPerMinute * minute + second;
}

// dd.mm to decimal degrees: the fraction × 100 is minutes, the sign belongs to the whole angle.
double ddmm_to_deg(double x) {
    const double sign = x < 0 ? -1.0 : 1.0;
    const double a = std::fabs(x);
    const double w = std::floor(a);
    return ((a - w) / kDdmmPerDeg + w) * sign;
}

// Decimal degrees to dd.mm.
double deg_to_ddmm(double x) {
    const double sign = x < 0 ? -1.0 : 1.0;
    const double a = std::fabs(x);
    const double w = std::floor(a);
    return ((a - w) * kDdmmPerDeg + w) * sign;
}

// Whole days since 1970 (floor of t / 86400 taken in double precision) and the fraction of the
// day. The remainder is formed in modular arithmetic: its true value is small, so it is exact
// and no product can overflow even at the ends of the int64 range.
DaySplit split_day(int64_t t) {
    constexpr double kDay = static_cast<double>(kSecondsPerDay);
    const int64_t days = static_cast<int64_t>(std::floor(static_cast<double>(t) / kDay));
    const uint64_t rem = static_cast<uint64_t>(t) -
                         static_cast<uint64_t>(days) * static_cast<uint64_t>(kSecondsPerDay);
    const int64_t s = static_cast<int64_t>(rem);
    return DaySplit{days, static_cast<double>(s) / kDay};
}

// Day of year of t: the day count of its civil date minus that of 31 December before it.
int32_t day_of_year(int64_t t) {
    const CivilTime c = civil_from_unix(t);
    return static_cast<int32_t>(civil_day_count(c.year, c.month, c.day) -
                                civil_day_count(int64_t{c.year} - 1, 12, 31));
}

// a − b in seconds as a double; where the integer difference would overflow, the difference of
// the two doubles is the nearest representable answer.
double seconds_between(int64_t a, int64_t b) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    if ((b > 0 && a < kMin + b) || (b < 0 && a > kMax + b)) {
        return static_cast<double>(a) - static_cast<double>(b);
    }
    return static_cast<double>(a - b);
}

}  // namespace nocta
