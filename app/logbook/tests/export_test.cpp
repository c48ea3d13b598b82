// The exports read back by other programs: the CSV by an RFC 4180 reader, the GPX by gpsbabel,
// the PDF by pdftotext and pdfinfo (poppler); the plotting sheet's scale checked against its
// area; a compass check's CSV row, its absence from the GPX and its one-page PDF; a run of shots
// as rows of the CSV, in the waypoint's description and under the form (going on over the page
// when long); files replaced whole or not at all.
#include "log_samples.h"
#include "logbook/compass_texts.h"
#include "logbook/export/csv_export.h"
#include "logbook/export/gpx_export.h"
#include "logbook/export/log_figures.h"
#include "logbook/export/pdf_export.h"
#include "logbook/export/plotting_sheet.h"
#include "logbook/export/save_file.h"
#include "logbook/export/sight_form.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qlocale.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qxmlstream.h>
#include <QtGui/qguiapplication.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace skyreckon::logbook;

namespace {

// A strict RFC 4180 reader: CRLF records, quoted fields with doubled quotes.
QList<QStringList> readCsv(const QString& text, bool* wellFormed) {
    // A character-by-character state machine: quoted tells whether the reader stands inside
    // quotes, fieldStarted whether the current field already holds anything. A faulty text clears
    // wellFormed but reading goes on, so callers test the flag before they trust the records.
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false, fieldStarted = false;
    *wellFormed = true;
    // The index is used rather than an iterator because two branches step over a second character
    // themselves: the doubled quote and the line feed after a carriage return.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // The look-ahead has to come before the test for a closing quote. In "a""b" the first
            // inner quote would otherwise end the field; here the pair adds one quote mark and the
            // field reads a"b.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            // An opening quote is legal only at the start of a field, so ab"c is marked as
            // malformed. The flag is set even for an empty quoted field, which leaves the field
            // text itself empty.
            if (fieldStarted) *wellFormed = false;
            quoted = true;
            fieldStarted = true;
        } else if (c == ',') {
            record << field;
            field.clear();
            fieldStarted = false;
        } else if (c == '\r') {
            // A record ends at CRLF. The increment at the end of this branch skips the line feed,
            // which would otherwise reach the next branch and be reported as a bare one.
            if (i + 1 >= text.size() || text[i + 1] != '\n') *wellFormed = false;
            record << field;
            records << record;
            record.clear();
            field.clear();
            fieldStarted = false;
            ++i;
        } else if (c == '\n') {
            *wellFormed = false;  // a bare line feed outside quotes
        } else {
            field += c;
            fieldStarted = true;
        }
    }
    // After a final CRLF the field and the record are both empty. Anything left over means an
    // unclosed quote or a last line without CRLF: "a,b" alone leaves a in the record and b in the
    // field, is marked malformed and yields no record. An empty text is well formed with no
    // records.
    if (quoted || !field.isEmpty() || !record.isEmpty()) *wellFormed = false;
    return records;
}

// The entry's sample worked with the precise ephemeris.
LogEntry withPreciseAlmanac(LogEntry entry) {
    // The entry is taken by value, so the change stays in the returned copy and a sample can be
    // passed straight in.
    entry.almanac = kPreciseAlmanac;
    return entry;
}

// Three entries, the newest worked with the precise ephemeris, the others with the compact
// almanac.
QList<LogEntry> sampleLog() {
    // The ids 3, 2, 1 run with falling times, 100000 seconds apart. Tests below rely on this
    // order: the star fixes stand at positions 0 and 2 and the Sun line between them.
    return {withPreciseAlmanac(samples::starFix(3, 1797500000)), samples::sunLine(2, 1797400000),
            samples::starFix(1, 1797300000)};
}

// Runs a program to its end and returns its standard output. If it cannot be started or takes
// longer than 30 seconds the result is an empty text and exitCode is left as it was, so a caller
// that checks the code must start it at a value other than 0.
QString run(const QString& program, const QStringList& arguments, int* exitCode = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return QString();
    if (exitCode) *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Trims the text and turns each stretch of white space, line breaks included, into one space. The
// column padding that pdftotext adds with -layout then no longer matters when texts are compared.
QString simplified(QString text) {
    return text.simplified();
}

}  // namespace

