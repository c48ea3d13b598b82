// The Logbook page's deviation table over a real logbook: the compass checks with a heading and a
// deviation, by heading (oldest first on one heading), each row's texts and the name a screen
// reader reads; checks without a heading or without a variation and the other entries left out;
// the table read again after a deletion.
#include "logbook/deviation_table.h"
#include "log_samples.h"
#include "logbook/logbook.h"

#include <QtCore/qtemporarydir.h>
#include <QtTest/qsignalspy.h>
#include <gtest/gtest.h>

#include <memory>

using namespace skyreckon::logbook;

namespace {

// 2026-12-18 19:04:00 UTC
constexpr std::int64_t kEvening = 1797620640;

std::unique_ptr<Logbook> openLog(const QString& folder) {
    LogbookOptions options;
    options.folder = folder;
    auto log = std::make_unique<Logbook>(options);
    log->open();
    return log;
}

QStringList names(const DeviationTable& table) {
    QStringList rows;
    for (int i = 0; i < table.rowCount(); ++i)
        rows << table.data(table.index(i), DeviationTable::Name).toString();
    return rows;
}

}  // namespace

TEST(DeviationTable, TheChecksWithAHeadingAndADeviationByHeading) {
    QTemporaryDir dir;
    auto log = openLog(dir.path());
    struct Check {
        std::int64_t id;
        std::int64_t time;
        std::optional<double> heading, variation;
        double error;
    };
    const Check checks[] = {
        {1, kEvening, 270.0, -5.0, 1.0},                  // deviation 6.0° E
        {2, kEvening + 3600, 45.0, -5.0, -1.0},           // 4.0° E
        {3, kEvening + 7200, 180.0, 2.0, -1.0},           // 3.0° W
        {4, kEvening + 9000, std::nullopt, -5.0, 2.0},    // no heading: left out
        {5, kEvening + 10800, 135.0, std::nullopt, 2.0},  // no variation, no deviation: left out
        {6, kEvening - 86400, 45.0, -5.0, 0.5},  // 5.5° E, a day earlier on the same heading
    };
    for (const Check& c : checks)
        log->putEntry(samples::compassCheck(c.id, c.time, c.heading, c.variation, c.error));
    log->putEntry(samples::starFix(7, kEvening + 600));
    log->putEntry(samples::sunLine(8, kEvening + 1200));

    DeviationTable table;
    QSignalSpy counts(&table, &DeviationTable::countChanged);
    table.setLogbook(log.get());
    EXPECT_EQ(counts.size(), 1);
    EXPECT_EQ(table.count(), 4);
    EXPECT_EQ(names(table),
              (QStringList{"Heading 045° C, deviation 5.5° E, Sun, 17 Dec 2026 19:04 UTC",
                           "Heading 045° C, deviation 4.0° E, Sun, 18 Dec 2026 20:04 UTC",
                           "Heading 180° C, deviation 3.0° W, Sun, 18 Dec 2026 21:04 UTC",
                           "Heading 270° C, deviation 6.0° E, Sun, 18 Dec 2026 19:04 UTC"}));
    // The columns the page lays out, and the entry each row comes from.
    const QModelIndex third = table.index(2);
    EXPECT_EQ(table.data(third, DeviationTable::Heading).toString(), QStringLiteral("180° C"));
    EXPECT_EQ(table.data(third, DeviationTable::Deviation).toString(), QStringLiteral("3.0° W"));
    EXPECT_EQ(table.data(third, DeviationTable::Body).toString(), QStringLiteral("Sun"));
    EXPECT_EQ(table.data(third, DeviationTable::Time).toString(),
              QStringLiteral("18 Dec 2026 21:04 UTC"));
    EXPECT_EQ(table.data(third, DeviationTable::EntryId).toLongLong(), 3);

    // A deleted check leaves the table once it is read again, and comes back with its undoing.
    log->removeEntry(2);
    table.reload();
    EXPECT_EQ(table.count(), 3);
    EXPECT_FALSE(names(table).join('|').contains(QStringLiteral("4.0° E")));
    log->undoRemove(2);
    table.reload();
    EXPECT_EQ(table.count(), 4);
}

TEST(DeviationTable, EmptyWithoutALogOrWithoutChecks) {
    DeviationTable table;
    EXPECT_EQ(table.count(), 0);
    QTemporaryDir dir;
    auto log = openLog(dir.path());
    log->putEntry(samples::starFix(1, kEvening));
    log->putEntry(samples::compassCheck(2, kEvening, std::nullopt, -5.0));
    table.setLogbook(log.get());
    EXPECT_EQ(table.count(), 0);
    EXPECT_EQ(table.rowCount(), 0);
}
