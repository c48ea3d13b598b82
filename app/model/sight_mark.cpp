#include "model/sight_mark.h"

#include "model/input_reading.h"

namespace skyreckon::model {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
}

TimeTexts timeTextsAt(std::int64_t unixSeconds) {
    std::int64_t secondOfDay = unixSeconds % kSecondsPerDay;
    if (secondOfDay < 0) secondOfDay += kSecondsPerDay;
    return {twoDigits(secondOfDay / 3600), twoDigits(secondOfDay / 60 % 60),
            twoDigits(secondOfDay % 60)};
}

QString markedTimeText(const TimeTexts& texts) {
    return texts[0] + QLatin1Char(':') + texts[1] + QLatin1Char(':') + texts[2];
}

}  // namespace skyreckon::model