TEST(CsvExport, ReadsBackOneRowPerSightWithEveryText) {
    // A locale with a decimal comma must not change the file.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QByteArray bytes = logCsv(sampleLog());
    // The default locale is global to the process, so it is set back as soon as the bytes exist
    // and the comparisons below and the later tests run without the German one.
    QLocale::setDefault(QLocale::c());
    bool wellFormed = false;
    const QList<QStringList> records = readCsv(QString::fromUtf8(bytes), &wellFormed);
    ASSERT_TRUE(wellFormed);
    // The header, four sights of one star fix, one Sun line and four sights of the other fix: 10
    // records. The indexing below depends on this count, hence an assertion that stops the test.
    ASSERT_EQ(records.size(), 1 + 4 + 1 + 4);
    EXPECT_EQ(records[0], csvHeader());
    const QStringList header = records[0];
    // With equal widths a position found in the header is valid in each row, which the column
    // lookup needs.
    for (const QStringList& r : records) ASSERT_EQ(r.size(), header.size());
    const auto column = [&](const QStringList& r, const char* name) {
        return r[header.indexOf(QString::fromLatin1(name))];
    };

    // Rows in the log's order, sights in the entry's order.
    qsizetype row = 1;
    // The row counter runs on across entries, from 1 to 9, so a missing, extra or reordered row
    // shows up as a mismatch in the fields compared here.
    for (const LogEntry& e : sampleLog()) {
        for (const LogSight& s : e.sights) {
            const QStringList& r = records[row++];
            EXPECT_EQ(column(r, "entry").toLongLong(), e.id);
            // Compared as seconds since the epoch, so the text must carry its UTC mark; a text
            // without one would be read as local time.
            EXPECT_EQ(QDateTime::fromString(column(r, "sight_utc"), Qt::ISODate).toSecsSinceEpoch(),
                      s.time);
            EXPECT_EQ(column(r, "body_name"), bodyName(s));
            EXPECT_EQ(column(r, "typed_alt_deg"), s.texts.altDeg);
            EXPECT_EQ(column(r, "typed_second"), s.texts.second);
            EXPECT_EQ(column(r, "excluded"), s.excluded ? "yes" : "no");
            bool ok = false;
            // The tolerance of one millionth of a degree is about 0.1 m of latitude. Checking ok
            // tells a written zero from an empty or unreadable field, since both convert to 0.
            EXPECT_NEAR(column(r, "dr_lat_deg").toDouble(&ok), e.dr.lat, 1e-6);
            EXPECT_TRUE(ok);
            if (s.reduction) {
                // The tolerances allow for rounding in the file: 0.005 is half a unit of the
                // second decimal for the intercept, 0.05 half a unit of the first decimal for the
                // azimuth.
                EXPECT_NEAR(column(r, "intercept_nm").toDouble(&ok), s.reduction->interceptNm,
                            0.005);
                EXPECT_TRUE(ok);
                EXPECT_NEAR(column(r, "zn_deg").toDouble(), s.reduction->znDeg, 0.05);
            } else {
                // A sight without a reduction must leave the field empty. A 0 here would read as
                // an intercept of zero miles.
                EXPECT_TRUE(column(r, "intercept_nm").isEmpty());
            }
            // Both comparisons work in two directions: the field is empty when the optional value
            // is absent and filled when it is present.
            EXPECT_EQ(column(r, "residual_nm").isEmpty(), !s.residualNm.has_value());
            EXPECT_EQ(column(r, "fix_lat_deg").isEmpty(), !e.fixLat.has_value());
        }
    }
    // Record 4 is the fourth sight of the first entry, as record 0 is the header. Its typed text
    // has to come back unchanged through the writer's quoting and the reader above.
    EXPECT_EQ(column(records[4], "typed_alt_deg"), samples::kAwkwardText);
}

