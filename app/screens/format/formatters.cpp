/*
 * Turns raw numbers into the exact text the screens show, in two layers. The free functions take
 * plain numbers and build on one another, so rounding, padding and the words for non-finite values
 * are decided in a few shared ones. The Format methods take QVariants from QML, unwrap them
 * through the present helpers and pass the result on; an absent argument ends there as an empty
 * string or false. Nothing is kept between calls except one compiled regular expression, so calls
 * may come in any order.
 */
#include "screens/format/formatters.h"

#include "binding/core_binding.h"
#include "model/input_reading.h"
#include "model/utc_calendar.h"

#include <QJSValue>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace skyreckon::screens {

namespace {

constexpr qint64 kSecondsPerDay = 86400;

// Pads but never cuts: 7 gives "07", while a value of three digits would stay three digits wide.
QString twoDigits(qint64 value) {
    return QString::number(value).rightJustified(2, QLatin1Char('0'));
}

// x modulo m, never negative.
double positiveModulo(double x, double m) {
    // std::fmod keeps the sign of x, so a negative remainder is lifted by one m: -1 modulo 60 is
    // first -1, then 59.
    const double r = std::fmod(x, m);
    return r < 0.0 ? r + m : r;
}

}  // namespace

QString formatTimeOfDay(qint64 unixSeconds) {
    // The % operator truncates toward zero, so a time before 1970 leaves a negative remainder; one
    // day is added to bring it into 0 to 86399. For -1 that gives 86399, shown as 23:59:59.
    qint64 second = unixSeconds % kSecondsPerDay;
    if (second < 0) second += kSecondsPerDay;
    return twoDigits(second / 3600) + QLatin1Char(':') + twoDigits(second / 60 % 60) +
           QLatin1Char(':') + twoDigits(second % 60);
}

QString formatUtcTime(qint64 unixSeconds) {
    return formatTimeOfDay(unixSeconds) + QStringLiteral(" UTC");
}

QString formatMinuteOfDay(double minutes) {
    if (!std::isfinite(minutes)) return QStringLiteral("NaN");
    // Worked in doubles so that no value can overflow an integer; the core gives 0 to 1440.
    const double m = std::round(minutes);
    // Hour and minute both come from the already rounded m, so 59.7 becomes 60 and reads 01:00,
    // never 00:60. The floor matters for negative values: -1 gives hour -1, wrapped to 23, and
    // minute 59.
    const double hour = positiveModulo(std::floor(m / 60.0), 24.0);
    const double minute = positiveModulo(m, 60.0);
    return twoDigits(static_cast<qint64>(hour)) + QLatin1Char(':') +
           twoDigits(static_cast<qint64>(minute));
}

QString formatHemisphereAngle(const QString& positiveLetter, const QString& negativeLetter,
                              double degrees) {
    if (!std::isfinite(degrees)) return QStringLiteral("NaN");
    // The sign is carried by the letter alone, and the figures are worked from the magnitude. Zero
    // takes the positive letter.
    const QString& letter = degrees >= 0.0 ? positiveLetter : negativeLetter;
    const double magnitude = std::fabs(degrees);
    double whole = std::floor(magnitude);
    double minutes = (magnitude - whole) * 60.0;
    // From 59.95 on, one decimal would round to "60.0", so the carry must come before the text is
    // made: 12.9995 has 59.97 minutes and is shown as 13°00.0′.
    if (minutes >= 59.95) {
        whole += 1.0;
        minutes = 0.0;
    }
    // The degrees stay a double formatted with no decimals, so no integer conversion can overflow.
    // The minutes are padded to four characters, point included, so 5.3 reads "05.3".
    return letter + QLatin1Char(' ') + QString::number(whole, 'f', 0) + QChar(0x00B0) +
           QString::number(minutes, 'f', 1).rightJustified(4, QLatin1Char('0')) + QChar(0x2032);
}

QString formatFixed(double value, int decimals) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // A negative count of decimals is taken as 0.
    return QString::number(value, 'f', decimals < 0 ? 0 : decimals);
}

QString formatSignedFixed(double value, int decimals) {
    const QString text = formatFixed(value, decimals);
    // NaN fails the comparison and so gets no plus sign, while positive infinity becomes
    // "+Infinity".
    return value >= 0.0 ? QLatin1Char('+') + text : text;
}

QString formatPaddedWhole(double value, int digits) {
    // Non-finite values go out as words before the padding, so zeros are never put in front of
    // "NaN".
    if (!std::isfinite(value)) return formatFixed(value, 0);
    return QString::number(std::round(value), 'f', 0).rightJustified(digits, QLatin1Char('0'));
}

QString formatUtcDate(qint64 unixSeconds) {
    const skyreckon::model::utc::CivilTime civil =
        skyreckon::model::utc::civilFromUnix(unixSeconds);
    return skyreckon::model::dateText(civil.year, civil.month, civil.day);
}

