// The log page's list over a real logbook: paging newest first, deletion with undo until the
// page closes, an entry's sights, a compass check's line and figures, and the saves the page
// offers.
#include "logbook/log_list.h"
#include "log_samples.h"
#include "logbook/logbook.h"

#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qurl.h>
#include <QtTest/qsignalspy.h>
#include <gtest/gtest.h>

#include <memory>

using namespace skyreckon::logbook;

namespace {

// Opens a logbook in the folder and puts in entries with ids from 1 up, a minute apart. With 0
// entries it adds nothing, which is how a test looks again at a folder already in use.
std::unique_ptr<Logbook> logWith(const QString& folder, int entries) {
    LogbookOptions options;
    options.folder = folder;
    auto log = std::make_unique<Logbook>(options);
    log->open();
    // Ids and times rise together, so newest first is also highest id first. Ids divisible by 3
    // are Sun lines, the rest star fixes.
    for (int i = 1; i <= entries; ++i)
        log->putEntry(i % 3 == 0 ? samples::sunLine(i, 1797000000 + 60 * i)
                                 : samples::starFix(i, 1797000000 + 60 * i));
    return log;
}

std::int64_t idAt(const LogList& list, int row) {
    return list.data(list.index(row), LogList::EntryId).toLongLong();
}

}  // namespace

TEST(LogList, PagesNewestFirst) {
    QTemporaryDir dir;
    auto log = logWith(dir.path(), 120);
    // Declaration order matters here: locals are destroyed in reverse, so the list goes before the
    // logbook it was given by raw pointer, and the log before its folder.
    LogList list;
    list.setLogbook(log.get());
    EXPECT_EQ(list.totalCount(), 120);
    // Setting the logbook loads one page of rows, while totalCount already covers the whole log.
    EXPECT_EQ(list.rowCount(), LogList::kPageSize);
    while (list.canFetchMore({})) list.fetchMore({});
    ASSERT_EQ(list.rowCount(), 120);
    for (int row = 0; row < 120; ++row) ASSERT_EQ(idAt(list, row), 120 - row);
    // Row 0 is entry 120, divisible by 3 and so a Sun line; row 1 is entry 119, a star fix.
    EXPECT_EQ(list.data(list.index(0), LogList::Position).toString(), QStringLiteral("Sun line"));
    // Three reduced sights and the excluded one: the count includes both kinds.
    EXPECT_EQ(list.data(list.index(1), LogList::SightCount).toInt(), 4);
    // The sample's 0.62 is shown to one decimal.
    EXPECT_EQ(list.data(list.index(1), LogList::Spread).toString(), QStringLiteral("0.6 NM"));
    EXPECT_TRUE(
        list.data(list.index(1), LogList::Position).toString().contains(QStringLiteral("N")));
}

TEST(LogList, DeletionIsUndoneUntilThePageCloses) {
    QTemporaryDir dir;
    auto log = logWith(dir.path(), 5);
    {
        // The inner scope stands for the open page: the list must be gone before the log is closed
        // below, because its end is what makes the last deletion final.
        LogList list;
        list.setLogbook(log.get());
        list.remove(1);  // entry 4
        EXPECT_EQ(list.rowCount(), 4);
        EXPECT_EQ(list.totalCount(), 4);
        EXPECT_TRUE(list.canUndo());
        // The deletion reaches the logbook at once, not just the list's rows.
        EXPECT_FALSE(log->entry(4).has_value());
        list.undoRemove();
        EXPECT_FALSE(list.canUndo());
        EXPECT_EQ(idAt(list, 1), 4);
        EXPECT_EQ(log->entryCount(), 5);
        list.remove(0);  // entry 5, for good once the page closes
    }
    // The first logbook is closed before a second one opens the same folder.
    log.reset();
    auto reopened = logWith(dir.path(), 0);
    // Undo is asked of the logbook itself, and entry 5 must stay gone, leaving entries 1 to 4.
    reopened->undoRemove(5);
    EXPECT_FALSE(reopened->entry(5).has_value());
    EXPECT_EQ(reopened->entryCount(), 4);
}