TEST(CsvExport, ACompassCheckIsOneRowWithItsFiguresInTheLastColumns) {
    // The columns a spreadsheet already reads keep their places; the compass check's follow.
    const QStringList earlier{"entry",
                              "kind",
                              "reference_utc",
                              "dr_lat_deg",
                              "dr_lon_deg",
                              "eye_height_m",
                              "index_corr_arcmin",
                              "course_deg",
                              "speed_kn",
                              "fix_lat_deg",
                              "fix_lon_deg",
                              "spread_nm",
                              "body",
                              "body_name",
                              "sight_utc",
                              "hs_deg",
                              "dip_arcmin",
                              "refraction_arcmin",
                              "sd_parallax_arcmin",
                              "ho_deg",
                              "hc_deg",
                              "zn_deg",
                              "run_arcmin",
                              "ho_advanced_deg",
                              "intercept_nm",
                              "residual_nm",
                              "excluded",
                              "typed_alt_deg",
                              "typed_alt_min",
                              "typed_hour",
                              "typed_minute",
                              "typed_second"};
    const QStringList compass{
        "compass_bearing_deg", "true_azimuth_deg",    "compass_error_deg", "variation_deg",
        "deviation_deg",       "compass_heading_deg", "amplitude"};
    // Then the almanac the sights were worked with, and last the columns of runs of shots.
    const QStringList runs{"almanac", "shot", "shot_status", "shot_distance_arcmin",
                           "run_scatter_arcmin"};
    // The comparison is exact in names and order, so a column renamed, moved or inserted fails
    // here. A new column has to be added to these lists as well.
    EXPECT_EQ(csvHeader(), earlier + compass + runs);

    // A check with neither heading nor variation has no deviation either, so three of its compass
    // fields are expected empty. The error of -0.4 covers a negative sign, and amplitude is
    // switched on to get the "yes".
    LogEntry bare = samples::compassCheck(12, 1797579000, std::nullopt, std::nullopt, -0.4);
    bare.compass->amplitude = true;
    LogEntry sun = samples::sunLine(2, 1797400000);
    sun.almanac = kPreciseAlmanac;
    const QList<LogEntry> log{samples::compassCheck(11, 1797620640, 90.0, -5.0), bare, sun};
    bool wellFormed = false;
    const QList<QStringList> records = readCsv(QString::fromUtf8(logCsv(log)), &wellFormed);
    ASSERT_TRUE(wellFormed);
    ASSERT_EQ(records.size(), 1 + 3);
    const QStringList header = records[0];
    // For a name that is not in the header indexOf gives -1, and value() then returns an empty
    // text instead of reading out of range.
    const auto column = [&](const QStringList& r, const QString& name) {
        return r.value(header.indexOf(name));
    };
    struct Row {
        const char* kind;
        const char* bodyName;
        const char* sightUtc;
        // compass_bearing_deg to amplitude, in the header's order
        QStringList compass;
        const char* almanac;
    };
    // The figures hang together. In the first row 245.3 - 243.2 gives an error of 2.1, and taking
    // off the variation of -5.0 leaves a deviation of 7.1; east is positive and west negative. In
    // the second row 245.3 - 245.7 gives -0.4.
    const Row rows[] = {
        {"compass check",
         "Sun",
         "2026-12-18T19:04:00Z",
         {"243.2", "245.30", "2.10", "-5.00", "7.10", "90.0", "no"},
         ""},
        {"compass check",
         "Sun",
         "2026-12-18T07:30:00Z",
         {"245.7", "245.30", "-0.40", "", "", "", "yes"},
         ""},
        {"sun line",
         "Sun",
         "2026-12-16T05:46:40Z",
         {"", "", "", "", "", "", ""},
         "precise ephemeris"},
    };
    // Record 0 is the header, so expected row i is compared with record i + 1.
    for (qsizetype i = 0; i < qsizetype(std::size(rows)); ++i) {
        SCOPED_TRACE(i);
        const QStringList& r = records[i + 1];
        ASSERT_EQ(r.size(), header.size());
        EXPECT_EQ(column(r, "kind"), rows[i].kind);
        EXPECT_EQ(column(r, "body_name"), rows[i].bodyName);
        EXPECT_EQ(column(r, "sight_utc"), rows[i].sightUtc);
        // The expected values are paired with the column names by position, so each list in rows
        // needs exactly the seven entries that compass has, in the same order.
        for (qsizetype c = 0; c < compass.size(); ++c)
            EXPECT_EQ(column(r, compass[c]), rows[i].compass[c]) << compass[c].toStdString();
        // No altitude was taken for a compass check; the Sun line's are there.
        const bool check = QLatin1String(rows[i].kind) == QLatin1String("compass check");
        // Comparing with check tests both kinds at once: these fields must be empty for the
        // compass checks and filled for the Sun line.
        for (const char* name : {"hs_deg", "zn_deg", "intercept_nm", "excluded", "typed_alt_deg"})
            EXPECT_EQ(column(r, name).isEmpty(), check) << name;
        // The dead reckoning position belongs to the entry as a whole and is therefore written for
        // the compass checks too.
        EXPECT_EQ(column(r, "dr_lat_deg").isEmpty(), false);
        EXPECT_EQ(column(r, "almanac"), rows[i].almanac);
    }
    EXPECT_EQ(column(records[1], "body"), QStringLiteral("108"));
}

