/*
 * Builds a GPX document in memory from log entries. logGpx goes through the entries in order,
 * passes over those without a fix and writes one waypoint for each of the rest. Names and
 * descriptions are put together as plain strings and handed to the XML writer, which does the
 * escaping, so the functions that build them must not escape anything themselves.
 */
#include "logbook/export/gpx_export.h"

#include "logbook/export/log_figures.h"

#include <QtCore/qxmlstream.h>

namespace skyreckon::logbook {

QString waypointName(const LogEntry& entry) {
    // The first 16 characters of "2026-12-15 18:41:07 UTC" are "2026-12-15 18:41": the cut drops
    // the seconds and the suffix, so UTC is added again.
    return QStringLiteral("Fix ") + figures::utcDateTime(entry.referenceTime).left(16) +
           QStringLiteral(" UTC");
}

QString runDescription(const LogSight& sight) {
    QStringList shots;
    for (qsizetype i = 0; i < sight.shots.size(); ++i) {
        const LogShot& shot = sight.shots[i];
        QStringList parts{QString::number(i + 1), figures::utcTime(shot.time)};
        // A missing altitude or distance adds no part, so the shot's text closes up instead of
        // showing a gap.
        if (shot.hsDeg) parts << figures::degreesMinutes(*shot.hsDeg);
        if (shot.distanceArcmin) parts << figures::signedMinutes(*shot.distanceArcmin);
        parts << shotReasonText(shot);
        shots << parts.join(QLatin1Char(' '));
    }
    QString run = QStringLiteral("%1 run of %2 shots").arg(bodyName(sight)).arg(sight.shots.size());
    if (sight.scatterArcmin)
        run += QStringLiteral(", scatter %1").arg(figures::arcMinutes(*sight.scatterArcmin));
    return run + QStringLiteral(": ") + shots.join(QStringLiteral(", "));
}

QString waypointDescription(const LogEntry& entry) {
    QStringList used, excluded;
    for (const LogSight& s : entry.sights) {
        const QString text = bodyName(s) + QLatin1Char(' ') + figures::utcTime(s.time);
        (s.excluded ? excluded : used).append(text);
    }
    // The count covers the used sights only; excluded ones are named after it.
    QString description = QStringLiteral("%1 sights: %2").arg(used.size()).arg(used.join(", "));
    if (!excluded.isEmpty()) description += QStringLiteral("; excluded: ") + excluded.join(", ");
    if (entry.spreadNm)
        description += QStringLiteral("; spread %1").arg(figures::nauticalMiles(*entry.spreadNm));
    description += QStringLiteral("; DR %1 %2")
                       .arg(figures::latitude(entry.dr.lat), figures::longitude(entry.dr.lon));
    description += QStringLiteral("; almanac: ") + almanacName(entry.almanac);
    // Each run of shots after the rest, so that the list of sights above reads as before runs.
    for (const LogSight& s : entry.sights) {
        if (!s.shots.isEmpty()) description += QStringLiteral("; ") + runDescription(s);
    }
    return description;
}

QByteArray logGpx(const QList<LogEntry>& entries) {
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Skyreckon"));
    for (const LogEntry& e : entries) {
        // The fix's latitude and longitude are dereferenced below, so an entry without them has to
        // be passed over here.
        if (!e.hasFix()) continue;
        xml.writeStartElement(QStringLiteral("wpt"));
        // Seven decimals of a degree of latitude are about a centimetre, so rounding adds nothing
        // that matters.
        xml.writeAttribute(QStringLiteral("lat"), figures::fixedDecimal(*e.fixLat, 7));
        xml.writeAttribute(QStringLiteral("lon"), figures::fixedDecimal(*e.fixLon, 7));
        // GPX 1.1 fixes the order of a waypoint's child elements: time, name, desc, sym. Keep it
        // when adding one.
        xml.writeTextElement(QStringLiteral("time"), figures::isoTime(e.referenceTime));
        xml.writeTextElement(QStringLiteral("name"), waypointName(e));
        xml.writeTextElement(QStringLiteral("desc"), waypointDescription(e));
        xml.writeTextElement(QStringLiteral("sym"), QStringLiteral("Waypoint"));
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

}  // namespace skyreckon::logbook
