/*
 * Words a compass check from its stored record, either as a single line or as label and value
 * pairs. Both functions only read what they are given and leave rounding and units to the figures
 * helpers, so the wordings agree.
 */
#include "logbook/compass_texts.h"

#include "logbook/export/log_figures.h"

namespace skyreckon::logbook {

QString compassSummary(const CompassRecord& check) {
    QString text = check.name + QLatin1Char(' ') + figures::azimuth(check.trueAzimuthDeg) +
                   QStringLiteral(" T");
    if (check.amplitude) text += QStringLiteral(" by amplitude");
    text += QStringLiteral(", error ") + figures::eastWest(check.errorDeg);
    if (check.deviationDeg)
        text += QStringLiteral(", deviation ") + figures::eastWest(*check.deviationDeg);
    // The heading follows a deviation directly, since that deviation holds on that heading:
    // "deviation 7.1° E on 090° C". Without a deviation the comma keeps it apart from the error.
    if (check.headingDeg)
        text += (check.deviationDeg ? QStringLiteral(" on ") : QStringLiteral(", on ")) +
                figures::compassHeading(*check.headingDeg);
    return text;
}

QList<FigureLine> compassFigures(const LogEntry& entry) {
    // The record's presence decides here, not the entry's kind; the dereference below depends on
    // it.
    if (!entry.compass) return {};
    const CompassRecord& c = *entry.compass;
    const QString notEntered = QStringLiteral("not entered");
    // The order here is the order of display, because the PDF sheet paints the lines by index.
    return {
        {QStringLiteral("Body"), c.name},
        {QStringLiteral("Time"), figures::utcDateTime(entry.referenceTime)},
        {QStringLiteral("DR"),
         figures::latitude(entry.dr.lat) + QStringLiteral("  ") + figures::longitude(entry.dr.lon)},
        {QStringLiteral("Bearing by compass"), figures::azimuth(c.compassBearingDeg)},
        {QStringLiteral("True azimuth"),
         figures::azimuth(c.trueAzimuthDeg) +
             (c.amplitude ? QStringLiteral(", from the amplitude at rising or setting")
                          : QStringLiteral(", at the time"))},
        {QStringLiteral("Compass error"), figures::eastWest(c.errorDeg)},
        {QStringLiteral("Variation"),
         c.variationDeg ? figures::eastWest(*c.variationDeg) : notEntered},
        {QStringLiteral("Deviation"), c.deviationDeg
                                          ? figures::eastWest(*c.deviationDeg)
                                          : QStringLiteral("unknown without the variation")},
        {QStringLiteral("Heading by compass"),
         c.headingDeg ? figures::compassHeading(*c.headingDeg) : notEntered},
    };
}

}  // namespace skyreckon::logbook