QString formatIntercept(double interceptNm) {
    return formatFixed(std::fabs(interceptNm), 1) + QStringLiteral(" NM ") +
           (interceptNm >= 0.0 ? QStringLiteral("toward") : QStringLiteral("away"));
}

bool isInterceptDoubtful(double interceptNm) {
    if (std::isnan(interceptNm)) return false;
    // Infinity is settled here because the test below reads the shown digits back as a number.
    if (std::isinf(interceptNm)) return true;
    // The value as the chip shows it, to 0.1 NM: "60.0 NM" is never marked, "60.1 NM" always.
    return formatFixed(std::fabs(interceptNm), 1).toDouble() > kDoubtfulInterceptNm;
}

QString formatPositionCorrection(double northNm, double eastNm) {
    // Each axis picks its letter on its own, so -12.04 and 3 give "S 12.0 NM, E 3.0 NM".
    return (northNm >= 0.0 ? QStringLiteral("N ") : QStringLiteral("S ")) +
           formatFixed(std::fabs(northNm), 1) + QStringLiteral(" NM, ") +
           (eastNm >= 0.0 ? QStringLiteral("E ") : QStringLiteral("W ")) +
           formatFixed(std::fabs(eastNm), 1) + QStringLiteral(" NM");
}

QString formatResidual(double residualNm) {
    return QStringLiteral("Residual ") + formatSignedFixed(residualNm, 1) + QStringLiteral(" NM");
}

QString formatSpread(double semiMajorNm, double majorAxisDeg) {
    // The axis is a line: its direction is read in [0, 180) and shown with its opposite, and a
    // direction that rounds to 180 is shown as 000.
    double axis = positiveModulo(majorAxisDeg, 180.0);
    // Tested on the rounded value, since the padding rounds later: 179.6 lies inside the range but
    // would show as 180. Set to 0, the line reads 000°–180°.
    if (std::isfinite(axis) && std::round(axis) >= 180.0) axis = 0.0;
    return formatFixed(semiMajorNm, 1) + QStringLiteral(" NM along ") + formatPaddedWhole(axis, 3) +
           QChar(0x00B0) + QChar(0x2013) + formatPaddedWhole(axis + 180.0, 3) + QChar(0x00B0) +
           QStringLiteral(" (95 %)");
}

QString formatSunEvent(std::optional<double> minuteOfDay, std::optional<double> azimuthDeg) {
    if (!minuteOfDay) return QStringLiteral("none");
    // A time without an azimuth still gives a line: the missing azimuth becomes NaN and shows as
    // "NaN°".
    return formatMinuteOfDay(*minuteOfDay) + QStringLiteral(" UTC   azimuth ") +
           formatPaddedWhole(azimuthDeg.value_or(std::numeric_limits<double>::quiet_NaN()), 3) +
           QChar(0x00B0);
}

// The text is taken by value, so the replacements below change a local copy and leave the caller's
// string alone.
QString formatSpoken(QString text) {
    text.replace(QChar(0x00B0), QStringLiteral(" degrees "))
        .replace(QChar(0x2032), QStringLiteral(" minutes "))
        .replace(QChar(0x2033), QStringLiteral(" seconds "));
    // Static, so the pattern is compiled once. It takes in the spaces around the dot, including
    // the one left after " degrees ", so the signs must be replaced first; otherwise a space would
    // stand before the comma.
    static const QRegularExpression middleDot(QStringLiteral("\\s*\u00B7\\s*"));
    text.replace(middleDot, QStringLiteral(", "));
    return text.simplified();
}

QString formatSunPlotting(double azimuthDeg, double interceptNm) {
    // The azimuth is rounded to whole degrees but not padded here: 95.4 reads "95°".
    return QStringLiteral("To plot: from the estimated position (DR) draw azimuth ") +
           formatFixed(azimuthDeg, 0) + QStringLiteral("°, mark ") +
           formatFixed(std::fabs(interceptNm), 1) + QStringLiteral(" NM ") +
           (interceptNm >= 0.0 ? QStringLiteral("toward") : QStringLiteral("away from")) +
           QStringLiteral(
               " the Sun along it and draw the position line at right angles through that point.");
}

// Compares code points instead of asking Unicode for digits, so digits of other scripts are
// refused.
bool isNumberCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || u == u'.' || u == u',' || u == u'-' || u == u'+';
}

// Filters character by character and does not check that the rest forms a number: "1 2a.5" gives
// "12.5", and "1-2" stays as it is.
QString filterNumberText(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (isNumberCharacter(c)) kept.append(c);
    }
    return kept;
}

// ---------------------------------------------------------------------------------------------
// The QML singleton

