#include "model/input_reading.h"

#include "model/utc_calendar.h"

#include <QtCore/qstringlist.h>

#include <charconv>
#include <limits>

namespace skyreckon::model {

std::optional<double> parseDecimal(const QString& input) {
    QString text = input.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype bodyStart = i;
    qsizetype intDigits = 0, fracDigits = 0, points = 0;
    bool significantIntegerDigit = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            if (points == 0) {
                ++intDigits;
                significantIntegerDigit |= c != QLatin1Char('0');
            } else {
                ++fracDigits;
            }
        } else if (c == QLatin1Char('.') && points == 0) {
            ++points;
        } else {
            return std::nullopt;  // a second point, a sign inside, any other character
        }
    }
    if (intDigits + fracDigits == 0) return std::nullopt;  // empty, lone sign, lone point

    const QByteArray body = text.mid(bodyStart).toLatin1();
    double value = 0;
    const auto [end, error] = std::from_chars(body.constData(), body.constData() + body.size(),
                                              value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range)
        value = significantIntegerDigit ? std::numeric_limits<double>::infinity() : 0.0;
    else if (error != std::errc() || end != body.constData() + body.size())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int64_t> parseWhole(const QString& input) {
    const QString text = input.trimmed();
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == QLatin1Char('+') || text[0] == QLatin1Char('-'))) i = 1;
    if (i == text.size()) return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k) {
        if (text[k] < QLatin1Char('0') || text[k] > QLatin1Char('9')) return std::nullopt;
    }
    // from_chars takes a minus sign but no plus sign.
    const QByteArray digits = text.mid(text[0] == QLatin1Char('+') ? 1 : 0).toLatin1();
    std::int64_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.constData(), digits.constData() + digits.size(), value);
    if (error != std::errc() || end != digits.constData() + digits.size())
        return std::nullopt;  // outside the signed 64-bit range
    return value;
}

std::optional<ManualUtcParts> readManualUtc(const QString& dateText, const QString& hourText,
                                            const QString& minuteText, const QString& secondText) {
    QString date = dateText.trimmed();
    // A year before 1 is written with a minus in front of the whole date.
    const bool yearBeforeOne = date.startsWith(QLatin1Char('-'));
    if (yearBeforeOne) date.remove(0, 1);
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() != 3) return std::nullopt;
    if (yearBeforeOne && (parts[0].isEmpty() || !parts[0].at(0).isDigit())) return std::nullopt;
    auto year = parseWhole(parts[0]);
    if (year && yearBeforeOne) year = -*year;
    const auto month = parseWhole(parts[1]);
    const auto day = parseWhole(parts[2]);
    const auto hour = parseWhole(hourText);
    const auto minute = parseWhole(minuteText);
    const auto second =
        secondText.trimmed().isEmpty() ? std::optional<std::int64_t>(0) : parseWhole(secondText);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 59)
        return std::nullopt;
    // The core takes 32-bit date and time parts: a part beyond that range (a huge year, a
    // hugely negative hour) is refused like any other invalid date rather than narrowed.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    for (std::int64_t part : {*year, *hour, *minute, *second}) {
        if (part < lo || part > hi) return std::nullopt;
    }
    return ManualUtcParts{std::int32_t(*year), int(*month),           int(*day),
                          std::int32_t(*hour), std::int32_t(*minute), std::int32_t(*second)};
}

std::int64_t sightTime(const QString& hourText, const QString& minuteText,
                       const QString& secondText, std::int64_t computeTime) {
    const std::int64_t h = parseWhole(hourText).value_or(0);
    const std::int64_t m = parseWhole(minuteText).value_or(0);
    const std::int64_t s = parseWhole(secondText).value_or(0);

    // D = (base + 3600h + 60m + s) - computeTime, kept exact as 86400·q + r with 0 <= r < 86400:
    // whole days of each part are split off first, so no product can overflow however many
    // digits were typed.
    const std::int64_t base = utc::floorDiv(computeTime, 86400) * 86400;
    std::int64_t q = utc::floorDiv(h, 24) + utc::floorDiv(m, 1440) + utc::floorDiv(s, 86400);
    std::int64_t r = (base - computeTime) + 3600 * utc::floorMod(h, 24) +
                     60 * utc::floorMod(m, 1440) + utc::floorMod(s, 86400);
    q += utc::floorDiv(r, 86400);
    r = utc::floorMod(r, 86400);

    // Whole days are taken off or added until the instant lies within 12 hours of computeTime;
    // a difference of exactly 12 hours stays on the side it was approached from.
    std::int64_t difference;
    const bool above = q > 0 || (q == 0 && r > 43200);    // D > 12 h
    const bool below = q < -1 || (q == -1 && r < 43200);  // D < -12 h
    if (above)
        difference = r > 43200 ? r - 86400 : r;  // (-12 h, 12 h]
    else if (below)
        difference = r >= 43200 ? r - 86400 : r;  // [-12 h, 12 h)
    else
        difference = q * 86400 + r;  // already within [-12 h, 12 h]
    return computeTime + difference;
}

std::optional<double> sightAltitude(const QString& degreesText, const QString& minutesText) {
    const auto degrees = parseDecimal(degreesText);
    if (!degrees) return std::nullopt;
    const double minutes = parseDecimal(minutesText).value_or(0.0);
    if (*degrees == 0.0 && minutes == 0.0) return std::nullopt;
    return *degrees + minutes / 60.0;
}

std::optional<double> readEastWest(const QString& text) {
    QString t = text.trimmed().toUpper();
    if (t.isEmpty()) return 0.0;
    double sign = 1.0;
    if (t.endsWith(u'E') || t.endsWith(u'W')) {
        sign = t.endsWith(u'W') ? -1.0 : 1.0;
        t.chop(1);
        t = t.trimmed();
        if (t.startsWith(u'-') || t.startsWith(u'+')) return std::nullopt;  // one way of saying
    }
    const std::optional<double> value = parseDecimal(t);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > 180.0) return std::nullopt;
    return sign * *value;
}

QString twoDigits(std::int64_t value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString dateText(std::int64_t year, int month, int day) {
    // The magnitude as unsigned, so that the lowest 64-bit year has one too.
    const std::uint64_t magnitude =
        year < 0 ? std::uint64_t(0) - std::uint64_t(year) : std::uint64_t(year);
    return (year < 0 ? QStringLiteral("-") : QString()) +
           QString::number(magnitude).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
           twoDigits(month) + QLatin1Char('-') + twoDigits(day);
}

}  // namespace skyreckon::model
