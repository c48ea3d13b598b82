/*
 * Writes log entries as CSV text: a header, then a row for an entry's compass check, one for each
 * sight and one for each shot of a sight's run. Each row starts with the same twelve entry fields
 * and is padded with empty fields so that its values land under their header names. Rows are
 * filled by position, so csvHeader(), compassFields() and the row builders in logCsv() must change
 * together. An entry with neither a check nor sights leaves no row.
 */
#include "logbook/export/csv_export.h"

#include "logbook/export/log_figures.h"

namespace skyreckon::logbook {

namespace {

// Quotes a field only when a comma, a quote or a line break would otherwise break the row apart;
// an empty text stays empty.
QString field(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
    // too: a "b", c becomes "a ""b"", c".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString number(double value, int decimals) {
    return figures::fixedDecimal(value, decimals);
}

// An absent value gives an empty field, not 0, which would read as a real figure such as a
// latitude on the equator. The dereferenced value selects the overload for a plain double.
QString number(const std::optional<double>& value, int decimals) {
    return value ? number(*value, decimals) : QString();
}

// There is no default label, so a compiler that checks switches can point out a new kind left
// unhandled; until then such a kind would be written as a star fix.
QString kindText(EntryKind kind) {
    switch (kind) {
        case EntryKind::SunLine:
            return QStringLiteral("sun line");
        case EntryKind::CompassCheck:
            return QStringLiteral("compass check");
        case EntryKind::StarFix:
            break;
    }
    return QStringLiteral("star fix");
}

// Seven fields in the header's order from compass_bearing_deg to amplitude. Variation, deviation
// and heading may be absent and then stay empty, but keep their places.
QStringList compassFields(const CompassRecord& c) {
    return {number(c.compassBearingDeg, 1),
            number(c.trueAzimuthDeg, 2),
            number(c.errorDeg, 2),
            number(c.variationDeg, 2),
            number(c.deviationDeg, 2),
            number(c.headingDeg, 1),
            c.amplitude ? QStringLiteral("yes") : QStringLiteral("no")};
}

}  // namespace

// logCsv() looks up compass_bearing_deg, almanac and typed_alt_deg by name to work out its
// padding, so renaming one of them means changing the lookup as well.
QStringList csvHeader() {
    return {QStringLiteral("entry"),
            QStringLiteral("kind"),
            QStringLiteral("reference_utc"),
            QStringLiteral("dr_lat_deg"),
            QStringLiteral("dr_lon_deg"),
            QStringLiteral("eye_height_m"),
            QStringLiteral("index_corr_arcmin"),
            QStringLiteral("course_deg"),
            QStringLiteral("speed_kn"),
            QStringLiteral("fix_lat_deg"),
            QStringLiteral("fix_lon_deg"),
            QStringLiteral("spread_nm"),
            QStringLiteral("body"),
            QStringLiteral("body_name"),
            QStringLiteral("sight_utc"),
            QStringLiteral("hs_deg"),
            QStringLiteral("dip_arcmin"),
            QStringLiteral("refraction_arcmin"),
            QStringLiteral("sd_parallax_arcmin"),
            QStringLiteral("ho_deg"),
            QStringLiteral("hc_deg"),
            QStringLiteral("zn_deg"),
            QStringLiteral("run_arcmin"),
            QStringLiteral("ho_advanced_deg"),
            QStringLiteral("intercept_nm"),
            QStringLiteral("residual_nm"),
            QStringLiteral("excluded"),
            QStringLiteral("typed_alt_deg"),
            QStringLiteral("typed_alt_min"),
            QStringLiteral("typed_hour"),
            QStringLiteral("typed_minute"),
            QStringLiteral("typed_second"),
            QStringLiteral("compass_bearing_deg"),
            QStringLiteral("true_azimuth_deg"),
            QStringLiteral("compass_error_deg"),
            QStringLiteral("variation_deg"),
            QStringLiteral("deviation_deg"),
            QStringLiteral("compass_heading_deg"),
            QStringLiteral("amplitude"),
            QStringLiteral("almanac"),
            QStringLiteral("shot"),
            QStringLiteral("shot_status"),
            QStringLiteral("shot_distance_arcmin"),
            QStringLiteral("run_scatter_arcmin")};
}

QByteArray logCsv(const QList<LogEntry>& entries) {
    const QString lineEnd = QStringLiteral("\r\n");
    const QStringList header = csvHeader();
    // Counted from zero, the lookups give 32 here, then 39 for the almanac and 27 for the first
    // typed column. The padding is derived from them: 39 - 32 = 7 empty compass fields.
    const qsizetype firstCompassColumn = header.indexOf(QStringLiteral("compass_bearing_deg"));
    const qsizetype almanacColumn = header.indexOf(QStringLiteral("almanac"));
    const qsizetype firstTypedColumn = header.indexOf(QStringLiteral("typed_alt_deg"));
    // The compass columns; the almanac's after them is that of the sights (none for a check),
    // and the runs' columns follow it.
    const QStringList noCompass(almanacColumn - firstCompassColumn);
    // The columns after the almanac's: 44 - 1 - 39 = 4.
    const QStringList noRun(header.size() - 1 - almanacColumn);
    QString out = header.join(QLatin1Char(',')) + lineEnd;
    for (const LogEntry& e : entries) {
        const QStringList entryFields{QString::number(e.id),
                                      kindText(e.kind),
                                      figures::isoTime(e.referenceTime),
                                      number(e.dr.lat, 6),
                                      number(e.dr.lon, 6),
                                      number(e.dr.eyeHeightM, 2),
                                      number(e.dr.indexCorrArcmin, 1),
                                      number(e.dr.courseDeg, 1),
                                      number(e.dr.speedKn, 1),
                                      number(e.fixLat, 6),
                                      number(e.fixLon, 6),
                                      number(e.spreadNm, 2)};
        // Quoting happens here alone, so the builders below must pass raw text; a field quoted
        // earlier would be quoted twice. The row is taken by value, which leaves the caller's list
        // unchanged.
        const auto write = [&](QStringList row) {
            for (QString& f : row) f = field(f);
            out += row.join(QLatin1Char(',')) + lineEnd;
        };
        if (e.compass) {
            // The sight's columns name the body and the bearing's time; no altitude was taken.
            QStringList row = entryFields;
            row << QString::number(e.compass->body) << e.compass->name
                << figures::isoTime(e.referenceTime);
            // The row holds 12 + 3 = 15 fields at this point; growing it to 32 adds empty ones for
            // the altitude, reduction and typed columns.
            row.resize(firstCompassColumn);
            // 32 fields, 7 of the compass, an empty almanac and 4 for the run make up the header's
            // 44.
            write(row + compassFields(*e.compass) + QStringList{QString()} + noRun);
        }
        for (const LogSight& s : e.sights) {
            QStringList row = entryFields;
            const auto& r = s.reduction;
            // Reads one reduction figure through a member pointer, so the test for a missing
            // reduction stands in one place. A sight that was not reduced gets nine empty fields
            // and its later columns do not shift.
            auto reduced = [&](double SightReduction::*member, int decimals) {
                return r ? number((*r).*member, decimals) : QString();
            };
            // The three empty fields after the almanac belong to single shots. The scatter is
            // written only for a sight with shots, so a sight without a run shows a blank instead
            // of a number.
            row << QString::number(s.body) << bodyName(s) << figures::isoTime(s.time)
                << number(s.hsDeg, 4) << reduced(&SightReduction::dipArcmin, 1)
                << reduced(&SightReduction::refractionArcmin, 1)
                << reduced(&SightReduction::sdParallaxArcmin, 1)
                << reduced(&SightReduction::hoDeg, 4) << reduced(&SightReduction::hcDeg, 4)
                << reduced(&SightReduction::znDeg, 1) << reduced(&SightReduction::runArcmin, 1)
                << reduced(&SightReduction::hoAdvancedDeg, 4)
                << reduced(&SightReduction::interceptNm, 2) << number(s.residualNm, 2)
                << (s.excluded ? QStringLiteral("yes") : QStringLiteral("no")) << s.texts.altDeg
                << s.texts.altMin << s.texts.hour << s.texts.minute << s.texts.second << noCompass
                << almanacName(e.almanac) << QString() << QString() << QString()
                << (s.shots.isEmpty() ? QString() : number(s.scatterArcmin, 2));
            write(row);
            // The run's shots below their sight: the entry's and the body's columns again, each
            // shot's time, altitude and texts, and no reduction (the sight's is of the fit).
            for (qsizetype i = 0; i < s.shots.size(); ++i) {
                const LogShot& shot = s.shots[i];
                QStringList shotRow = entryFields;
                shotRow << QString::number(s.body) << bodyName(s) << figures::isoTime(shot.time)
                        << number(shot.hsDeg, 4);
                // Grows the row from 16 fields to 27, leaving the eleven columns from dip_arcmin
                // to excluded empty.
                shotRow.resize(firstTypedColumn);
                // Shots are numbered from 1 within their sight. The closing empty field is the
                // run's scatter, which stands on the sight's own row.
                shotRow << shot.texts.altDeg << shot.texts.altMin << shot.texts.hour
                        << shot.texts.minute << shot.texts.second << noCompass
                        << almanacName(e.almanac) << QString::number(i + 1) << shotReasonText(shot)
                        << number(shot.distanceArcmin, 2) << QString();
                write(shotRow);
            }
        }
    }
    // An empty list still gives the header line, and the last row ends with a line break like the
    // others.
    return out.toUtf8();
}

}  // namespace skyreckon::logbook
