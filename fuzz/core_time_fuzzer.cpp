// The core's time and angle conversions, its record sizes and version text, and the fix
// reference time, with fuzzed integers and doubles. Beyond "no crash, no sanitizer report", each
// answer is checked against what it must satisfy: civil fields in range and round-tripping, a
// time of day that adds linearly, dd.mm conversions that are odd functions and invert each other,
// and a reference time on the next quarter hour.
#include "fuzz_numbers.h"
#include "nocta_core_ffi.h"

#include <cstring>

namespace {

constexpr std::int64_t kFirstInt32YearSecond = -67768100567971200;
constexpr std::int64_t kLastInt32YearSecond = 67767976233532799;

bool leapYear(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(std::int64_t year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

void checkRecordSizes(FuzzedDataProvider& in) {
    static const std::int32_t expected[] = {32, 56, 1888, 48, 24, 88, 40, 48, 104, 24};
    const std::int32_t type = fuzz::anyInt32(in, -3, 12);
    const std::int32_t size = nocta_struct_size(type);
    if (type >= 0 && type <= 9)
        FUZZ_CHECK(size == expected[type], "type %d size %d", type, size);
    else
        FUZZ_CHECK(size == NOCTA_E_INPUT, "type %d size %d", type, size);

    static const char* const first = nocta_version();
    FUZZ_CHECK(nocta_version() == first && std::strcmp(first, "3.0.1-core") == 0, "version");
}

void checkCivilFromUnix(FuzzedDataProvider& in) {
    const std::int64_t t = fuzz::anyTime(in);
    std::int32_t y = -7, mo = -7, d = -7, h = -7, mi = -7, s = -7;
    nocta_civil_from_unix(t, &y, &mo, &d, &h, &mi, &s);
    // Beyond the int32 years the year wraps, so its leap rule says nothing about 29 February.
    const bool yearFits = t >= kFirstInt32YearSecond && t <= kLastInt32YearSecond;
    const int monthLength =
        mo == 2 && !yearFits ? 29 : daysInMonth(y, mo >= 1 && mo <= 12 ? mo : 1);
    FUZZ_CHECK(mo >= 1 && mo <= 12 && d >= 1 && d <= monthLength && h >= 0 && h <= 23 && mi >= 0 &&
                   mi <= 59 && s >= 0 && s <= 59,
               "t=%lld gives %d-%d-%d %d:%d:%d", (long long)t, y, mo, d, h, mi, s);
    if (yearFits) {
        const std::int64_t back = nocta_unix_from_civil(y, mo, d, h, mi, s);
        FUZZ_CHECK(back == t, "t=%lld round-trips to %lld", (long long)t, (long long)back);
    }
}

void checkUnixFromCivil(FuzzedDataProvider& in) {
    const std::int32_t y = fuzz::anyInt32(in, -5000, 5000);
    const std::int32_t mo = fuzz::anyInt32(in, -3, 15);
    const std::int32_t d = fuzz::anyInt32(in, -40, 40);
    const std::int32_t h = fuzz::anyInt32(in, -30, 30);
    const std::int32_t mi = fuzz::anyInt32(in, -70, 70);
    const std::int32_t s = fuzz::anyInt32(in, -70, 70);
    const std::int64_t t = nocta_unix_from_civil(y, mo, d, h, mi, s);

    // The time of day adds linearly to midnight, out-of-range parts included.
    const std::int64_t midnight = nocta_unix_from_civil(y, mo, d, 0, 0, 0);
    FUZZ_CHECK(t - midnight == 3600 * std::int64_t{h} + 60 * std::int64_t{mi} + s,
               "time of day of %d-%d-%d %d:%d:%d", y, mo, d, h, mi, s);
    // The next day is 86400 s later, also when the day rolls over into the next month.
    if (d < std::numeric_limits<std::int32_t>::max())
        FUZZ_CHECK(nocta_unix_from_civil(y, mo, d + 1, 0, 0, 0) - midnight == 86400,
                   "day after %d-%d-%d", y, mo, d);
    // A valid date and time round-trips through the civil conversion.
    if (mo >= 1 && mo <= 12 && d >= 1 && d <= daysInMonth(y, mo) && h >= 0 && h <= 23 && mi >= 0 &&
        mi <= 59 && s >= 0 && s <= 59) {
        std::int32_t y2, mo2, d2, h2, mi2, s2;
        nocta_civil_from_unix(t, &y2, &mo2, &d2, &h2, &mi2, &s2);
        FUZZ_CHECK(y2 == y && mo2 == mo && d2 == d && h2 == h && mi2 == mi && s2 == s,
                   "%d-%d-%d %d:%d:%d round-trips to %d-%d-%d %d:%d:%d", y, mo, d, h, mi, s, y2,
                   mo2, d2, h2, mi2, s2);
    }
}

void checkDegreesMinutes(FuzzedDataProvider& in) {
    const double x = fuzz::anyDouble(in, -400.0, 400.0);
    const double deg = nocta_ddmm_to_deg(x);
    const double ddmm = nocta_deg_to_ddmm(x);
    if (std::isnan(x)) {
        FUZZ_CHECK(std::isnan(deg) && std::isnan(ddmm), "NaN in, a number out");
        return;
    }
    // Odd functions: the sign belongs to the whole angle.
    if (x != 0.0 && std::isfinite(x)) {
        FUZZ_CHECK(fuzz::same(nocta_ddmm_to_deg(-x), -deg), "ddmm_to_deg(-%.17g)", x);
        FUZZ_CHECK(fuzz::same(nocta_deg_to_ddmm(-x), -ddmm), "deg_to_ddmm(-%.17g)", x);
    }
    // Whole degrees are unchanged; within the range a navigator types, the two conversions
    // invert each other (minutes below 60).
    const double whole = std::floor(std::fabs(x));
    if (std::isfinite(x) && std::fabs(x) == whole)
        FUZZ_CHECK(deg == x && ddmm == x, "whole degrees %.17g", x);
    if (std::fabs(x) < 1e6 && std::fabs(x) - whole < 0.5999) {
        const double back = nocta_deg_to_ddmm(deg);
        FUZZ_CHECK(std::fabs(back - x) <= 1e-9, "%.17g -> %.17g -> %.17g", x, deg, back);
    }
}

void checkFixReferenceTime(FuzzedDataProvider& in) {
    const std::int64_t t = fuzz::anyTime(in);
    const std::int64_t r = nocta_fix_reference_time(t);
    // Exact for every time a double holds exactly: strictly later, on a quarter hour.
    constexpr std::int64_t kExact = (std::int64_t{1} << 53) - 1800;
    if (t > -kExact && t < kExact) {
        FUZZ_CHECK(r > t && r % 900 == 0, "t=%lld gives %lld", (long long)t, (long long)r);
        // The next quarter hour, not a later one, for every time within some 270,000 years.
        if (t > -(std::int64_t{1} << 43) && t < (std::int64_t{1} << 43))
            FUZZ_CHECK(r - t <= 900, "t=%lld gives %lld", (long long)t, (long long)r);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    checkRecordSizes(in);
    checkCivilFromUnix(in);
    checkUnixFromCivil(in);
    checkDegreesMinutes(in);
    checkFixReferenceTime(in);
    return 0;
}
