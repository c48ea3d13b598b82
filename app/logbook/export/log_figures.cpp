/*
 * Formats single figures as text, with no state and no use of the system's locale. Angles are
 * rounded to tenths first and only then split, wrapped or given a sign in most functions here, so
 * that the printed parts agree with each other. Times are seconds since the 1970 epoch, formatted
 * in UTC whatever the computer's time zone.
 */
#include "logbook/export/log_figures.h"

#include <QtCore/qdatetime.h>

#include <cmath>

namespace skyreckon::logbook::figures {

namespace {

// Whole degrees and minutes to one decimal, carried so that 59.96' becomes the next degree.
struct DegMin {
    long long degrees;
    double minutes;
};

// Rounds once, in tenths of a minute, before dividing: 40.52° is 24312 tenths, giving 40° and
// 31.2'. Takes an absolute value; callers deal with the sign.
DegMin split(double absDegrees) {
    long long tenths = std::llround(absDegrees * 600.0);
    return {tenths / 600, double(tenths % 600) / 10.0};
}

// Pads to four characters, so 7 becomes "07.0".
QString minutesText(double minutes) {
    return QString::number(minutes, 'f', 1).rightJustified(4, QLatin1Char('0'));
}

}  // namespace

QString degreesMinutes(double degrees) {
    const DegMin dm = split(std::fabs(degrees));
    // The sign is written apart from the degrees because -0.2° has 0 whole degrees and would lose
    // it. An angle that rounds to nothing gets no minus.
    const QString sign =
        degrees < 0 && (dm.degrees != 0 || dm.minutes != 0) ? QStringLiteral("-") : QString();
    return sign + QString::number(dm.degrees) + QStringLiteral("°") + minutesText(dm.minutes) +
           QLatin1Char('\'');
}

// The sign shows only as the hemisphere; zero is written as north.
QString latitude(double degrees) {
    const DegMin dm = split(std::fabs(degrees));
    return QStringLiteral("%1°%2' %3")
        .arg(dm.degrees, 2, 10, QLatin1Char('0'))
        .arg(minutesText(dm.minutes), degrees < 0 ? QStringLiteral("S") : QStringLiteral("N"));
}

QString longitude(double degrees) {
    const DegMin dm = split(std::fabs(degrees));
    return QStringLiteral("%1°%2' %3")
        .arg(dm.degrees, 3, 10, QLatin1Char('0'))
        .arg(minutesText(dm.minutes), degrees < 0 ? QStringLiteral("W") : QStringLiteral("E"));
}

QString signedMinutes(double arcmin) {
    // Rounded before the sign is chosen, so -0.04 gives "+0.0'" and not "-0.0'".
    const double rounded = std::round(arcmin * 10.0) / 10.0;
    return (rounded < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
           QString::number(std::fabs(rounded), 'f', 1) + QLatin1Char('\'');
}

QString arcMinutes(double arcmin) {
    return QString::number(std::fabs(arcmin), 'f', 1) + QLatin1Char('\'');
}

QString azimuth(double degrees) {
    double rounded = std::round(degrees * 10.0) / 10.0;
    // Rounding can reach a full circle: 359.97 becomes 360.0 and is written "000.0°".
    if (rounded >= 360.0) rounded -= 360.0;
    return QString::number(rounded, 'f', 1).rightJustified(5, QLatin1Char('0')) +
           QStringLiteral("°");
}

QString eastWest(double degrees) {
    const double rounded = std::round(degrees * 10.0) / 10.0;
    return QString::number(std::fabs(rounded), 'f', 1) +
           (rounded < 0 ? QStringLiteral("° W") : QStringLiteral("° E"));
}

QString compassHeading(double degrees) {
    double rounded = std::round(degrees * 10.0) / 10.0;
    if (rounded >= 360.0) rounded -= 360.0;
    // Tested after rounding, so 90.04 is written "090" and 92.5 "092.5".
    const bool whole = rounded == std::round(rounded);
    return QString::number(rounded, 'f', whole ? 0 : 1)
               .rightJustified(whole ? 3 : 5, QLatin1Char('0')) +
           QStringLiteral("° C");
}

QString nauticalMiles(double nm) {
    return QString::number(std::fabs(nm), 'f', 1) + QStringLiteral(" NM");
}

// An intercept of exactly zero counts as toward.
QString towardAway(double interceptNm) {
    return interceptNm < 0 ? QStringLiteral("Away") : QStringLiteral("Toward");
}

QString utcTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("HH:mm:ss"));
}

QString utcDateTime(std::int64_t seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" UTC");
}

QString dayMonthTime(std::int64_t seconds) {
    // The format's month names are English whatever the locale, like every other figure here.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
               .toString(QStringLiteral("d MMM yyyy HH:mm")) +
           QStringLiteral(" UTC");
}

QString isoTime(std::int64_t seconds) {
    // The quoted T and Z are copied literally; the Z holds because the time is in UTC.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

QString fixedDecimal(double value, int decimals) {
    return QString::number(value, 'f', decimals);
}

}  // namespace skyreckon::logbook::figures