namespace {

// The value QML handed over, or nothing for undefined and null.
std::optional<QVariant> present(const QVariant& value) {
    QVariant v = value;
    // A value from QML can arrive wrapped in a QJSValue. It must be unwrapped before the test
    // below, because the wrapper itself is a valid QVariant even when it holds undefined or null.
    if (v.metaType() == QMetaType::fromType<QJSValue>()) v = v.value<QJSValue>().toVariant();
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v;
}

// Absent and NaN stay apart: NaN is a present number and reaches the formatters, which write it as
// "NaN".
std::optional<double> presentNumber(const QVariant& value) {
    const std::optional<QVariant> v = present(value);
    if (!v) return std::nullopt;
    return v->toDouble();
}

// Whole seconds: integers as they are, numbers (QML hands every number over as one) truncated;
// nothing for a number that no 64-bit count of seconds can hold.
std::optional<qint64> presentSeconds(const QVariant& value) {
    const std::optional<QVariant> v = present(value);
    if (!v) return std::nullopt;
    // Integer types skip the double, which cannot hold every 64-bit integer exactly.
    if (v->metaType() != QMetaType::fromType<double>() &&
        v->metaType() != QMetaType::fromType<float>())
        return v->toLongLong();
    const double seconds = std::trunc(v->toDouble());
    // Written as a negated "less than" so that NaN is refused too. The limit lies just below 2^63,
    // about 9.22e18, since converting a double beyond the range of qint64 is undefined behaviour.
    if (!(std::fabs(seconds) < 9.2e18)) return std::nullopt;
    return static_cast<qint64>(seconds);
}

}  // namespace

QString Format::utcTime(const QVariant& unixSeconds) const {
    const std::optional<qint64> t = presentSeconds(unixSeconds);
    return t ? formatUtcTime(*t) : QString();
}

QString Format::utcDate(const QVariant& unixSeconds) const {
    const std::optional<qint64> t = presentSeconds(unixSeconds);
    return t ? formatUtcDate(*t) : QString();
}

QString Format::minuteOfDay(const QVariant& minutes, const QString& pattern) const {
    const std::optional<double> m = presentNumber(minutes);
    return m ? pattern.arg(formatMinuteOfDay(*m)) : QString();
}

QString Format::hemisphereAngle(const QString& positiveLetter, const QString& negativeLetter,
                                const QVariant& degrees) const {
    const std::optional<double> d = presentNumber(degrees);
    return d ? formatHemisphereAngle(positiveLetter, negativeLetter, *d) : QString();
}

QString Format::fixed(const QVariant& value, int decimals, const QString& pattern) const {
    const std::optional<double> v = presentNumber(value);
    return v ? pattern.arg(formatFixed(*v, decimals)) : QString();
}

QString Format::signedFixed(const QVariant& value, int decimals, const QString& pattern) const {
    const std::optional<double> v = presentNumber(value);
    return v ? pattern.arg(formatSignedFixed(*v, decimals)) : QString();
}

QString Format::intercept(const QVariant& interceptNm, const QString& pattern) const {
    const std::optional<double> v = presentNumber(interceptNm);
    return v ? pattern.arg(formatIntercept(*v)) : QString();
}

bool Format::interceptDoubtful(const QVariant& interceptNm) const {
    const std::optional<double> v = presentNumber(interceptNm);
    // An absent intercept gives false before the optional is read.
    return v && isInterceptDoubtful(*v);
}

QString Format::positionCorrection(const QVariant& northNm, const QVariant& eastNm) const {
    const std::optional<double> north = presentNumber(northNm);
    const std::optional<double> east = presentNumber(eastNm);
    // Both parts are needed; with only one present the whole text stays blank.
    return north && east ? formatPositionCorrection(*north, *east) : QString();
}

QString Format::residual(const QVariant& residualNm) const {
    const std::optional<double> v = presentNumber(residualNm);
    return v ? formatResidual(*v) : QString();
}

QString Format::spread(const QVariant& semiMajorNm, const QVariant& majorAxisDeg) const {
    const std::optional<double> a = presentNumber(semiMajorNm);
    const std::optional<double> axis = presentNumber(majorAxisDeg);
    return a && axis ? formatSpread(*a, *axis) : QString();
}

QString Format::sunEvent(const QVariant& riseSet, bool rising) const {
    const std::optional<QVariant> v = present(riseSet);
    // An absent value or one of another type gives a blank, whereas a SunRiseSet without the event
    // asked for gives "none".
    if (!v || !v->canConvert<binding::SunRiseSet>()) return QString();
    const binding::SunRiseSet events = v->value<binding::SunRiseSet>();
    return rising ? formatSunEvent(events.riseMin(), events.riseAz())
                  : formatSunEvent(events.setMin(), events.setAz());
}

QString Format::sunPlotting(const QVariant& azimuthDeg, const QVariant& interceptNm) const {
    const std::optional<double> azimuth = presentNumber(azimuthDeg);
    const std::optional<double> intercept = presentNumber(interceptNm);
    return azimuth && intercept ? formatSunPlotting(*azimuth, *intercept) : QString();
}

}  // namespace skyreckon::screens