TEST(LogList, AnEntryOpensToItsSights) {
    QTemporaryDir dir;
    auto log = logWith(dir.path(), 1);
    LogList list;
    list.setLogbook(log.get());
    const QVariantList sights = list.sights(0);
    ASSERT_EQ(sights.size(), 4);
    const QVariantMap capella = sights[0].toMap();
    EXPECT_EQ(capella["body"].toString(), QStringLiteral("Capella"));
    // The sample altitude is 40.52°, and 0.52 × 60 = 31.2'.
    EXPECT_EQ(capella["hs"].toString(), QStringLiteral("40°31.2'"));
    // The sign of the intercept becomes a word: +3.4 reads as Toward.
    EXPECT_EQ(capella["intercept"].toString(), QStringLiteral("3.4 NM Toward"));
    EXPECT_EQ(capella["residual"].toString(), QStringLiteral("0.3 NM"));
    EXPECT_EQ(capella["run"].toString(), QString());
    // The excluded sight comes last in the sample and has no reduction, so it has no observed
    // altitude to show.
    const QVariantMap sirius = sights[3].toMap();
    EXPECT_TRUE(sirius["excluded"].toBool());
    EXPECT_TRUE(sirius["ho"].toString().isEmpty());
    EXPECT_TRUE(list.sights(7).isEmpty());

    // A sight worked from a run says so in a word.
    log->putEntry(samples::starFixWithRun(9, 1797100000));
    // Entry 9 went in behind the list's back; detaching and attaching the log makes the list read
    // it again. Its later time puts it at row 0.
    list.setLogbook(nullptr);
    list.setLogbook(log.get());
    EXPECT_EQ(list.sights(0)[0].toMap()["run"].toString(),
              QStringLiteral("run of 4 shots, 1 left out, scatter 0.2'"));
}

