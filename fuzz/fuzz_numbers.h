// Typed values out of a fuzzer's bytes, for the harnesses of the core (no Qt, no exceptions).
//
// Numbers come in three flavours chosen by one selector byte: every bit pattern (so NaN, the
// infinities, subnormals and huge values all occur), a table of values at the edges that matter
// to the core (the poles, the date line, whole days, the int32 and int64 limits), and values in
// the range a navigator would actually enter. A failed check prints what failed and aborts, which
// libFuzzer reports as a crash together with the input that caused it.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#define FUZZ_CHECK(condition, ...)                                                         \
    do {                                                                                   \
        if (!(condition)) {                                                                \
            std::fprintf(stderr, "FUZZ_CHECK failed at %s:%d: %s\n  ", __FILE__, __LINE__, \
                         #condition);                                                      \
            std::fprintf(stderr, __VA_ARGS__);                                             \
            std::fprintf(stderr, "\n");                                                    \
            std::abort();                                                                  \
        }                                                                                  \
    } while (0)

namespace skyreckon::fuzz {

inline double edgeDouble(std::size_t k) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double table[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.5,
                            0.6,
                            0.59999999999999,
                            59.999,
                            60.0,
                            89.99999999,
                            90.0,
                            -90.0,
                            90.0000001,
                            179.9999,
                            180.0,
                            -180.0,
                            360.0,
                            -360.0,
                            720.0,
                            1e6,
                            1e15,
                            9007199254740993.0,
                            9.3e18,
                            -9.3e18,
                            1e300,
                            -1e300,
                            std::numeric_limits<double>::max(),
                            -std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(),
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::epsilon(),
                            inf,
                            -inf,
                            std::numeric_limits<double>::quiet_NaN(),
                            -std::numeric_limits<double>::quiet_NaN(),
                            -0.833,
                            -6.0,
                            -12.0,
                            15.0,
                            70.0,
                            23.44,
                            -23.44,
                            66.56,
                            1e-300};
    return table[k % std::size(table)];
}

inline std::int64_t edgeInt64(std::size_t k) {
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    const std::int64_t table[] = {0,
                                  1,
                                  -1,
                                  899,
                                  900,
                                  901,
                                  86399,
                                  86400,
                                  -86400,
                                  1767225600,
                                  1767225599,
                                  1798761599,
                                  951782400 /* 2000-02-29 */,
                                  4107456000 /* 2100-02-28 */,
                                  -62167219200 /* year 0 */,
                                  67767976233532799 /* last second of the int32 years */,
                                  -67768100567971200 /* first second of the int32 years */,
                                  std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min(),
                                  max64,
                                  min64,
                                  max64 - 1,
                                  min64 + 1,
                                  max64 - 899,
                                  min64 + 899,
                                  9007199254740993,
                                  -9007199254740993};
    return table[k % std::size(table)];
}

inline std::int32_t edgeInt32(std::size_t k) {
    const std::int32_t table[] = {0,
                                  1,
                                  -1,
                                  2,
                                  12,
                                  13,
                                  28,
                                  29,
                                  30,
                                  31,
                                  32,
                                  23,
                                  24,
                                  59,
                                  60,
                                  1970,
                                  2026,
                                  2100,
                                  1600,
                                  -1,
                                  -400,
                                  9999,
                                  1 << 30,
                                  std::numeric_limits<std::int32_t>::max(),
                                  std::numeric_limits<std::int32_t>::min()};
    return table[k % std::size(table)];
}

// A double: any bit pattern, an edge value, or a value in [low, high].
inline double anyDouble(FuzzedDataProvider& in, double low = -1000.0, double high = 1000.0) {
    switch (in.ConsumeIntegralInRange<int>(0, 3)) {
        case 0: {
            const std::uint64_t bits = in.ConsumeIntegral<std::uint64_t>();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        case 1:
            return edgeDouble(in.ConsumeIntegral<std::uint8_t>());
        default:
            return in.ConsumeFloatingPointInRange<double>(low, high);
    }
}

inline std::int64_t anyInt64(FuzzedDataProvider& in, std::int64_t low, std::int64_t high) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return in.ConsumeIntegral<std::int64_t>();
        case 1:
            return edgeInt64(in.ConsumeIntegral<std::uint8_t>());
        default:
            return in.ConsumeIntegralInRange<std::int64_t>(low, high);
    }
}

inline std::int32_t anyInt32(FuzzedDataProvider& in, std::int32_t low, std::int32_t high) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return in.ConsumeIntegral<std::int32_t>();
        case 1:
            return edgeInt32(in.ConsumeIntegral<std::uint8_t>());
        default:
            return in.ConsumeIntegralInRange<std::int32_t>(low, high);
    }
}

// Unix seconds: anywhere in the int64 range, or within a few centuries of the almanac's epoch.
inline std::int64_t anyTime(FuzzedDataProvider& in) {
    return anyInt64(in, -6000000000LL, 12000000000LL);
}

// Two doubles are the same result: equal, or both not a number.
inline bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

}  // namespace skyreckon::fuzz

// The harnesses, outside any namespace (libFuzzer calls them by their C names), call these as
// fuzz::...
namespace fuzz = skyreckon::fuzz;
