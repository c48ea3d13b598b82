// sightTime, the time of one sight from its hour, minute and second texts and the time of the
// last Compute, against a reference worked in 128-bit integers: the entered time of day on the
// day of the Compute, moved by whole days until it lies within 12 hours of the Compute (first
// back while more than 12 hours later, then forward while more than 12 hours earlier). Times of
// a Compute span every instant whose year fits the core's 32-bit calendar.
#include "fuzz_texts.h"
#include "model/input_reading.h"
#include "model/utc_calendar.h"

#include <algorithm>

using namespace skyreckon::model;

namespace {

using i128 = __int128;

i128 floorDiv(i128 a, i128 b) {
    const i128 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

i128 ceilDiv(i128 a, i128 b)  // b > 0
{
    return -floorDiv(-a, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const QString hour = fuzz::anyText(in, 24);
    const QString minute = fuzz::anyText(in, 24);
    const QString second = fuzz::anyText(in, 24);
    std::int64_t computeTime =
        fuzz::anyInt64(in, 1767225600 - 400LL * 86400 * 365, 1767225600 + 400LL * 86400 * 365);
    computeTime =
        std::clamp(computeTime, skyreckon::model::utc::kMinTime, skyreckon::model::utc::kMaxTime);

    const std::int64_t t = sightTime(hour, minute, second, computeTime);

    const i128 h = parseWhole(hour).value_or(0);
    const i128 m = parseWhole(minute).value_or(0);
    const i128 s = parseWhole(second).value_or(0);
    const i128 base = floorDiv(computeTime, 86400) * 86400;
    i128 difference = base + 3600 * h + 60 * m + s - computeTime;
    if (difference > 43200) difference -= ceilDiv(difference - 43200, 86400) * 86400;
    if (difference < -43200) difference += ceilDiv(-43200 - difference, 86400) * 86400;
    const i128 expected = computeTime + difference;
    FUZZ_CHECK(i128(t) == expected, "%s:%s:%s at %lld gives %lld, expected %lld",
               fuzz::printable(hour).c_str(), fuzz::printable(minute).c_str(),
               fuzz::printable(second).c_str(), (long long)computeTime, (long long)t,
               (long long)expected);
    return 0;
}