// A sight worked from a run keeps its row (the fitted sight and its reduction) and is followed
// by a row per shot: the entry's and the body's columns again, the shot's own time, altitude and
// texts, no reduction, and its number, status and distance from the run's line.
TEST(CsvExport, ARunsSightRowIsFollowedByARowPerShot) {
    const LogEntry fix = withPreciseAlmanac(samples::starFixWithRun(3, 1797500000));
    // A reference into fix, which therefore has to stay alive and unchanged to the end of the
    // test.
    const LogSight& capella = fix.sights[0];
    // Stops the test before the loop below, which indexes the four shots by position.
    ASSERT_EQ(capella.shots.size(), 4);
    bool wellFormed = false;
    const QList<QStringList> records = readCsv(
        QString::fromUtf8(logCsv({fix, samples::sunLineWithRun(2, 1797400000)})), &wellFormed);
    ASSERT_TRUE(wellFormed);
    // The fix: Capella and its four shots, Regulus, Vega, Sirius; the Sun line and its three.
    ASSERT_EQ(records.size(), 1 + 1 + 4 + 3 + 1 + 3);
    const QStringList header = records[0];
    for (const QStringList& r : records) ASSERT_EQ(r.size(), header.size());
    const auto column = [&](const QStringList& r, const QString& name) {
        return r.value(header.indexOf(name));
    };
    // These columns must read the same in a shot's row as in the row of its sight, so that a
    // filter or sort by entry or body keeps the shots with it.
    const QStringList entryAndBody{"entry",
                                   "kind",
                                   "reference_utc",
                                   "dr_lat_deg",
                                   "dr_lon_deg",
                                   "eye_height_m",
                                   "index_corr_arcmin",
                                   "course_deg",
                                   "speed_kn",
                                   "fix_lat_deg",
                                   "fix_lon_deg",
                                   "spread_nm",
                                   "body",
                                   "body_name",
                                   "almanac"};
    // A shot is not reduced by itself, so these columns are empty in its row. Repeating the
    // sight's values would count one intercept several times in a sum or an average.
    const QStringList reduction{
        "dip_arcmin", "refraction_arcmin", "sd_parallax_arcmin", "ho_deg",      "hc_deg",  "zn_deg",
        "run_arcmin", "ho_advanced_deg",   "intercept_nm",       "residual_nm", "excluded"};

    // Record 1 is the fitted sight. Its altitude of 40.5200° is 40°31.2', the value of the run's
    // line at 09:28:10, a moment at which none of the four shots was taken.
    const QStringList& sight = records[1];
    EXPECT_EQ(column(sight, "body_name"), QStringLiteral("Capella"));
    EXPECT_EQ(column(sight, "sight_utc"), QStringLiteral("2026-12-17T09:28:10Z"));  // the fit's
    EXPECT_EQ(column(sight, "hs_deg"), QStringLiteral("40.5200"));
    EXPECT_EQ(column(sight, "intercept_nm"), QStringLiteral("3.40"));
    EXPECT_EQ(column(sight, "typed_alt_min"), capella.texts.altMin);
    for (const char* name : {"shot", "shot_status", "shot_distance_arcmin"})
        EXPECT_EQ(column(sight, name), QString()) << name;
    // The scatter describes the run as a whole and stands once, in the sight's row; the shots'
    // rows are checked below to leave it empty.
    EXPECT_EQ(column(sight, "run_scatter_arcmin"), QStringLiteral("0.20"));

    struct ShotRow {
        const char* utc;
        const char* hs;
        const char* status;
        const char* distance;
    };
    // The distance is the shot's altitude minus that of the line, in arc minutes. The line rises
    // 9.0' a minute and stands at 40°37.2' at 09:28:50; the third shot, 40.6767° or 40°40.6', is
    // 3.4' above it and beyond the limit of 1.5'. The second is 0.4' below, hence the minus sign.
    // At 09:28:10 the same line gives the fitted 40°31.2'.
    const ShotRow shots[] = {
        {"2026-12-17T09:26:50Z", "40.3233", "used", "0.20"},
        {"2026-12-17T09:27:50Z", "40.4633", "kept by hand", "-0.40"},
        {"2026-12-17T09:28:50Z", "40.6767", "left out: 3.4′ off the others' line (limit 1.5′)",
         "3.40"},
        {"2026-12-17T09:29:50Z", "40.7733", "used", "0.20"},
    };
    for (qsizetype i = 0; i < qsizetype(std::size(shots)); ++i) {
        SCOPED_TRACE(i);
        // Records 0 and 1 are the header and the sight, so the shots begin at record 2; in the
        // file they are numbered from 1.
        const QStringList& r = records[2 + i];
        const LogShot& shot = capella.shots[i];
        for (const QString& name : entryAndBody)
            EXPECT_EQ(column(r, name), column(sight, name)) << name.toStdString();
        EXPECT_EQ(column(r, "shot"), QString::number(i + 1));
        EXPECT_EQ(column(r, "sight_utc"), QString::fromUtf8(shots[i].utc));
        EXPECT_EQ(column(r, "hs_deg"), QString::fromUtf8(shots[i].hs));
        EXPECT_EQ(column(r, "shot_status"), QString::fromUtf8(shots[i].status));
        EXPECT_EQ(column(r, "shot_distance_arcmin"), QString::fromUtf8(shots[i].distance));
        // The typed texts are the shot's own, not those of the fitted sight.
        EXPECT_EQ(column(r, "typed_alt_deg"), shot.texts.altDeg);
        EXPECT_EQ(column(r, "typed_alt_min"), shot.texts.altMin);
        EXPECT_EQ(column(r, "typed_minute"), shot.texts.minute);
        EXPECT_EQ(column(r, "typed_second"), shot.texts.second);
        for (const QString& name : reduction)
            EXPECT_EQ(column(r, name), QString()) << name.toStdString();
        EXPECT_EQ(column(r, "run_scatter_arcmin"), QString());
        EXPECT_EQ(column(r, "compass_bearing_deg"), QString());
    }
    // A single-shot sight after the run: no run columns.
    EXPECT_EQ(column(records[6], "body_name"), QStringLiteral("Regulus"));
    // Capella's row and its four shots take records 1 to 5, so the next sight is record 6.
    for (const char* name : {"shot", "shot_status", "shot_distance_arcmin", "run_scatter_arcmin"})
        EXPECT_EQ(column(records[6], name), QString()) << name;
    // The Sun's untyped shot: no altitude, its texts as typed, said so.
    const QStringList& untyped = records.last();
    // The shot without an altitude keeps its row and its number 3, so the numbering in the file
    // matches the order in the entry.
    EXPECT_EQ(column(untyped, "shot"), QStringLiteral("3"));
    EXPECT_EQ(column(untyped, "hs_deg"), QString());
    EXPECT_EQ(column(untyped, "shot_distance_arcmin"), QString());
    EXPECT_EQ(column(untyped, "shot_status"), QStringLiteral("no altitude"));
    EXPECT_EQ(column(untyped, "typed_second"), samples::kAwkwardText);
    // There are 13 records and the last three are the Sun's shots, so the fourth from the end,
    // record 9, is the row of the Sun's sight.
    EXPECT_EQ(column(records[records.size() - 4], "run_scatter_arcmin"), QStringLiteral("0.30"));
}

