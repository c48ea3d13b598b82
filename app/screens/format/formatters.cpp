#include "formatters.h"

#include "utc_calendar.h"

#include <cmath>

namespace skyreckon::screens {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

QString twoDigits(qint64 value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// x modulo m, never negative.
double positiveModulo(double x, double m) {
    const double r = std::fmod(x, m);
    return r < 0.0 ? r + m : r;
}

}  // namespace

QString formatUtcTime(qint64 unixSeconds) {
    qint64 second = unixSeconds % kSecondsPerDay;
    if (second < 0) second += kSecondsPerDay;
    return twoDigits(second / 3600) + QLatin1Char(':') + twoDigits(second / 60 % 60) +
           QLatin1Char(':') + twoDigits(second % 60) + QStringLiteral(" UTC");
}

QString formatMinuteOfDay(double minutes) {
    if (!std::isfinite(minutes)) return QStringLiteral("NaN");
    // Worked in doubles so that no value can overflow an integer; the core gives 0 to 1440.
    const double m = std::round(minutes);
    const double hour = positiveModulo(std::floor(m / 60.0), 24.0);
    const double minute = positiveModulo(m, 60.0);
    return twoDigits(static_cast<qint64>(hour)) + QLatin1Char(':') +
           twoDigits(static_cast<qint64>(minute));
}

QString formatHemisphereAngle(const QString& positiveLetter, const QString& negativeLetter,
                              double degrees) {
    if (!std::isfinite(degrees)) return QStringLiteral("NaN");
    const QString& letter = degrees >= 0.0 ? positiveLetter : negativeLetter;
    const double magnitude = std::fabs(degrees);
    double whole = std::floor(magnitude);
    double minutes = (magnitude - whole) * 60.0;
    if (minutes >= 59.95) {
        whole += 1.0;
        minutes = 0.0;
    }
    return letter + QLatin1Char(' ') + QString::number(whole, 'f', 0) + QChar(0x00B0) +
           QString::number(minutes, 'f', 1).rightJustified(4, QLatin1Char('0')) + QChar(0x2032);
}

QString formatFixed(double value, int decimals) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

QString formatSignedFixed(double value, int decimals) {
    const QString text = formatFixed(value, decimals);
    return value >= 0.0 ? QLatin1Char('+') + text : text;
}

QString formatPaddedWhole(double value, int digits) {
    if (!std::isfinite(value)) return formatFixed(value, 0);
    return QString::number(std::round(value), 'f', 0).rightJustified(digits, QLatin1Char('0'));
}

QString formatUtcDate(qint64 unixSeconds) {
    const skyreckon::model::utc::CivilTime civil =
        skyreckon::model::utc::civilFromUnix(unixSeconds);
    return QString::number(civil.year).rightJustified(4, QLatin1Char('0')) + QLatin1Char('-') +
           twoDigits(civil.month) + QLatin1Char('-') + twoDigits(civil.day);
}

QString formatIntercept(double interceptNm) {
    return formatFixed(std::fabs(interceptNm), 1) + QStringLiteral(" NM ") +
           (interceptNm >= 0.0 ? QStringLiteral("toward") : QStringLiteral("away"));
}

QString formatPositionCorrection(double northNm, double eastNm) {
    return (northNm >= 0.0 ? QStringLiteral("N ") : QStringLiteral("S ")) +
           formatFixed(std::fabs(northNm), 1) + QStringLiteral(" NM, ") +
           (eastNm >= 0.0 ? QStringLiteral("E ") : QStringLiteral("W ")) +
           formatFixed(std::fabs(eastNm), 1) + QStringLiteral(" NM");
}

bool isNumberCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-' || u == u'+';
}

QString filterNumberText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isNumberCharacter(c)) kept.append(c);
    }
    return kept;
}

}  // namespace skyreckon::screens