TEST(LogList, SavesTheEntryAndTheLog) {
    QTemporaryDir dir;
    auto log = logWith(dir.path(), 3);
    LogList list;
    list.setLogbook(log.get());
    // The spy is connected before the first save and counts through the whole test, so the two
    // failures below are the only ones.
    QSignalSpy failures(&list, &LogList::operationFailed);
    const QString pdf = dir.filePath(QStringLiteral("entry.pdf"));
    EXPECT_FALSE(list.fileExists(pdf));
    // The target is given here as a file URL and in the later saves as a plain path; both forms
    // must work.
    list.savePdf(1, QUrl::fromLocalFile(pdf).toString(), false);
    EXPECT_TRUE(list.fileExists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // Row -1 belongs to no entry, yet the call must not report a failure.
    list.saveGpx(-1, dir.filePath(QStringLiteral("log.gpx")));
    list.saveCsv(dir.filePath(QStringLiteral("log.csv")));
    EXPECT_TRUE(list.fileExists(dir.filePath(QStringLiteral("log.csv"))));
    EXPECT_TRUE(failures.isEmpty()) << failures.value(0).value(0).toString().toStdString();

    // What is not written says why, once, and leaves no file.
    list.saveCsv(dir.filePath(QStringLiteral("missing/log.csv")));
    // Row 99 is far past the three entries, so there is nothing to write.
    list.savePdf(99, dir.filePath(QStringLiteral("gone.pdf")), false);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_FALSE(failures.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(failures.at(1).at(0).toString(),
              QStringLiteral("The entry is no longer in the log."));
    EXPECT_FALSE(list.fileExists(dir.filePath(QStringLiteral("gone.pdf"))));
    EXPECT_TRUE(list.suggestedPath(QStringLiteral("pdf"), 0).endsWith(QStringLiteral(".pdf")));
}

TEST(LogList, ACompassCheckIsListedInOneLineAndOpensToItsFigures) {
    QTemporaryDir dir;
    auto log = logWith(dir.path(), 1);
    struct Case {
        std::optional<double> heading, variation;
        bool amplitude;
        const char* line;  // the list's position column
    };
    // Deviation is error minus variation, east positive: 2.1 - (-5.0) = 7.1° E and 2.1 - 1.0 =
    // 1.1° E. Without a variation the deviation is left out of the line, and a heading is shown
    // even then.
    const Case cases[] = {
        {90.0, -5.0, false, "Sun 245.3° T, error 2.1° E, deviation 7.1° E on 090° C"},
        {std::nullopt, 1.0, false, "Sun 245.3° T, error 2.1° E, deviation 1.1° E"},
        {92.5, std::nullopt, false, "Sun 245.3° T, error 2.1° E, on 092.5° C"},
        {std::nullopt, std::nullopt, true, "Sun 245.3° T by amplitude, error 2.1° E"},
    };
    // One entry a minute after the fix, each check a minute after the last: newest first.
    std::int64_t time = 1797000060;
    for (const Case& c : cases) {
        time += 60;
        // The time doubles as the id, which keeps the ids distinct from each other and from the
        // fix's id 1.
        LogEntry check = samples::compassCheck(time, time, c.heading, c.variation);
        check.compass->amplitude = c.amplitude;
        log->putEntry(check);
    }
    LogList list;
    list.setLogbook(log.get());
    ASSERT_EQ(list.rowCount(), 1 + int(std::size(cases)));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        // The cases went in oldest first, so case 0 is at row 3, case 3 at row 0, and the fix
        // below them at row 4.
        const QModelIndex row = list.index(int(std::size(cases)) - 1 - i);
        SCOPED_TRACE(cases[i].line);
        EXPECT_TRUE(list.data(row, LogList::CompassCheck).toBool());
        EXPECT_FALSE(list.data(row, LogList::SunLine).toBool());
        EXPECT_EQ(list.data(row, LogList::Position).toString(), QString::fromUtf8(cases[i].line));
        EXPECT_EQ(list.data(row, LogList::Summary).toString(),
                  QStringLiteral("Compass check ") + list.data(row, LogList::Time).toString() +
                      QStringLiteral(", ") + QString::fromUtf8(cases[i].line));
        EXPECT_EQ(list.data(row, LogList::Spread).toString(), QString());
    }

    // Opened: the figures, each said; no sights.
    const QVariantList figures = list.checkFigures(3);
    QStringList lines;
    for (const QVariant& f : figures)
        lines << f.toMap()["label"].toString() + QStringLiteral(": ") +
                     f.toMap()["value"].toString();
    // Row 3 is the first case. Its compass bearing is 245.3 - 2.1 = 243.2°, and the variation of
    // -5.0 reads as west.
    EXPECT_EQ(lines, (QStringList{"Body: Sun", "Time: 2026-12-11 14:42:00 UTC",
                                  "DR: 50°00.0' N  004°00.0' W", "Bearing by compass: 243.2°",
                                  "True azimuth: 245.3°, at the time", "Compass error: 2.1° E",
                                  "Variation: 5.0° W", "Deviation: 7.1° E",
                                  "Heading by compass: 090° C"}));
    EXPECT_TRUE(list.sights(3).isEmpty());
    // Row 0 is the amplitude case with neither variation nor heading. Unknown figures keep their
    // places and say so in words, so the indexes below match the list above.
    const QVariantList bare = list.checkFigures(0);
    ASSERT_EQ(bare.size(), figures.size());
    EXPECT_EQ(bare[4].toMap()["value"].toString(),
              QStringLiteral("245.3°, from the amplitude at rising or setting"));
    EXPECT_EQ(bare[6].toMap()["value"].toString(), QStringLiteral("not entered"));
    EXPECT_EQ(bare[7].toMap()["value"].toString(), QStringLiteral("unknown without the variation"));
    // A fix has no compass figures; its line is as before.
    EXPECT_TRUE(list.checkFigures(4).isEmpty());
    EXPECT_FALSE(list.data(list.index(4), LogList::CompassCheck).toBool());
    EXPECT_TRUE(list.data(list.index(4), LogList::Summary)
                    .toString()
                    .startsWith(QStringLiteral("Fix 2026-12-11 14:41:00 UTC, ")));
}