TEST(GpxExport, AWaypointListsEachShotOfARun) {
    const LogEntry fix = samples::starFixWithRun(3, 1797500000);
    // The file goes through an XML parser, so the comparison also covers the escaping of the
    // description. With one entry there is one waypoint, and the loop keeps the last desc element
    // it meets.
    QXmlStreamReader gpx(logGpx({fix}));
    QString description;
    while (!gpx.atEnd()) {
        if (gpx.readNext() == QXmlStreamReader::StartElement && gpx.name() == u"desc")
            description = gpx.readElementText();
    }
    // The reader also reports its end on malformed XML, so the loop stops either way and the error
    // has to be asked for afterwards.
    ASSERT_FALSE(gpx.hasError()) << gpx.errorString().toStdString();
    EXPECT_EQ(description, waypointDescription(fix));
    // The sights as before, then the run spelled out.
    EXPECT_TRUE(description.startsWith(
        QStringLiteral("3 sights: Capella 09:28:10, Regulus 09:31:20, Vega 09:33:20; excluded: "
                       "Sirius")))
        << description.toStdString();
    // Altitudes are in degrees and minutes to a tenth here, where the CSV has decimal degrees:
    // 40°19.4' is the 40.3233 of the first shot's row.
    EXPECT_TRUE(description.endsWith(QString::fromUtf8(
        "; Capella run of 4 shots, scatter 0.2': 1 09:26:50 40°19.4' +0.2' used, 2 09:27:50 "
        "40°27.8' -0.4' kept by hand, 3 09:28:50 40°40.6' +3.4' left out: 3.4′ off the others' "
        "line (limit 1.5′), 4 09:29:50 40°46.4' +0.2' used")))
        << description.toStdString();
    // An entry of single shots must not mention runs at all.
    EXPECT_FALSE(waypointDescription(samples::starFix(3, 1797500000)).contains("shots"));
}

TEST(GpxExport, ACompassCheckMarksNoWaypoint) {
    const QString gpx = QString::fromUtf8(logGpx(
        {samples::compassCheck(11, 1797620640, 90.0, -5.0), samples::starFix(1, 1797500000)}));
    // The space after the tag name restricts the count to opening tags with attributes, so closing
    // tags are not counted.
    EXPECT_EQ(gpx.count(QStringLiteral("<wpt ")), 1) << gpx.toStdString();
    EXPECT_TRUE(gpx.contains(waypointName(samples::starFix(1, 1797500000))));
}

TEST(GpxExport, GpsbabelReadsTheSamePositionsAndTimes) {
    QTemporaryDir dir;
    const QString gpx = dir.filePath(QStringLiteral("log.gpx"));
    // Written by the same function that the SaveFile test covers, since gpsbabel needs a real file
    // to read.
    ASSERT_NO_THROW(saveFile(gpx, logGpx(sampleLog())));
    int exitCode = -1;
    // The option utc=0 makes gpsbabel write times in UTC instead of the machine's time zone, and
    // the file name "-" sends the result to standard output, where run() collects it.
    const QString csv = run(QStringLiteral("gpsbabel"),
                            {QStringLiteral("-i"), QStringLiteral("gpx"), QStringLiteral("-f"), gpx,
                             QStringLiteral("-o"), QStringLiteral("unicsv,utc=0"),
                             QStringLiteral("-F"), QStringLiteral("-")},
                            &exitCode);
    ASSERT_EQ(exitCode, 0);
    QStringList lines = csv.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    ASSERT_FALSE(lines.isEmpty());
    const QStringList header = lines.takeFirst().split(',');
    // The two star fixes; the Sun line has no fix and no waypoint.
    ASSERT_EQ(lines.size(), 2) << csv.toStdString();
    // Positions 0 and 2 of the sample are the star fixes, in the order in which their waypoints
    // are expected.
    const QList<LogEntry> fixes{sampleLog()[0], sampleLog()[2]};
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // unicsv quotes the description, which holds commas: read the fields by position from
        // the front, where the numbers are.
        bool wellFormed = false;
        // Splitting took the line ends away, and readCsv accepts a record only with its CRLF, so
        // it is put back. If no record was read, value(0) gives an empty list rather than an
        // access out of range.
        const QStringList f = readCsv(lines[i] + QStringLiteral("\r\n"), &wellFormed).value(0);
        ASSERT_TRUE(wellFormed) << lines[i].toStdString();
        const auto column = [&](const char* name) {
            return f.value(header.indexOf(QString::fromLatin1(name)));
        };
        EXPECT_NEAR(column("Latitude").toDouble(), *fixes[i].fixLat, 1e-6);
        EXPECT_NEAR(column("Longitude").toDouble(), *fixes[i].fixLon, 1e-6);
        // Date and time are separate columns; they are joined into one ISO text with the UTC mark
        // so that the seconds can be compared directly.
        const QDateTime time =
            QDateTime::fromString(column("Date") + 'T' + column("Time") + 'Z', Qt::ISODate);
        EXPECT_EQ(time.toSecsSinceEpoch(), fixes[i].referenceTime) << lines[i].toStdString();
        EXPECT_EQ(column("Name"), waypointName(fixes[i]));
        EXPECT_TRUE(column("Description").contains(QStringLiteral("spread 0.6 NM")));
        EXPECT_TRUE(column("Description").contains(QStringLiteral("excluded: Sirius")));
        EXPECT_TRUE(column("Description").contains("almanac: " + almanacName(fixes[i].almanac)));
    }
    // Guards the almanac check in the loop: if both fixes named the same almanac, a description
    // with a fixed name would pass it.
    EXPECT_NE(fixes[0].almanac, fixes[1].almanac);
}

