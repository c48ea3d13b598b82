// The log page's list over a real logbook: paging newest first, deletion with undo until the
// page closes, an entry's sights, and the saves the page offers.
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

// Fills a log with ids from 1 up, a minute apart, where each third entry is a Sun line and the
// others are star fixes. With 0 entries it just opens what the folder already holds.
std::unique_ptr<Logbook> logWith(const QString& folder, int entries) {
    LogbookOptions options;
    options.folder = folder;
    auto log = std::make_unique<Logbook>(options);
    log->open();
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
    LogList list;
    list.setLogbook(log.get());
    EXPECT_EQ(list.totalCount(), 120);
    // Setting the logbook loads one page only, while totalCount already knows the whole log.
    EXPECT_EQ(list.rowCount(), LogList::kPageSize);
    while (list.canFetchMore({})) list.fetchMore({});
    ASSERT_EQ(list.rowCount(), 120);
    // The highest id comes first: row 0 holds entry 120 and row 119 holds entry 1, with none
    // repeated or skipped where pages meet.
    for (int row = 0; row < 120; ++row) ASSERT_EQ(idAt(list, row), 120 - row);
    // Entry 120 divides by 3 and is a Sun line; row 1 is entry 119, a star fix with four sights.
    EXPECT_EQ(list.data(list.index(0), LogList::Position).toString(), QStringLiteral("Sun line"));
    EXPECT_EQ(list.data(list.index(1), LogList::SightCount).toInt(), 4);
    EXPECT_EQ(list.data(list.index(1), LogList::Spread).toString(), QStringLiteral("0.6 NM"));
    EXPECT_TRUE(
        list.data(list.index(1), LogList::Position).toString().contains(QStringLiteral("N")));
}

TEST(LogList, DeletionIsUndoneUntilThePageCloses) {
    QTemporaryDir dir;
    auto log = logWith(dir.path(), 5);
    {
        // The inner scope stands for the open page: the list is destroyed at its end, while the
        // log it points to is still alive.
        LogList list;
        list.setLogbook(log.get());
        list.remove(1);  // entry 4
        EXPECT_EQ(list.rowCount(), 4);
        EXPECT_EQ(list.totalCount(), 4);
        EXPECT_TRUE(list.canUndo());
        // The log itself hides the entry at once, not just the list.
        EXPECT_FALSE(log->entry(4).has_value());
        list.undoRemove();
        EXPECT_FALSE(list.canUndo());
        EXPECT_EQ(idAt(list, 1), 4);
        EXPECT_EQ(log->entryCount(), 5);
        list.remove(0);  // entry 5, for good once the page closes
    }
    // The first log must be gone before the second opens: its destructor writes what waits, and
    // while it held the file's lock the second could only read.
    log.reset();
    auto reopened = logWith(dir.path(), 0);
    // Undo is asked of the log directly, which shows that the entry was purged and not merely
    // marked as removed.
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
    // Stops here on a wrong count, since the sights are taken by index below.
    ASSERT_EQ(sights.size(), 4);
    const QVariantMap capella = sights[0].toMap();
    EXPECT_EQ(capella["body"].toString(), QStringLiteral("Capella"));
    EXPECT_EQ(capella["hs"].toString(), QStringLiteral("40°31.2'"));
    EXPECT_EQ(capella["intercept"].toString(), QStringLiteral("3.4 NM Toward"));
    EXPECT_EQ(capella["residual"].toString(), QStringLiteral("0.3 NM"));
    const QVariantMap sirius = sights[3].toMap();
    EXPECT_TRUE(sirius["excluded"].toBool());
    // An excluded sight shows no Ho, but it keeps its place in the list.
    EXPECT_TRUE(sirius["ho"].toString().isEmpty());
    // A row past the end gives an empty list.
    EXPECT_TRUE(list.sights(7).isEmpty());
}

TEST(LogList, SavesTheEntryAndTheLog) {
    QTemporaryDir dir;
    auto log = logWith(dir.path(), 3);
    LogList list;
    list.setLogbook(log.get());
    // The spy must be connected before the first save, as it records only signals sent after that.
    QSignalSpy failures(&list, &LogList::operationFailed);
    const QString pdf = dir.filePath(QStringLiteral("entry.pdf"));
    EXPECT_FALSE(list.fileExists(pdf));
    // The path is given as a file URL here and as a plain path in the other saves; both forms must
    // work.
    list.savePdf(1, QUrl::fromLocalFile(pdf).toString(), false);
    EXPECT_TRUE(list.fileExists(pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    list.saveGpx(-1, dir.filePath(QStringLiteral("log.gpx")));
    list.saveCsv(dir.filePath(QStringLiteral("log.csv")));
    EXPECT_TRUE(list.fileExists(dir.filePath(QStringLiteral("log.csv"))));
    EXPECT_TRUE(failures.isEmpty()) << failures.value(0).value(0).toString().toStdString();

    // What is not written says why, once, and leaves no file.
    list.saveCsv(dir.filePath(QStringLiteral("missing/log.csv")));
    // With three entries in the log there is no row 99, so this fails for want of an entry, where
    // the save before it fails for want of a folder.
    list.savePdf(99, dir.filePath(QStringLiteral("gone.pdf")), false);
    // One signal for each failed save, in the order of the calls; the saves that worked added
    // none.
    ASSERT_EQ(failures.size(), 2);
    EXPECT_FALSE(failures.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(failures.at(1).at(0).toString(),
              QStringLiteral("The entry is no longer in the log."));
    EXPECT_FALSE(list.fileExists(dir.filePath(QStringLiteral("gone.pdf"))));
    EXPECT_TRUE(list.suggestedPath(QStringLiteral("pdf"), 0).endsWith(QStringLiteral(".pdf")));
}
