// The manual UTC date and time with fuzzed date, hour, minute and second texts: readManualUtc,
// the reading of the texts, against a plain reference of its rules (the date must be three
// parts between "-", every part a whole number, month 1 to 12, day 1 to 31, hour at most 23,
// minute and second at most 59, no lower bound on the time parts, an empty second is 0, and
// every part within the core's 32-bit fields); and manualUtcSeconds, the instant the model
// makes of them through the core, against a reference worked in 128-bit integers (days beyond
// the month's end and negative time parts roll over; results beyond the years the core's fields
// can carry are refused).
#include "fuzz_model.h"
#include "fuzz_texts.h"
#include "model/input_reading.h"
#include "model/utc_calendar.h"

#include <QtCore/qregularexpression.h>

#include <cerrno>
#include <cstdlib>
#include <limits>

using namespace skyreckon::model;

namespace {

using i128 = __int128;

i128 floorDiv(i128 a, i128 b) {
    const i128 q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

// Days from 1970-01-01 to the first of a month (proleptic Gregorian).
i128 daysToFirstOfMonth(i128 year, int month) {
    static const int before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const auto leapDaysBefore = [](i128 y) {  // leap days in years [1, y)
        const i128 p = y - 1;
        return floorDiv(p, 4) - floorDiv(p, 100) + floorDiv(p, 400);
    };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const i128 daysBeforeYear = 365 * (year - 1970) + leapDaysBefore(year) - leapDaysBefore(1970);
    return daysBeforeYear + before[month - 1] + (leap && month > 2 ? 1 : 0);
}

// A part as a plain reference reads it: after trimming white space, an optional sign and
// decimal digits only, read by strtoll; absent for anything else and beyond the 32-bit range.
std::optional<std::int32_t> whole32(const QString& text) {
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch()) return std::nullopt;
    errno = 0;
    const long long value = std::strtoll(trimmed.toLatin1().constData(), nullptr, 10);
    if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

// The parts as the rules read them, or absent.
std::optional<ManualUtcParts> expectedParts(const QString& date, const QString& hour,
                                            const QString& minute, const QString& second) {
    static const QRegularExpression threeParts(QStringLiteral("^([^-]*)-([^-]*)-([^-]*)$"));
    // A year before 1: one minus in front of the whole date, followed by the year's digits.
    QString ymdText = date.trimmed();
    const bool yearBeforeOne = ymdText.startsWith(QLatin1Char('-'));
    if (yearBeforeOne) ymdText.remove(0, 1);
    const QRegularExpressionMatch ymd = threeParts.match(ymdText);
    if (!ymd.hasMatch()) return std::nullopt;
    if (yearBeforeOne && !(ymd.captured(1).size() > 0 && ymd.captured(1).at(0).isDigit()))
        return std::nullopt;
    const auto y = whole32(yearBeforeOne ? QLatin1Char('-') + ymd.captured(1) : ymd.captured(1));
    const auto mo = whole32(ymd.captured(2));
    const auto d = whole32(ymd.captured(3));
    const auto h = whole32(hour);
    const auto mi = whole32(minute);
    const auto s = second.trimmed().isEmpty() ? std::optional<std::int32_t>(0) : whole32(second);
    if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
    if (*mo < 1 || *mo > 12 || *d < 1 || *d > 31 || *h > 23 || *mi > 59 || *s > 59)
        return std::nullopt;
    return ManualUtcParts{*y, *mo, *d, *h, *mi, *s};
}

std::optional<i128> expectedSeconds(const ManualUtcParts& p) {
    const i128 t = (daysToFirstOfMonth(p.year, p.month) + p.day - 1) * 86400 + i128(p.hour) * 3600 +
                   i128(p.minute) * 60 + p.second;
    if (t < skyreckon::model::utc::kMinTime || t > skyreckon::model::utc::kMaxTime)
        return std::nullopt;
    return t;
}

// A date text: any text, or three fuzzed parts joined by "-", or a plausible date.
QString anyDate(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return fuzz::anyText(in, 24);
        case 1:
            return fuzz::anyText(in, 12) + QLatin1Char('-') + fuzz::anyText(in, 4) +
                   QLatin1Char('-') + fuzz::anyText(in, 4);
        default:
            return QStringLiteral("%1-%2-%3")
                .arg(fuzz::anyInt64(in, -3000, 12000))
                .arg(in.ConsumeIntegralInRange<int>(0, 13))
                .arg(in.ConsumeIntegralInRange<int>(0, 32));
    }
}

// A time part: any text, a number, or a number at the edge of an hour's, a minute's or a
// second's range (random numbers seldom land there).
QString anyTimePart(FuzzedDataProvider& in) {
    static const int edges[] = {-1, 0, 1, 22, 23, 24, 58, 59, 60};
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            return fuzz::anyText(in, 12);
        case 1:
            return QString::number(fuzz::anyInt64(in, -100, 100));
        default:
            return QString::number(edges[in.ConsumeIntegralInRange<std::size_t>(0, 8)]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ObservationModel* model = [] {
        auto* m = new ObservationModel;
        m->setCoreBinding(&fuzz::realCore());
        m->setPreferenceStore(
            std::make_unique<PreferenceStore>(fuzz::storeFolder() + QStringLiteral("/s.ini")));
        return m;
    }();

    FuzzedDataProvider in(data, size);
    model->setDateText(anyDate(in));
    model->setHourText(anyTimePart(in));
    model->setMinuteText(anyTimePart(in));
    model->setSecondText(anyTimePart(in));

    const std::string texts =
        fuzz::printable(model->dateText()) + ' ' + fuzz::printable(model->hourText()) + ':' +
        fuzz::printable(model->minuteText()) + ':' + fuzz::printable(model->secondText());
    const std::optional<ManualUtcParts> parts = readManualUtc(
        model->dateText(), model->hourText(), model->minuteText(), model->secondText());
    const std::optional<ManualUtcParts> expectedRead = expectedParts(
        model->dateText(), model->hourText(), model->minuteText(), model->secondText());
    FUZZ_CHECK(parts == expectedRead, "%s read as %s", texts.c_str(),
               parts ? "a date and time" : "no date and time");

    const std::optional<std::int64_t> t = model->manualUtcSeconds();
    const std::optional<i128> expected = parts ? expectedSeconds(*parts) : std::nullopt;
    FUZZ_CHECK(t.has_value() == expected.has_value(), "%s gives %s", texts.c_str(),
               t ? "a time" : "no time");
    if (t)
        FUZZ_CHECK(i128(*t) == *expected, "%s gives %lld, expected %lld", texts.c_str(),
                   (long long)*t, (long long)*expected);
    return 0;
}