// One run of the PDF test. The name serves as the test's name and as the PDF's file name, so it
// must be unique and made of letters and digits.
struct PdfCase {
    const char* name;
    PaperSize paper;
    const char* pageSizeText;  // as pdfinfo names it
    LogEntry entry;
    int formPages = 1;  // the sight-reduction form's, before the plotting sheet
};

// Five stars each worked from a run of nine shots: more runs than one page holds under the form.
LogEntry fixOfLongRuns() {
    LogEntry e = samples::starFixWithRun(4, 1797500000);
    e.sights.removeLast();  // the excluded Sirius
    while (e.sights.size() < 5) e.sights.append(e.sights[1]);
    // Each run gets nine shots a minute apart, from 240 seconds before the sight's time to 240
    // after it, with distances going round -0.1, 0.0 and 0.1.
    for (qsizetype n = 0; n < e.sights.size(); ++n) {
        LogSight& s = e.sights[n];
        s.shots.clear();
        for (int i = 0; i < 9; ++i) {
            s.shots.append(samples::runShot(s.time - 240 + 60 * i, *s.hsDeg, s.time, 0.1,
                                            0.1 * (i % 3 - 1), kShotByRule, kShotInUse));
        }
        // The last shot of each run is left out with a distance of 2.0 + n, above the limit of 1.5
        // for each n and different in each run. The fifth run, n = 4, gives the 6.0′ that the PDF
        // test looks for on the form's pages.
        s.shots.last().reason = kShotOffTheLine;
        s.shots.last().othersDistanceArcmin = 2.0 + n;
        s.shots.last().limitArcmin = 1.5;
        s.scatterArcmin = 0.1;
    }
    return e;
}

class PdfExport : public ::testing::TestWithParam<PdfCase> {};

TEST_P(PdfExport, EveryFigureOfTheEntryIsOnItsPages) {
    // LOGBOOK_PDF_DIR keeps the pages for a look (pdftoppm -png).
    QTemporaryDir dir;
    // When the variable is empty the PDF goes into the temporary folder, which is removed at the
    // end of the test.
    const QString keep = qEnvironmentVariable("LOGBOOK_PDF_DIR");
    const QString pdf =
        QDir(keep.isEmpty() ? dir.path() : keep)
            .filePath(QString::fromLatin1(GetParam().name) + QStringLiteral(".pdf"));
    const LogEntry& entry = GetParam().entry;
    ASSERT_NO_THROW(saveEntryPdf(pdf, entry, GetParam().paper));

    const int formPages = GetParam().formPages;
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The plotting sheet adds one page to the form's. The word boundary keeps an expected 2 from
    // matching 20, and a pdfinfo that did not run gives an empty text, which fails here.
    EXPECT_TRUE(
        info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(formPages + 1))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromLatin1(GetParam().pageSizeText))) << info.toStdString();

    // Returns the text of the pages first to last, both included and counted from 1, with its
    // white space evened out. The final "-" sends pdftotext's output to standard output.
    const auto pageText = [&](int first, int last) {
        return simplified(
            run(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QString::number(first), QStringLiteral("-l"),
                 QString::number(last), QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    };
    const QString form = pageText(1, 1);
    // The expected texts come from sightFormRows, so this shows that they reach the page; the
    // figures spelled out further down check the texts themselves.
    for (const FormRow& row : sightFormRows(entry)) {
        EXPECT_TRUE(form.contains(row.label)) << row.label.toStdString();
        for (const QString& cell : row.cells) {
            // What was typed for an excluded sight may be cut short to fit its column.
            const QString shown = cell.startsWith(QStringLiteral("typed ")) ? cell.left(8) : cell;
            // The shortened form keeps "typed " and two characters of what follows, enough to show
            // that the typed text is there.
            EXPECT_TRUE(form.contains(simplified(shown)))
                << row.label.toStdString() << ": " << cell.toStdString();
        }
    }
    for (const QString& line : fixLines(entry))
        EXPECT_TRUE(form.contains(simplified(line))) << line.toStdString();
    // Each run under the fix: its heading, and a line per shot, on the form's pages in order.
    const QString forms = pageText(1, formPages);
    // The search for each line starts where the previous one was found, which makes the order
    // count as well as the presence. A missing line leaves the position alone, so the lines after
    // it are still looked for.
    qsizetype at = 0;
    for (const RunBlock& block : runBlocks(entry)) {
        for (const QStringList& line :
             QList<QStringList>{{block.heading}, runColumnLabels()} + block.shots) {
            // The cells of a shot's line are joined with single spaces, which is how the
            // evened-out page text shows its columns.
            const qsizetype found = forms.indexOf(simplified(line.join(QLatin1Char(' '))), at);
            EXPECT_GE(found, 0) << line.join(' ').toStdString() << forms.toStdString();
            if (found >= 0) at = found;
        }
    }
    EXPECT_TRUE(form.contains("Almanac " + almanacName(entry.almanac))) << form.toStdString();
    // The figures as a navigator reads them off the entry, spelled out here (the sample fix of
    // four sights).
    if (entry.kind == EntryKind::StarFix && entry.sights.size() == 4) {
        for (const char* figure :
             {"DR 49°57.0' N 002°07.5' W", "Index correction -1.2'", "Hs 40°31.2'",
              "Zn 048.7° 112.0° 301.5°", "Intercept 3.4 NM 1.9 NM 2.2 NM", "Toward Away Toward",
              "Spread 0.6 NM", "Sirius (excluded)"})
            EXPECT_TRUE(form.contains(QString::fromUtf8(figure))) << figure;
    }
    // Of the cases below, the star fix with a run has four shots on its first sight; the Sun's run
    // has three and the long runs have nine.
    if (entry.sights[0].shots.size() == 4) {
        for (const char* figure :
             {"Capella: fitted Hs 40°31.2' at 09:28:10 from 4 shots, 1 left out, scatter 0.2'",
              "Shot UTC Hs From the line Status", "1 09:26:50 40°19.4' +0.2' used",
              "2 09:27:50 40°27.8' -0.4' kept by hand",
              "3 09:28:50 40°40.6' +3.4' left out: 3.4′ off the others' line (limit 1.5′)"})
            EXPECT_TRUE(form.contains(QString::fromUtf8(figure))) << figure << form.toStdString();
    }
    if (formPages > 1) {
        EXPECT_TRUE(pageText(2, 2).contains(QStringLiteral("Runs of shots (continued)")));
        // This is the ninth shot of the fifth run, at four minutes after the sight's 09:31:20, so
        // finding it shows that the runs go on to their last line.
        EXPECT_TRUE(forms.contains(QString::fromUtf8(
            "9 09:35:20 22°28.9' +0.1' left out: 6.0′ off the others' line (limit 1.5′)")))
            << forms.toStdString();
    }

    // The sheet comes after the form's pages, so its number moves with formPages.
    const QString sheet = pageText(formPages + 1, formPages + 1);
    EXPECT_TRUE(sheet.contains(QStringLiteral("Scale 1 NM = "))) << sheet.toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("DR"))) << sheet.toStdString();
    for (const LogSight& s : entry.sights) {
        // Excluded sights and those without a reduction have no position line whose label could be
        // looked for.
        if (s.excluded || !s.reduction) continue;
        EXPECT_TRUE(sheet.contains(bodyName(s) + QStringLiteral(" Zn ") +
                                   figures::azimuth(s.reduction->znDeg)))
            << bodyName(s).toStdString() << sheet.toStdString();
    }
    // A single Sun line gives no fix, so its sheet is not asked for one.
    if (entry.hasFix()) {
        EXPECT_TRUE(sheet.contains(QStringLiteral("Fix ") + figures::latitude(*entry.fixLat)))
            << sheet.toStdString();
    }
}

