// Every number the screens show is formatted here: UTC times, minutes of the day, hemisphere
// angles, fixed decimals, intercepts and the sentences built from them. The free functions serve
// C++; the QML singleton `Format` serves the screens with the same functions.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace skyreckon::screens {

// Unix seconds to the UTC time of day, "hh:mm:ss UTC" (17:10:00 UTC).
QString formatUtcTime(qint64 unixSeconds);
// The same without the zone, "17:10:00" (where a label says UTC already).
QString formatTimeOfDay(qint64 unixSeconds);

// Minutes after 0 h UTC, rounded to the nearest whole minute, as "hh:mm" (406.8 gives 06:47; the
// hour wraps at 24, so 1439.6 gives 00:00). A value that is not finite gives "NaN".
QString formatMinuteOfDay(double minutes);

// An angle in degrees as a hemisphere letter, whole degrees and minutes with one decimal:
// 50.2 with N and S gives "N 50°12.0′", -1.8 with E and W gives "W 1°48.0′". Minutes that come to
// 59.95 or more carry into the degrees. A value that is not finite gives "NaN".
QString formatHemisphereAngle(const QString& positiveLetter, const QString& negativeLetter,
                              double degrees);

// A value with a fixed number of decimals, to the nearest; "NaN", "Infinity" or "-Infinity" for a
// value that is not finite.
QString formatFixed(double value, int decimals);

// A value with a fixed number of decimals and a "+" before it when it is 0 or more (a negative
// value carries its own minus): 1.2345 with 3 decimals gives "+1.235", -0.0004 gives "-0.000".
QString formatSignedFixed(double value, int decimals);

// A value rounded to a whole number first, then left-padded with "0" to `digits` characters:
// 95.4 gives "095", 359.6 gives "360".
QString formatPaddedWhole(double value, int digits);

// The UTC calendar date of Unix seconds as "yyyy-mm-dd", written as the model writes the manual
// date (model::dateText): a year before 1 as "-0002-11-13", a year beyond 9999 in full.
QString formatUtcDate(qint64 unixSeconds);

// An intercept in nautical miles: the absolute value with one decimal, " NM ", then "toward"
// for 0 or more and "away" for a negative value ("4.2 NM away").
QString formatIntercept(double interceptNm);

// An intercept beyond 60 NM (one degree) points to a misidentified star or a wrong sextant reading.
// The test is on the intercept as formatIntercept shows it, to 0.1 NM, so the mark always agrees
// with the figure beside it: 60.04 (shown "60.0") is not marked, 60.06 (shown "60.1") is. A value
// that is not a number is not marked; an infinite one is.
inline constexpr double kDoubtfulInterceptNm = 60.0;
bool isInterceptDoubtful(double interceptNm);

// The correction of the estimated position: "N 12.0 NM, E 12.3 NM" (north and east for 0 or
// more, south and west for negative values).
QString formatPositionCorrection(double northNm, double eastNm);

// A sight's residual, the signed distance in NM from the fix to its line (positive toward the
// body), to 0.1 NM: "Residual +0.3 NM", "Residual -1.2 NM".
QString formatResidual(double residualNm);

// The spread of a fix: the 95 % ellipse's semi-major axis in NM and the line of its major axis,
// both true directions padded to three digits: "2.4 NM along 035°–215° (95 %)".
QString formatSpread(double semiMajorNm, double majorAxisDeg);

// A Sun event of the day, sunrise or sunset: "none" when the Sun does not cross the horizon that
// way, else its time and the azimuth padded to three digits ("06:12 UTC   azimuth 095°").
QString formatSunEvent(std::optional<double> minuteOfDay, std::optional<double> azimuthDeg);

// How to plot a Sun sight by hand, from its true azimuth and its intercept in NM (positive toward).
QString formatSunPlotting(double azimuthDeg, double interceptNm);

// A shown text as a screen reader should say it: the degree, minute and second signs as words and
// the middle dot between two values as a comma ("Azimuth 59.3°   ·   Altitude 36.5°" gives
// "Azimuth 59.3 degrees, Altitude 36.5 degrees"), runs of spaces as one.
QString formatSpoken(QString text);

// Keeps the characters a number field accepts: digits, point, comma, minus and plus.
QString filterNumberText(const QString& text);
bool isNumberCharacter(QChar c);

// The formatters for the screens. A value that is absent (undefined or null in QML, as the
// model's results are before their operation has run) gives "", so a row whose result is not
// there yet stays blank; a present value is formatted and, where a pattern is taken, put in
// place of its %1 ("%1°", "−%1′").
class Format : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit Format(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString utcTime(const QVariant& unixSeconds) const;
    Q_INVOKABLE QString utcDate(const QVariant& unixSeconds) const;
    Q_INVOKABLE QString minuteOfDay(const QVariant& minutes,
                                    const QString& pattern = QStringLiteral("%1")) const;
    Q_INVOKABLE QString hemisphereAngle(const QString& positiveLetter,
                                        const QString& negativeLetter,
                                        const QVariant& degrees) const;
    Q_INVOKABLE QString fixed(const QVariant& value, int decimals,
                              const QString& pattern = QStringLiteral("%1")) const;
    Q_INVOKABLE QString signedFixed(const QVariant& value, int decimals,
                                    const QString& pattern = QStringLiteral("%1")) const;
    Q_INVOKABLE QString intercept(const QVariant& interceptNm,
                                  const QString& pattern = QStringLiteral("%1")) const;
    // Whether the intercept chip marks the intercept as doubtful (false while there is none).
    Q_INVOKABLE bool interceptDoubtful(const QVariant& interceptNm) const;
    Q_INVOKABLE QString positionCorrection(const QVariant& northNm, const QVariant& eastNm) const;
    Q_INVOKABLE QString residual(const QVariant& residualNm) const;
    Q_INVOKABLE QString spread(const QVariant& semiMajorNm, const QVariant& majorAxisDeg) const;
    // `riseSet` a SunRiseSet; the sunrise when `rising`, else the sunset.
    Q_INVOKABLE QString sunEvent(const QVariant& riseSet, bool rising) const;
    Q_INVOKABLE QString sunPlotting(const QVariant& azimuthDeg, const QVariant& interceptNm) const;
    Q_INVOKABLE QString spoken(const QString& text) const { return formatSpoken(text); }
};

}  // namespace skyreckon::screens
