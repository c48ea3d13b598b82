// skyreckon-almanac run as a process: exit codes and standard error for a table of command
// lines, the text page's figures against the ephemeris, the JSON, and the PDF read back.
#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cmath>

#include "almanac/angle_format.h"
#include "almanac/day_page.h"

namespace skyreckon::almanac {
namespace {

using ephemeris::Body;
using ephemeris::Instant;

// What one run left behind. An exit code of -1 stands for a run that did not end normally, so a
// crash cannot pass for one of the program's own codes.
struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Starts the program, waits up to a minute and then collects both channels. QProcess keeps reading
// the pipes while it waits, so a long page cannot block the program on a full pipe. The
// environment is a parameter so that a test can take a variable away.
ProgramRun runAlmanac(const QStringList& arguments, const QProcessEnvironment& environment =
                                                        QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(ALMANAC_PROGRAM, arguments);
    process.waitForFinished(60000);
    ProgramRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Exit code 2 is kept for command lines that cannot be used. The first case has no arguments at
// all, and three days from 2100-12-30 would end on 2101-01-01.
TEST(AlmanacProgram, BadCommandLinesExitTwoWithOneLine) {
    const QStringList cases[] = {
        {},
        {"2026-02-30"},
        {"1949-12-31"},
        {"2101-01-01"},
        {"tomorrow"},
        {"2026-12-15", "--days", "0"},
        {"2026-12-15", "--days", "367"},
        {"2100-12-30", "--days", "3"},
        {"2026-12-15", "--frobnicate"},
        {"2026-12-15", "--pdf"},
    };
    for (const QStringList& arguments : cases) {
        const ProgramRun run = runAlmanac(arguments);
        const QString joined = arguments.join(' ');
        EXPECT_EQ(run.exitCode, 2) << joined.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << joined.toStdString();
        // Exactly one newline means that the message is a single line and that this line is ended.
        EXPECT_EQ(run.err.count('\n'), 1) << joined.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("skyreckon-almanac: ")) << run.err.toStdString();
    }
}

// The command line itself is valid, so this is a failure of the work and gives 1 instead of 2. A
// missing folder makes the write fail whatever rights the user running the test has.
TEST(AlmanacProgram, UnwritablePdfExitsOneWithOneLine) {
    const ProgramRun run = runAlmanac({"2026-12-15", "--pdf", "/nonexistent-folder/page.pdf"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("/nonexistent-folder/page.pdf")) << run.err.toStdString();
}

TEST(AlmanacProgram, HelpDescribesOptionsExitCodesAndTheJsonLayout) {
    const ProgramRun run = runAlmanac({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* word : {"--days", "--json", "--pdf", "Exit codes", "\"meridianPassage\"",
                             "\"hours\"", "\"stars\""})
        EXPECT_TRUE(run.out.contains(word)) << word;
}

// The line of the text page that starts with the hour, in the given table (0: Aries and
// planets, 1: Sun and Moon).
QString hourLine(const QString& page, int table, int hour) {
    const QStringList lines = page.split('\n');
    // Starts at -1 so that the first heading makes it 0. Both tables have a line for every hour,
    // so the prefix alone would find the first table's line: for table 1 and hour 7, the "07" line
    // under the first heading is passed over.
    int seen = -1;
    const QString prefix = QString::asprintf("%02d  ", hour);
    for (const QString& line : lines) {
        if (line.startsWith("UT  ")) ++seen;
        if (seen == table && line.startsWith(prefix)) return line;
    }
    // An empty line matches no expected text, so a missing row fails in the caller's comparison.
    return {};
}

// Expected text is built from a second Ephemeris with the same format functions. This test
// therefore checks that the right figure stands in the right place; the formats have their own
// tests.
TEST(AlmanacProgram, TextPageFiguresAreTheEphemerisFigures) {
    const ProgramRun run = runAlmanac({"2026-12-15"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_TRUE(run.out.startsWith("Skyreckon almanac  2026-12-15"));
    EXPECT_TRUE(run.out.contains("from Skyreckon's ephemeris"));
    ephemeris::Ephemeris ephemeris;
    for (int hour : {0, 7, 23}) {
        const Instant instant = Instant::fromUtcDay(2026, 12, 15, hour / 24.0);
        QString expected = QString::asprintf("%02d  ", hour) +
                           QString::fromStdString(formatHourAngle(ephemeris.ghaAries(instant)));
        // The order of the columns on the page, which the comparison of the whole line depends on.
        for (Body planet : {Body::Venus, Body::Mars, Body::Jupiter, Body::Saturn}) {
            const auto place = ephemeris.body(planet, instant);
            expected += "  " + QString::fromStdString(formatHourAngle(place.gha)) + " " +
                        QString::fromStdString(formatDeclination(place.declination));
        }
        // The first table is compared as a whole line, spacing included. The second is searched
        // for its figures, because v and d are not worked out here.
        EXPECT_EQ(hourLine(run.out, 0, hour), expected);
        const auto sun = ephemeris.body(Body::Sun, instant);
        const auto moon = ephemeris.body(Body::Moon, instant);
        const QString sunMoon = hourLine(run.out, 1, hour);
        EXPECT_TRUE(sunMoon.contains(QString::fromStdString(formatHourAngle(sun.gha) + " " +
                                                            formatDeclination(sun.declination))))
            << sunMoon.toStdString();
        EXPECT_TRUE(sunMoon.contains(QString::fromStdString(formatHourAngle(moon.gha))));
        EXPECT_TRUE(sunMoon.contains(QString::fromStdString(formatDeclination(moon.declination))));
        EXPECT_TRUE(sunMoon.endsWith(QString::number(moon.horizontalParallax * 60.0, 'f', 1)));
    }
    const Instant noon = Instant::fromUtcDay(2026, 12, 15, 0.5);
    // Every star of the catalogue (the 57 selected stars, Castor and Polaris), in two columns
    // read down, alphabetical as in an almanac's star list: Acamar first, Zubenelgenubi last.
    QStringList cells;
    for (int s = 0; s < ephemeris::kStarCount; ++s) {
        const auto star = ephemeris.star(s, noon);
        // Must match the cell format of the text page, with the name padded to 14 characters.
        const QString cell = QString::asprintf("%-14s ", ephemeris::catalogueStars()[s].name) +
                             QString::fromStdString(formatHourAngle(star.sha) + " " +
                                                    formatDeclination(star.declination));
        EXPECT_TRUE(run.out.contains(cell)) << cell.toStdString();
        cells.append(cell);
    }
    const QStringList lines = run.out.split('\n');
    // indexOf() gives -1 for a missing heading, which becomes 0 here and is caught by the
    // assertion below.
    const qsizetype first = lines.indexOf("STARS at 12h UT") + 1;
    ASSERT_GT(first, 0);
    const qsizetype half = (ephemeris::kStarCount + 1) / 2;
    QStringList readDown;
    for (int column = 0; column < 2; ++column)
        for (qsizetype i = 0; i < half && first + i < lines.size(); ++i) {
            // Cells are equally wide: 14 for the name, then a space and 8 characters twice, 32 in
            // all. The right-hand cell starts after three more spaces, at 35.
            const QString cell = column == 0 ? lines[first + i].left(cells[0].size())
                                             : lines[first + i].mid(cells[0].size() + 3);
            // With an odd number of stars the last row has no right-hand cell; mid() past the end
            // gives an empty string, which is left out.
            if (!cell.trimmed().isEmpty()) readDown.append(cell.left(14).trimmed());
        }
    ASSERT_EQ(readDown.size(), ephemeris::kStarCount) << run.out.toStdString();
    EXPECT_EQ(readDown.front(), "Acamar");
    EXPECT_EQ(readDown.back(), "Zubenelgenubi");
    // Strictly less, so a star printed twice fails as well as one out of order.
    for (qsizetype i = 1; i < readDown.size(); ++i)
        EXPECT_LT(readDown[i - 1], readDown[i]) << "out of order at " << i;

    EXPECT_TRUE(run.out.contains("Mer. Pass. (UT): Sun 11:55"));
}

// The three days cross the end of a year, so the calendar step is tested through the program too.
TEST(AlmanacProgram, SeveralDaysArePrintedInOrder) {
    const ProgramRun run = runAlmanac({"2026-12-30", "--days", "3"});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.count("Skyreckon almanac  "), 3);
    const qsizetype a = run.out.indexOf("2026-12-30"), b = run.out.indexOf("2026-12-31"),
                    c = run.out.indexOf("2027-01-01");
    // The check for a >= 0 matters because a missing date gives -1, which would otherwise count as
    // coming first.
    EXPECT_TRUE(a >= 0 && a < b && b < c);
    // The last permitted day must still work, although the Moon's v and d for 23h need its place
    // at 24h, which is already in 2101.
    EXPECT_EQ(runAlmanac({"2100-12-31"}).exitCode, 0);
}

// Doubles are compared to within a few units in the last place, so figures rounded as on the text
// page would fail.
TEST(AlmanacProgram, JsonHoldsTheFiguresAtFullPrecision) {
    const ProgramRun run = runAlmanac({"2026-12-15", "--days", "2", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    const QJsonArray days = document.object()["days"].toArray();
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[1].toObject()["date"].toString(), "2026-12-16");
    const QJsonObject day = days[0].toObject();
    const QJsonArray hours = day["hours"].toArray();
    ASSERT_EQ(hours.size(), 24);
    ASSERT_EQ(day["stars"].toArray().size(), ephemeris::kStarCount);
    ephemeris::Ephemeris ephemeris;
    const Instant instant = Instant::fromUtcDay(2026, 12, 15, 13 / 24.0);
    const QJsonObject h13 = hours[13].toObject();
    EXPECT_EQ(h13["hour"].toInt(), 13);
    EXPECT_DOUBLE_EQ(h13["aries"].toObject()["gha"].toDouble(), ephemeris.ghaAries(instant));
    // Indexed by Body number, so the order must follow the enumeration: the loop below pairs
    // keys[b] with body b.
    const char* keys[] = {"sun", "moon", "venus", "mars", "jupiter", "saturn"};
    for (int b = 0; b < ephemeris::kBodyCount; ++b) {
        const auto place = ephemeris.body(static_cast<Body>(b), instant);
        EXPECT_DOUBLE_EQ(h13[keys[b]].toObject()["gha"].toDouble(), place.gha) << keys[b];
        EXPECT_DOUBLE_EQ(h13[keys[b]].toObject()["dec"].toDouble(), place.declination) << keys[b];
    }
    // The JSON lists stars in catalogue order, so a catalogue index finds the star directly,
    // unlike on the text page, which is alphabetical.
    const QJsonObject polaris = day["stars"].toArray()[ephemeris::kPolaris].toObject();
    EXPECT_EQ(polaris["name"].toString(), "Polaris");
    EXPECT_DOUBLE_EQ(
        polaris["dec"].toDouble(),
        ephemeris.star(ephemeris::kPolaris, Instant::fromUtcDay(2026, 12, 15, 0.5)).declination);
    // isDouble() is false for a null, a string or an absent key, so this asks for a real number.
    EXPECT_TRUE(day["meridianPassage"].toObject()["sun"].isDouble());
}

TEST(AlmanacProgram, PdfHoldsThePagesAsText) {
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // The folder and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    const QString path = dir.filePath("almanac.pdf");
    // Without a session's run-time folder, as from cron or a login shell without one, the program
    // still prints nothing of Qt's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    const ProgramRun run = runAlmanac({"2026-12-15", "--days", "2", "--pdf", path}, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(run.err, QString());
    QProcess process;
    // -layout keeps figures of one row on one line, and "-" sends the text to standard output.
    process.start(pdftotext, {"-layout", path, "-"});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput());
    // pdftotext ends each page with a form feed, so two days of two sheets give 4.
    EXPECT_EQ(text.count('\f'), 4) << "two sheets per day";
    ephemeris::Ephemeris ephemeris;
    const Instant instant = Instant::fromUtcDay(2026, 12, 15, 0.0);
    // One figure each for Aries, Sun, Moon and Saturn at 0h of the first day, formatted as on the
    // text page, so the PDF must hold searchable text and not just drawn shapes.
    for (const std::string& figure :
         {formatHourAngle(ephemeris.ghaAries(instant)),
          formatHourAngle(ephemeris.body(Body::Sun, instant).gha),
          formatDeclination(ephemeris.body(Body::Moon, instant).declination),
          formatHourAngle(ephemeris.body(Body::Saturn, instant).gha)})
        EXPECT_TRUE(text.contains(QString::fromStdString(figure))) << figure;
    for (const char* word : {"2026-12-15", "2026-12-16", "SUN", "MOON", "VENUS", "SATURN",
                             "Polaris", "Rigil Kent.", "Mer. Pass.", "from Skyreckon's ephemeris"})
        EXPECT_TRUE(text.contains(word)) << word;
}

}  // namespace
}  // namespace skyreckon::almanac