// The last case gives formPages as 2 and so expects three pages; the others keep the default of 1
// and expect two. The function at the end names each test after its case instead of numbering it.
INSTANTIATE_TEST_SUITE_P(
    Entries, PdfExport,
    ::testing::Values(
        PdfCase{"StarFixOnA4", PaperSize::A4, "(A4)", samples::starFix(1, 1797500000)},
        PdfCase{"StarFixOnLetter", PaperSize::Letter, "(letter)", samples::starFix(1, 1797500000)},
        PdfCase{"SunLineOnA4", PaperSize::A4, "(A4)",
                withPreciseAlmanac(samples::sunLine(2, 1797400000))},
        PdfCase{"StarFixWithARunOnA4", PaperSize::A4, "(A4)",
                samples::starFixWithRun(1, 1797500000)},
        PdfCase{"SunLineWithARunOnLetter", PaperSize::Letter, "(letter)",
                samples::sunLineWithRun(2, 1797400000)},
        PdfCase{"LongRunsOnA4", PaperSize::A4, "(A4)", fixOfLongRuns(), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompassPdf, ACompassCheckIsOnePageOfItsFigures) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("check.pdf"));
    const LogEntry check = samples::compassCheck(11, 1797620640, 90.0, -5.0);
    ASSERT_NO_THROW(saveEntryPdf(pdf, check, PaperSize::A4));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // One page in all: unlike a sight, a compass check gets no plotting sheet.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))))
        << info.toStdString();
    const QString page = simplified(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    EXPECT_TRUE(page.contains(QStringLiteral("Compass check 2026-12-18 19:04:00 UTC")))
        << page.toStdString();
    // Labels and values are looked for separately, so the space between them on the page does not
    // matter.
    for (const FigureLine& line : compassFigures(check)) {
        EXPECT_TRUE(page.contains(line.label)) << line.label.toStdString();
        EXPECT_TRUE(page.contains(simplified(line.value))) << line.value.toStdString();
    }
    // The figures as a navigator reads them off the entry, spelled out here.
    for (const char* figure : {"Bearing by compass 243.2°", "True azimuth 245.3°",
                               "Compass error 2.1° E", "Variation 5.0° W", "Deviation 7.1° E",
                               "Heading by compass 090° C", "DR 50°00.0' N 004°00.0' W"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(figure))) << figure << page.toStdString();
}

// The sheet's scale is the largest round scale at which everything to plot fits the area.
TEST(PlottingSheet, TheLargestRoundScaleThatHoldsEveryPoint) {
    // A spread-out version of the fix that needs a much smaller scale: an intercept of 3.4 NM
    // becomes 68 NM, and half a degree of latitude moves the fix 30 NM north.
    LogEntry wide = samples::starFix(1, 1797500000);
    for (LogSight& s : wide.sights)
        if (s.reduction) s.reduction->interceptNm *= 20;
    wide.fixLat = *wide.fixLat + 0.5;
    const QSizeF area(180, 230);
    for (const LogEntry& entry :
         {samples::starFix(1, 1797500000), wide, samples::sunLine(2, 1797400000)}) {
        const SheetLayout layout = layoutSheet(entry, area);
        // Positions are in nautical miles from the dead reckoning position, which is the origin,
        // with x to the east and y to the north.
        QList<QPointF> points{QPointF(0, 0), fixOffsetNm(entry)};
        for (const LogSight& s : entry.sights) {
            if (!s.reduction || s.excluded) continue;
            // Azimuths run clockwise from north, so the sine gives east and the cosine north. An
            // intercept of 3.4 NM on 048.7° ends about 2.55 NM east and 2.24 NM north; a negative
            // one ends on the opposite side.
            const double zn = s.reduction->znDeg * M_PI / 180;
            points.append(QPointF(std::sin(zn), std::cos(zn)) * s.reduction->interceptNm);
        }
        // The sheet's centre is the middle of the area, so a point fits when it is at most half
        // the width and half the height away from it: 90 mm and 115 mm here.
        const auto fits = [&](double mmPerNm) {
            for (const QPointF& p : points) {
                const QPointF onPaper = (p - layout.centerNm) * mmPerNm;
                if (std::abs(onPaper.x()) > area.width() / 2 ||
                    std::abs(onPaper.y()) > area.height() / 2)
                    return false;
            }
            return true;
        };
        EXPECT_TRUE(fits(layout.mmPerNm)) << layout.mmPerNm;
        // The values are compared exactly, so the layout has to take its scale from the list
        // itself and not compute one that is merely close.
        EXPECT_TRUE(sheetScales().contains(layout.mmPerNm)) << layout.mmPerNm;
        // Not needlessly small: the round scales step by at most 2, so the points with a mile
        // (and the ellipse) round them fill at least 40 % of the area one way.
        double w = 0, h = 0;
        // One mile and the ellipse's long half-axis on both sides, hence the factor of 2. Without
        // an ellipse the margin is 2 NM in all.
        const double margin = 2 * (1.0 + (entry.ellipse ? entry.ellipse->semiMajorNm : 0.0));
        for (const QPointF& a : points) {
            for (const QPointF& b : points) {
                w = std::max(w, std::abs(a.x() - b.x()));
                h = std::max(h, std::abs(a.y() - b.y()));
            }
        }
        // If the next larger scale, at most twice this one, would overflow the area, this one
        // already fills about half of it; 0.4 leaves some slack. The larger of the two ratios
        // counts, as one tight direction is enough to rule out a larger scale.
        EXPECT_GE(std::max((w + margin) * layout.mmPerNm / area.width(),
                           (h + margin) * layout.mmPerNm / area.height()),
                  0.4)
            << layout.mmPerNm;
        // One minute of latitude is one nautical mile, so minutes times millimetres per mile gives
        // the distance between grid lines: 5 minutes at 3 mm per mile are 15 mm, the least
        // allowed.
        EXPECT_GE(layout.latGridMinutes * layout.mmPerNm, 15.0);
    }
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("log.csv"));
    ASSERT_NO_THROW(saveFile(path, QByteArray("old log")));
    // The writer puts some bytes on the device and then reports failure by returning false.
    // saveFile has to turn that into a SaveError and keep those bytes away from the old file.
    EXPECT_THROW(saveFile(path,
                          [](QIODevice& device) {
                              device.write("half a new");
                              return false;
                          }),
                 SaveError);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old log"));
    // The folder must hold this one file: a failed save may not leave a partial file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("log.csv")});
    // A folder that does not exist: the reason comes with the error, and the screens' form of it
    // is that reason (never an empty text, which would read as "saved").
    const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/log.csv"));
    // Caught by hand instead of with EXPECT_THROW because the error's reason is needed. The
    // ADD_FAILURE line is reached when nothing was thrown, which must not count as a pass.
    try {
        saveFile(nowhere, "x");
        ADD_FAILURE() << "saved into a folder that does not exist";
    } catch (const SaveError& error) {
        EXPECT_FALSE(error.reason().isEmpty());
        EXPECT_EQ(reasonNotSaved([&] { saveFile(nowhere, "x"); }), error.reason());
    }
    // An empty text stands for success. This call replaces the old file, so it comes after the
    // checks of the old contents.
    EXPECT_EQ(reasonNotSaved([&] { saveFile(path, QByteArray("new log")); }), QString());
}

int main(int argc, char** argv) {
    // Set before the application object is created, because Qt picks its platform there. The
    // offscreen platform lets the tests run without a display; a value already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The PDF pages contain text, and Qt's fonts need a QGuiApplication, so the tests have their
    // own main. The object lives until the tests have run.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
