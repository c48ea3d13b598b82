// The logbook on the real SQLite driver in temporary folders: what is saved comes back, entries
// (fixes, Sun lines, compass checks, sights worked from runs of shots) are listed newest first
// and paged, removals can be undone, a log of an earlier version of the tables opens with its
// entries, and the faults a navigator's machine can have (a damaged or newer file, a second copy,
// a read-only folder, a full disk, a killed process) lose nothing that was confirmed saved and
// never destroy the old file.
#include "logbook/logbook.h"
#include "log_samples.h"
#include "logbook/log_schema.h"
#include "logbook/session_codec.h"
#include "test_folders.h"

#include <algorithm>
#include <atomic>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qguiapplication.h>
#include <QtSql/qsqldatabase.h>
#include <QtSql/qsqlerror.h>
#include <QtSql/qsqlquery.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace skyreckon::logbook;
using skyreckon::logbook::testing::FaultFolder;

namespace {

// Gives the tests short delays: changes are gathered for 20 ms before they are written, and a
// failed write is tried again after 50 ms. Tests that depend on a longer gathering time override
// it.
LogbookOptions quick(const QString& folder) {
    LogbookOptions options;
    options.folder = folder;
    options.coalesce = std::chrono::milliseconds(20);
    options.retry = std::chrono::milliseconds(50);
    return options;
}

// Opens the log as a starting program does. A test that reopens a folder must destroy the earlier
// Logbook first, or the new one opens as a second copy and cannot write; hence the inner blocks
// and the reset() calls before a reopening.
std::unique_ptr<Logbook> openLog(const QString& folder) {
    auto log = std::make_unique<Logbook>(quick(folder));
    log->open();
    return log;
}

// Waits (on the saved signal, not a fixed time) until every save handed over is on the disk.
bool waitSaved(const Logbook& log) {
    // Both counters are read again on every pass while the event loop runs, for at most five
    // seconds. False means time ran out, so callers assert on the result.
    return QTest::qWaitFor([&] { return log.savedGeneration() >= log.handedOver(); }, 5000);
}

// An empty result stands for an empty file and also for one that cannot be opened.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sorted by name, so a set-aside database comes before its "-wal" companion, whose name is the
// same with a suffix. The tests index the list on that basis.
QStringList asideFiles(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("logbook.sqlite.unreadable-*")}, QDir::Files,
                                  QDir::Name);
}

// Runs SQL on a logbook file directly (to age or damage it as another version would).
void rawExec(const QString& path, const QString& statement) {
    {
        // The database handle and the query must be gone before removeDatabase, which otherwise
        // warns that the connection is still in use; the inner block ends their lives in time.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

// The first value a query on the file gives, invalid when it fails.
QVariant rawValue(const QString& path, const QString& statement) {
    QVariant value;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement) && query.next()) value = query.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return value;
}

// A log as an earlier version of the tables held it (written here statement by statement, as that
// version's program wrote it): the session and a Sun line with its sight.
void fillOldLog(QSqlDatabase& db, int version, const LogEntry& sunLine) {
    const auto run = [&](const QString& statement, const QVariantList& values = {}) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.prepare(statement)) << statement.toStdString();
        for (const QVariant& v : values) query.addBindValue(v);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    };
    ASSERT_LT(version, kSchemaVersion);
    for (const Migration& step : migrations()) {
        if (step.toVersion > version) break;
        for (const QString& statement : step.statements) run(statement);
    }
    run(QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
    run(QStringLiteral("INSERT INTO schema_version VALUES (?)"), {version});
    run(QStringLiteral("INSERT INTO session (id, saved_at, document) VALUES (1, 1797400000, ?)"),
        {QString::fromUtf8(encodeSession(samples::session()))});
    const LogEntry& e = sunLine;
    run(QStringLiteral("INSERT INTO entry (id, kind, reference_time, dr_lat, dr_lon, eye_height_m, "
                       "index_corr_arcmin, course_deg, speed_kn, sight_count) "
                       "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, 1)"),
        {qint64(e.id), qint64(e.referenceTime), e.dr.lat, e.dr.lon, e.dr.eyeHeightM,
         e.dr.indexCorrArcmin, e.dr.courseDeg, e.dr.speedKn});
    const LogSight& s = e.sights[0];
    const SightReduction& r = *s.reduction;
    run(QStringLiteral(
            "INSERT INTO sight (entry_id, position, body, name, time, hs_deg, reduced, dip_arcmin, "
            "refraction_arcmin, sd_parallax_arcmin, ho_deg, hc_deg, zn_deg, run_arcmin, "
            "ho_advanced_deg, intercept_nm, excluded, alt_deg_text, alt_min_text, hour_text, "
            "minute_text, second_text) "
            "VALUES (?, 0, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"),
        {qint64(e.id), s.body, s.name, qint64(s.time), *s.hsDeg, r.dipArcmin, r.refractionArcmin,
         r.sdParallaxArcmin, r.hoDeg, r.hcDeg, r.znDeg, r.runArcmin, r.hoAdvancedDeg, r.interceptNm,
         s.texts.altDeg, s.texts.altMin, s.texts.hour, s.texts.minute, s.texts.second});
}

void writeOldLog(const QString& path, int version, const LogEntry& sunLine) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        fillOldLog(db, version, sunLine);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
}

}  // namespace

TEST(Logbook, SessionComesBackAsSaved) {
    QTemporaryDir dir;
    {
        auto log = openLog(dir.path());
        EXPECT_FALSE(log->restoredSession().has_value());
        EXPECT_EQ(log->state(), LogState::Writable);
        EXPECT_TRUE(log->notice().isEmpty());
        SessionSnapshot first = samples::session();
        // Makes the first session differ from the second in one field, so restoring the wrong one
        // shows up.
        first.sun.altDeg = QStringLiteral("1");
        log->saveSession(first);
        log->saveSession(samples::session());  // the newest wins
        ASSERT_TRUE(waitSaved(*log));
    }
    auto log = openLog(dir.path());
    // This is a new Logbook over the same folder. The first was destroyed with its block, so the
    // session can only have come from the file.
    ASSERT_TRUE(log->restoredSession().has_value());
    EXPECT_EQ(*log->restoredSession(), samples::session());
    EXPECT_EQ(log->restoredSession()->stars[1].texts.altDeg, samples::kAwkwardText);
}

TEST(Logbook, ASessionWrittenBeforeAddedBodiesReadsWithNone) {
    // The document as the program wrote it before bodies could be added: no "bodies".
    const QByteArray older =
        R"({"stars":[{"body":5,"name":"Capella","gha":281.2,"dec":46,"alt":40.5,"az":48.7,)"
        R"("texts":{"altDeg":"40","altMin":"31.2","hour":"18","minute":"42","second":"10"},)"
        R"("excluded":false}],"sun":{},"manualUtc":false,"date":"","hour":"","minute":"",)"
        R"("second":""})";
    const std::optional<SessionSnapshot> session = decodeSession(older);
    ASSERT_TRUE(session.has_value());
    EXPECT_TRUE(session->bodies.isEmpty());
    ASSERT_EQ(session->stars.size(), 1);
    EXPECT_EQ(session->stars[0].texts.altMin, QStringLiteral("31.2"));
    // Nor runs of shots: every sight a single shot judged by the rule.
    EXPECT_TRUE(session->stars[0].moreShots.isEmpty());
    EXPECT_EQ(session->stars[0].firstHand, kShotByRule);
    EXPECT_TRUE(session->sunMoreShots.isEmpty());
    EXPECT_EQ(session->sunFirstHand, kShotByRule);
    EXPECT_EQ(decodeSession(encodeSession(samples::session())), samples::session());
}

// A run's shots in the session document: what was typed comes back, and what this program
// cannot use (a hand it does not know, more shots than a run holds) reads as harmless.
TEST(Logbook, ASessionKeepsEveryRunOfShots) {
    const SessionSnapshot sample = samples::session();
    ASSERT_FALSE(sample.stars[0].moreShots.isEmpty());
    ASSERT_FALSE(sample.bodies[0].moreShots.isEmpty());
    ASSERT_FALSE(sample.sunMoreShots.isEmpty());
    const std::optional<SessionSnapshot> back = decodeSession(encodeSession(sample));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->stars[0].moreShots, sample.stars[0].moreShots);
    EXPECT_EQ(back->stars[0].firstHand, kShotKeptByHand);
    EXPECT_EQ(back->bodies[0].moreShots, sample.bodies[0].moreShots);
    EXPECT_EQ(back->sunMoreShots, sample.sunMoreShots);
    EXPECT_EQ(back->sunFirstHand, kShotLeftOutByHand);
    EXPECT_EQ(*back, sample);

    // The hand as another document may hold it.
    struct HandCase {
        const char* json;
        int hand;
    };
    for (const HandCase& c : {HandCase{"1", kShotKeptByHand}, HandCase{"2", kShotLeftOutByHand},
                              HandCase{"0", kShotByRule}, HandCase{"3", kShotByRule},
                              HandCase{"-1", kShotByRule}, HandCase{"1.5", kShotByRule},
                              HandCase{"\"1\"", kShotByRule}, HandCase{"null", kShotByRule}}) {
        SCOPED_TRACE(c.json);
        const QByteArray document = QByteArray(R"({"stars":[{"body":5,"firstHand":)") + c.json +
                                    R"(,"moreShots":[{"texts":{"altDeg":"40"},"hand":)" + c.json +
                                    R"(}]}],"sunFirstHand":)" + c.json +
                                    R"(,"sunMoreShots":[{"hand":)" + c.json + "}]}";
        const std::optional<SessionSnapshot> read = decodeSession(document);
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->stars.size(), 1);
        EXPECT_EQ(read->stars[0].firstHand, c.hand);
        ASSERT_EQ(read->stars[0].moreShots.size(), 1);
        EXPECT_EQ(read->stars[0].moreShots[0].hand, c.hand);
        EXPECT_EQ(read->stars[0].moreShots[0].texts.altDeg, QStringLiteral("40"));
        EXPECT_EQ(read->sunFirstHand, c.hand);
        ASSERT_EQ(read->sunMoreShots.size(), 1);
        EXPECT_EQ(read->sunMoreShots[0].hand, c.hand);
    }

    // A run is at most nine shots: of more than eight more shots the first eight are read.
    SessionSnapshot tooMany = sample;
    tooMany.bodies[0].moreShots.clear();
    for (int i = 0; i < 11; ++i)
        tooMany.bodies[0].moreShots.append({{QString::number(i), {}, {}, {}, {}}, kShotByRule});
    tooMany.sunMoreShots = tooMany.bodies[0].moreShots;
    const std::optional<SessionSnapshot> cut = decodeSession(encodeSession(tooMany));
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->bodies[0].moreShots, tooMany.bodies[0].moreShots.first(kMaxMoreShots));
    EXPECT_EQ(cut->sunMoreShots, tooMany.sunMoreShots.first(kMaxMoreShots));
    // More shots that are no list read as none.
    const std::optional<SessionSnapshot> odd =
        decodeSession(R"({"stars":[{"body":5,"moreShots":{"texts":{}}}],"sunMoreShots":7})");
    ASSERT_TRUE(odd.has_value());
    EXPECT_TRUE(odd->stars[0].moreShots.isEmpty());
    EXPECT_TRUE(odd->sunMoreShots.isEmpty());
}

// An altitude typed in a more shot alone is a typed sight (the session is worth keeping).
TEST(Logbook, AnAltitudeTypedInAMoreShotIsATypedSight) {
    SessionSnapshot blank;
    blank.stars.append(samples::session().stars[0]);
    blank.stars[0].texts = {};
    blank.bodies.append(samples::session().bodies[0]);
    blank.bodies[0].texts = {};
    const ShotRecord typed{{QStringLiteral("40"), {}, QStringLiteral("18"), {}, {}}, kShotByRule};
    const ShotRecord timeOnly{{{}, QStringLiteral(" "), QStringLiteral("18"), {}, {}}, kShotByRule};
    struct Case {
        const char* name;
        QList<ShotRecord> SessionSnapshot::*sun;
        bool starRow, bodyRow;
    };
    for (const Case& c :
         {Case{"star row", nullptr, true, false}, Case{"added body", nullptr, false, true},
          Case{"Sun", &SessionSnapshot::sunMoreShots, false, false}}) {
        SCOPED_TRACE(c.name);
        SessionSnapshot s = blank;
        s.stars[0].moreShots = {timeOnly};
        s.bodies[0].moreShots = {timeOnly};
        s.sunMoreShots = {timeOnly};
        EXPECT_FALSE(s.hasTypedSights());
        if (c.starRow) s.stars[0].moreShots.append(typed);
        if (c.bodyRow) s.bodies[0].moreShots.append(typed);
        if (c.sun) (s.*c.sun).append(typed);
        EXPECT_TRUE(s.hasTypedSights());
    }
}

// The words the screens and the exports give for a shot.
TEST(Logbook, AShotsReasonReadsAsTheCardSaysIt) {
    struct Case {
        int reason;
        std::optional<double> hs, others, limit;
        const char* text;
    };
    const Case cases[] = {
        {kShotInUse, 40.5, 0.4, 1.5, "used"},
        {kShotInUse, std::nullopt, std::nullopt, std::nullopt, "no altitude"},
        {kShotUsedKeptByHand, 40.5, 2.6, 1.5, "kept by hand"},
        {kShotLeftOutByNavigator, 40.5, 0.1, 1.5, "left out by hand"},
        {kShotLeftOutByNavigator, std::nullopt, std::nullopt, std::nullopt, "left out by hand"},
        {kShotOffTheLine, 40.5, 3.24, 1.5, "left out: 3.2′ off the others' line (limit 1.5′)"},
        // Below the line it is as far off; a limit from a wide scatter.
        {kShotOffTheLine, 40.5, -4.06, 2.72, "left out: 4.1′ off the others' line (limit 2.7′)"},
    };
    for (const Case& c : cases) {
        LogShot shot;
        shot.reason = c.reason;
        shot.hsDeg = c.hs;
        shot.othersDistanceArcmin = c.others;
        shot.limitArcmin = c.limit;
        EXPECT_EQ(shotReasonText(shot), QString::fromUtf8(c.text));
        EXPECT_EQ(shot.leftOut(),
                  c.reason == kShotLeftOutByNavigator || c.reason == kShotOffTheLine);
    }
}

TEST(Logbook, EntriesComeBackNewestFirstAndPaged) {
    QTemporaryDir dir;
    const LogEntry older = samples::starFix(101, 1797300000);
    const LogEntry sun = samples::sunLine(102, 1797400000);
    LogEntry newest = samples::starFix(103, 1797500000);
    newest.almanac = kPreciseAlmanac;  // kept with the entry and its summary
    {
        auto log = openLog(dir.path());
        for (const LogEntry& e : {older, sun, newest}) log->putEntry(e);
        ASSERT_TRUE(waitSaved(*log));
    }
    auto log = openLog(dir.path());
    EXPECT_GT(log->newEntryId(), 103);
    EXPECT_EQ(log->entries(), (QList<LogEntry>{newest, sun, older}));
    EXPECT_EQ(log->entryCount(), 3);
    EXPECT_EQ(log->summaries(0, 2), (QList<EntrySummary>{summaryOf(newest), summaryOf(sun)}));
    EXPECT_EQ(log->summaries(2, 2), (QList<EntrySummary>{summaryOf(older)}));
    EXPECT_EQ(log->entry(102), sun);
    EXPECT_FALSE(log->entry(999).has_value());
    // Absent figures stay absent: the Sun line's fix, the excluded sight's reduction, a residual.
    const LogEntry back = *log->entry(101);
    EXPECT_FALSE(log->entry(102)->hasFix());
    EXPECT_FALSE(back.sights[3].reduction.has_value());
    EXPECT_FALSE(back.sights[2].residualNm.has_value());
    EXPECT_TRUE(back.sights[3].excluded);
}

// putEntry with an id already in the log replaces that entry. The second version removes and
// clears things as well as changing them, because values left over from the first are what a
// careless update would keep.
TEST(Logbook, ALaterComputeUpdatesTheSameEntry) {
    QTemporaryDir dir;
    auto log = openLog(dir.path());
    const std::int64_t id = log->newEntryId();
    LogEntry entry = samples::starFix(id, 1797500000);
    log->putEntry(entry);
    ASSERT_TRUE(waitSaved(*log));
    entry.sights.removeLast();  // fewer sights: the old sight rows must not linger
    entry.sights[0].excluded = true;
    // A figure that was present becomes absent, here and for the spread below, so the stored value
    // has to be cleared and not merely left unwritten.
    entry.sights[0].reduction.reset();
    entry.fixLat = 50.1;
    entry.spreadNm.reset();
    log->putEntry(entry);
    ASSERT_TRUE(waitSaved(*log));
    EXPECT_EQ(log->entryCount(), 1);
    EXPECT_EQ(log->entry(id), entry);
}

// Follows the count through the steps: three entries, two after the removal, three after the undo.
// Entry 2 is then removed and purged, entry 3 only removed, which leaves one.
TEST(Logbook, RemovalCanBeUndoneUntilPurged) {
    QTemporaryDir dir;
    {
        auto log = openLog(dir.path());
        for (std::int64_t id : {1, 2, 3}) log->putEntry(samples::starFix(id, 1797500000 + id));
        log->removeEntry(2);
        EXPECT_EQ(log->entryCount(), 2);
        log->undoRemove(2);
        EXPECT_EQ(log->entryCount(), 3);
        log->removeEntry(2);
        log->purgeRemoved();
        log->removeEntry(3);  // left removed when the program ends: the page closed with it
        ASSERT_TRUE(waitSaved(*log));
        EXPECT_EQ(log->entryCount(), 1);
    }
    auto log = openLog(dir.path());
    // Neither call may bring anything back: entry 2 was purged, and the removal of entry 3 became
    // final when the log was closed.
    log->undoRemove(2);
    log->undoRemove(3);
    EXPECT_EQ(log->entries(), (QList<LogEntry>{samples::starFix(1, 1797500001)}));
}

// The shots of a run go into the log with their sight and come back in the order typed; an entry
// put again replaces them, and they are removed, brought back and purged with their entry.
TEST(Logbook, ARunsShotsComeBackWithTheirSightAndGoWithTheirEntry) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("logbook.sqlite"));
    const auto shotRows = [&](std::int64_t id) {
        return rawValue(path,
                        QStringLiteral("SELECT count(*) FROM shot WHERE entry_id = %1").arg(id))
            .toInt();
    };
    const LogEntry fix = samples::starFixWithRun(21, 1797500000);
    const LogEntry sun = samples::sunLineWithRun(22, 1797400000);
    const LogEntry plain = samples::starFix(23, 1797300000);
    ASSERT_EQ(fix.sights[0].shots.size(), 4);
    {
        auto log = openLog(dir.path());
        for (const LogEntry& e : {fix, sun, plain}) log->putEntry(e);
        ASSERT_TRUE(waitSaved(*log));
    }
    auto log = openLog(dir.path());
    EXPECT_EQ(log->entries(), (QList<LogEntry>{fix, sun, plain}));
    const std::optional<LogEntry> back = log->entry(21);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, fix);
    EXPECT_EQ(back->sights[0].shots, fix.sights[0].shots);
    EXPECT_EQ(back->sights[0].scatterArcmin, 0.2);
    EXPECT_EQ(back->sights[0].shots[2].reason, kShotOffTheLine);
    EXPECT_EQ(back->sights[0].shots[1].hand, kShotKeptByHand);
    EXPECT_TRUE(back->sights[1].shots.isEmpty());  // Regulus, a single shot
    EXPECT_FALSE(back->sights[1].scatterArcmin.has_value());
    // The unjudged and the untyped shots keep their absent figures and their texts.
    const LogEntry sunBack = *log->entry(22);
    EXPECT_EQ(sunBack, sun);
    EXPECT_FALSE(sunBack.sights[0].shots[0].limitArcmin.has_value());
    EXPECT_FALSE(sunBack.sights[0].shots[2].hsDeg.has_value());
    EXPECT_EQ(sunBack.sights[0].shots[2].texts.second, samples::kAwkwardText);
    EXPECT_EQ(log->entry(23), plain);
    EXPECT_EQ(summaryOf(*back).sightCount, 4);  // a run is one sight

    // Worked again: a shot removed and another left out by hand; the run replaced whole.
    LogEntry changed = fix;
    changed.sights[0].shots.removeAt(3);
    changed.sights[0].shots[0].hand = kShotLeftOutByHand;
    changed.sights[0].shots[0].reason = kShotLeftOutByNavigator;
    changed.sights[0].scatterArcmin = 0.28;
    // And Regulus now a run of its own, moved to the front.
    changed.sights.swapItemsAt(0, 1);
    changed.sights[0].shots = {fix.sights[0].shots[1], fix.sights[0].shots[3]};
    log->putEntry(changed);
    ASSERT_TRUE(waitSaved(*log));
    EXPECT_EQ(log->entry(21), changed);
    EXPECT_EQ(shotRows(21), 3 + 2);
    // Worked again with single shots: no shot rows are left.
    LogEntry single = changed;
    for (LogSight& s : single.sights) {
        s.shots.clear();
        s.scatterArcmin.reset();
    }
    log->putEntry(single);
    ASSERT_TRUE(waitSaved(*log));
    EXPECT_EQ(log->entry(21), single);
    EXPECT_EQ(shotRows(21), 0);
    log->putEntry(changed);

    // Removed, brought back, removed and purged: the shots go with their entry, the others'
    // stay.
    log->removeEntry(21);
    EXPECT_FALSE(log->entry(21).has_value());
    log->undoRemove(21);
    EXPECT_EQ(log->entry(21), changed);
    log->removeEntry(21);
    ASSERT_TRUE(waitSaved(*log));
    EXPECT_EQ(shotRows(21), 3 + 2);  // kept while it can be brought back
    log->purgeRemoved();
    ASSERT_TRUE(waitSaved(*log));
    log.reset();
    EXPECT_EQ(shotRows(21), 0);
    EXPECT_EQ(shotRows(22), 3);
    EXPECT_EQ(openLog(dir.path())->entries(), (QList<LogEntry>{sun, plain}));
}

TEST(Logbook, ACompassCheckComesBackAndIsDeletedAndBroughtBackLikeTheOthers) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("logbook.sqlite"));
    const LogEntry fix = samples::starFix(10, 1797440000);
    const LogEntry full = samples::compassCheck(11, 1797450000, 90.0, -5.0);
    // Every optional figure absent, by amplitude, a name that SQL must carry unchanged.
    LogEntry bare = samples::compassCheck(12, 1797460000, std::nullopt, std::nullopt, -0.4);
    bare.compass->amplitude = true;
    bare.compass->name = samples::kAwkwardText;
    {
        auto log = openLog(dir.path());
        for (const LogEntry& e : {fix, full, bare}) log->putEntry(e);
        ASSERT_TRUE(waitSaved(*log));
    }
    auto log = openLog(dir.path());
    EXPECT_EQ(log->entries(), (QList<LogEntry>{bare, full, fix}));
    EXPECT_EQ(log->entry(11), full);
    EXPECT_EQ(log->summaries(0, 3),
              (QList<EntrySummary>{summaryOf(bare), summaryOf(full), summaryOf(fix)}));
    EXPECT_EQ(log->compassChecks(), (QList<LogEntry>{bare, full}));

    // Put again under its id, the check's figures are replaced.
    LogEntry changed = full;
    changed.compass->headingDeg.reset();
    changed.compass->errorDeg = 3.0;
    log->putEntry(changed);
    EXPECT_EQ(log->entry(11), changed);

    log->removeEntry(11);
    EXPECT_FALSE(log->entry(11).has_value());
    EXPECT_EQ(log->compassChecks(), (QList<LogEntry>{bare}));
    EXPECT_EQ(log->entryCount(), 2);
    log->undoRemove(11);
    EXPECT_EQ(log->entry(11), changed);
    EXPECT_EQ(log->compassChecks(), (QList<LogEntry>{bare, changed}));

    log->removeEntry(12);
    log->purgeRemoved();
    ASSERT_TRUE(waitSaved(*log));
    log.reset();
    log = openLog(dir.path());
    log->undoRemove(12);
    EXPECT_EQ(log->entries(), (QList<LogEntry>{changed, fix}));
    log.reset();
    // The purged check's figures went with its entry.
    EXPECT_EQ(rawValue(path, QStringLiteral("SELECT count(*) FROM compass_check")).toInt(), 1);
}

TEST(Logbook, ALogOfAnEarlierVersionOpensWithItsEntries) {
    const LogEntry sun = samples::sunLine(2, 1797400000);
    const LogEntry check = samples::compassCheck(3, 1797620640, 90.0, -5.0);
    const LogEntry run = samples::starFixWithRun(4, 1797500000);
    struct Case {
        const char* name;
        int version;          // the first, or the last before runs of shots
        bool readOnlyFolder;  // then it is read as it is, not brought up to date
    };
    for (const Case& c :
         {Case{"version 1", 1, false}, Case{"version 1, read-only folder", 1, true},
          Case{"version 3", 3, false}, Case{"version 3, read-only folder", 3, true}}) {
        SCOPED_TRACE(c.name);
        FaultFolder folder(1 << 20);
        const QString path = QDir(folder.path()).filePath(QStringLiteral("logbook.sqlite"));
        writeOldLog(path, c.version, sun);
        ASSERT_FALSE(::testing::Test::HasFailure());
        ASSERT_TRUE(!c.readOnlyFolder || folder.setReadOnly(true));
        auto log = openLog(folder.path());
        EXPECT_EQ(log->state(), c.readOnlyFolder ? LogState::Unsaved : LogState::Writable);
        EXPECT_TRUE(asideFiles(folder.path()).isEmpty());
        EXPECT_EQ(log->restoredSession(), samples::session());
        EXPECT_EQ(log->entries(), (QList<LogEntry>{sun}));
        EXPECT_EQ(log->summaries(0, 5), (QList<EntrySummary>{summaryOf(sun)}));
        EXPECT_TRUE(log->compassChecks().isEmpty());
        log->putEntry(check);
        log->putEntry(run);
        ASSERT_TRUE(c.readOnlyFolder || waitSaved(*log));
        EXPECT_EQ(log->entries(), (QList<LogEntry>{check, run, sun}));
        log.reset();
        EXPECT_EQ(rawValue(path, QStringLiteral("SELECT version FROM schema_version")).toInt(),
                  c.readOnlyFolder ? c.version : kSchemaVersion);
        if (c.readOnlyFolder) continue;
        log = openLog(folder.path());
        EXPECT_EQ(log->entries(), (QList<LogEntry>{check, run, sun}));
        EXPECT_EQ(log->entry(4), run);
        // The older Sun line: no shot rows, no scatter.
        EXPECT_EQ(
            rawValue(path, QStringLiteral("SELECT count(*) FROM shot WHERE entry_id = 2")).toInt(),
            0);
        EXPECT_TRUE(log->entry(2)->sights[0].shots.isEmpty());
        EXPECT_FALSE(log->entry(2)->sights[0].scatterArcmin.has_value());
    }
}

TEST(Logbook, ManyChangesShareFewTransactions) {
    QTemporaryDir dir;
    {
        LogbookOptions options = quick(dir.path());
        // The long gathering time lets all 200 saves of the loop fall into one or a few writes.
        options.coalesce = std::chrono::milliseconds(200);
        Logbook log(options);
        log.open();
        QSignalSpy saves(&log, &Logbook::saved);
        SessionSnapshot session = samples::session();
        for (int i = 0; i < 200; ++i) {
            session.sun.altMin = QString::number(i);
            log.saveSession(session);
        }
        ASSERT_TRUE(waitSaved(log));
        // The limit is three and not one, so a slow machine on which the loop outlasts a gathering
        // period still passes.
        EXPECT_LE(saves.size(), 3);
    }
    // Gathering may skip the sessions in between, but the last one, with "199", has to be the one
    // on disk.
    EXPECT_EQ(openLog(dir.path())->restoredSession()->sun.altMin, QStringLiteral("199"));
}

TEST(Logbook, EndingTheProgramWritesWhatWaits) {
    QTemporaryDir dir;
    {
        LogbookOptions options = quick(dir.path());
        // With a minute of gathering time the timer cannot fire within this short test, so only
        // the destructor at the end of the block can have written the data.
        options.coalesce = std::chrono::milliseconds(60000);
        Logbook log(options);
        log.open();
        log.saveSession(samples::session());
        log.putEntry(samples::sunLine(7, 1797400000));
    }
    auto log = openLog(dir.path());
    EXPECT_EQ(log->restoredSession(), samples::session());
    EXPECT_EQ(log->entryCount(), 1);
}

// ----- faults

struct UnreadableCase {
    // Becomes the last part of the test's name, so it must be unique and use only letters, digits
    // and underscores.
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture. It receives the full path of
    // the log file and runs before the log is opened.
    void (*make)(const QString& path);
    // A -wal file beside a file that is no SQLite database at all goes aside with it. (Beside a
    // database, SQLite reads a -wal file on open and writes back what it holds, or drops it.)
    bool walBeside;
};

class UnreadableFile : public ::testing::TestWithParam<UnreadableCase> {};

// Prepares a file the log cannot use, opens the log over it, and checks that the old bytes survive
// under a new name while an empty log takes the old place. A last reopening shows that the
// replacement is itself a good log.
TEST_P(UnreadableFile, IsSetAsideWithItsCompanionsAndANewLogStarts) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("logbook.sqlite"));
    GetParam().make(path);
    if (GetParam().walBeside) {
        QFile wal(path + QStringLiteral("-wal"));
        ASSERT_TRUE(wal.open(QIODevice::WriteOnly));
        wal.write("the write-ahead log of an unreadable file");
    }
    // Taken after the file is prepared and before the log opens, so the comparison below proves
    // that the renamed file was not altered.
    const QByteArray before = contents(path);

    auto log = openLog(dir.path());
    EXPECT_EQ(log->state(), LogState::Writable);
    EXPECT_EQ(log->noticeKind(), Logbook::Notice::SetAside);
    const QStringList aside = asideFiles(dir.path());
    ASSERT_EQ(aside.size(), GetParam().walBeside ? 2 : 1) << aside.join(' ').toStdString();
    // The stamp is a compact UTC time, as in "unreadable-20261217T093320Z". The closing anchor
    // rules out the "-wal" name, which must not sort first.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^logbook\\.sqlite\\.unreadable-\\d{8}T\\d{6}Z$"))
                    .match(aside[0])
                    .hasMatch())
        << aside[0].toStdString();
    if (GetParam().walBeside) {
        // The companion carries the same stamp, which keeps the pair recognisable as belonging
        // together.
        EXPECT_EQ(aside[1], aside[0] + QStringLiteral("-wal"));
    }
    EXPECT_EQ(log->setAsideName(), aside[0]);
    EXPECT_TRUE(log->notice().contains(aside[0]));
    EXPECT_EQ(contents(QDir(dir.path()).filePath(aside[0])), before);
    // The new log works.
    log->putEntry(samples::sunLine(5, 1797400000));
    ASSERT_TRUE(waitSaved(*log));
    log.reset();
    log = openLog(dir.path());
    // The notice belongs to the opening that set the file aside; the next one finds a sound log
    // and has nothing to report.
    EXPECT_EQ(log->noticeKind(), Logbook::Notice::None);
    EXPECT_EQ(log->entryCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UnreadableFile,
    ::testing::Values(
        UnreadableCase{"NotADatabase",
                       [](const QString& path) {
                           QFile file(path);
                           ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                           file.write(QByteArray(8192, 'N') + "this is not a logbook");
                       },
                       true},
        UnreadableCase{"DamagedHeader",
                       [](const QString& path) {
                           {
                               // Writes a real log first; the block closes it, so the file is
                               // complete before its header is changed.
                               Logbook log(quick(QFileInfo(path).path()));
                               log.open();
                               log.putEntry(samples::sunLine(5, 1797400000));
                           }
                           QFile file(path);
                           // ReadWrite does not truncate, so the write replaces the start of the
                           // header and the rest of the database stays in place.
                           ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                           file.write("SQLite format 2\0garbage");
                       },
                       true},
        UnreadableCase{"AnotherProgramsDatabase",
                       [](const QString& path) {
                           // The file is a sound SQLite database but has none of the logbook's
                           // tables, so being readable by SQLite is not enough to be accepted.
                           rawExec(path, QStringLiteral("CREATE TABLE songs (title TEXT)"));
                       },
                       false},
        UnreadableCase{"NewerSchema",
                       [](const QString& path) {
                           { Logbook(quick(QFileInfo(path).path())).open(); }
                           // The temporary Logbook above is destroyed at the end of its statement,
                           // so the file is closed before its version is raised to 99.
                           rawExec(path, QStringLiteral("UPDATE schema_version SET version = 99"));
                       },
                       false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first log stays open throughout, which is what makes the second one read-only. The second
// can read the saved data and takes changes in memory, but none of them may reach the file, even
// when it is destroyed.
TEST(Logbook, ASecondCopyReadsAndNeverWritesOrMovesTheLog) {
    QTemporaryDir dir;
    auto first = openLog(dir.path());
    first->saveSession(samples::session());
    first->putEntry(samples::starFix(1, 1797500000));
    ASSERT_TRUE(waitSaved(*first));

    auto second = openLog(dir.path());
    EXPECT_EQ(second->state(), LogState::OtherCopy);
    EXPECT_TRUE(second->readOnly());
    EXPECT_EQ(second->noticeKind(), Logbook::Notice::OtherCopy);
    EXPECT_EQ(second->restoredSession(), samples::session());
    EXPECT_EQ(second->entryCount(), 1);
    SessionSnapshot other = samples::session();
    other.stars.clear();
    second->saveSession(other);
    second->putEntry(samples::sunLine(2, 1797600000));
    second->removeEntry(1);
    // The second copy shows what it was given, over the file's rows.
    EXPECT_EQ(second->entries(), (QList<LogEntry>{samples::sunLine(2, 1797600000)}));
    second.reset();
    EXPECT_TRUE(asideFiles(dir.path()).isEmpty());

    // The first copy still has its entry and has not gained the other's.
    EXPECT_EQ(first->entries(), (QList<LogEntry>{samples::starFix(1, 1797500000)}));
    // Closes the first copy so the last check reads the file through a log that is not itself a
    // second copy.
    first.reset();
    EXPECT_EQ(openLog(dir.path())->restoredSession(), samples::session());
}

TEST(Logbook, AReadOnlyFolderKeepsTheLogInMemoryAndSavesWhenItCan) {
    FaultFolder folder(1 << 20);
    {
        auto log = openLog(folder.path());
        // Saved when the block ends, which leaves a valid log file in the folder before it becomes
        // read-only.
        log->putEntry(samples::starFix(1, 1797500000));
    }
    ASSERT_TRUE(folder.setReadOnly(true)) << "cannot make the folder read-only";
    auto log = openLog(folder.path());
    EXPECT_EQ(log->state(), LogState::Unsaved);
    EXPECT_EQ(log->noticeKind(), Logbook::Notice::CannotSave);
    // The spy is connected after opening, so the notice given at open is not counted, and a
    // further failed save must not repeat it.
    QSignalSpy notices(log.get(), &Logbook::noticeChanged);
    log->saveSession(samples::session());
    log->putEntry(samples::sunLine(2, 1797600000));
    EXPECT_TRUE(log->entries().contains(samples::sunLine(2, 1797600000)));
    // A save that is kept only in memory must not be counted as saved.
    EXPECT_LT(log->savedGeneration(), log->handedOver());
    EXPECT_EQ(notices.size(), 0);  // said once, at open

    ASSERT_TRUE(folder.setReadOnly(false));
    // The test does nothing more to the log than wait: the repeated attempts have to notice by
    // themselves that the folder can be written again.
    ASSERT_TRUE(waitSaved(*log));
    EXPECT_EQ(log->noticeKind(), Logbook::Notice::None);
    EXPECT_EQ(log->state(), LogState::Writable);
    log.reset();
    log = openLog(folder.path());
    EXPECT_EQ(log->restoredSession(), samples::session());
    EXPECT_EQ(log->entries(),
              (QList<LogEntry>{samples::sunLine(2, 1797600000), samples::starFix(1, 1797500000)}));
}

// A full disk, as SQLite reports it (injected), and a real one where a small tmpfs can be mounted.
TEST(Logbook, AFailedWriteIsReportedOnceAndWrittenLater) {
    QTemporaryDir dir;
    // Atomic because the test changes it while the log may be reading it from another thread.
    std::atomic<bool> full{false};
    LogbookOptions options = quick(dir.path());
    options.writeFault = [&] {
        return full.load();
    };
    Logbook log(options);
    log.open();
    QSignalSpy notices(&log, &Logbook::noticeChanged);
    full = true;
    log.saveSession(samples::session());
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.noticeKind() == Logbook::Notice::CannotSave; }));
    log.putEntry(samples::starFix(1, 1797500000));
    EXPECT_EQ(log.entryCount(), 1);  // kept in memory, still listed
    // 200 ms at a retry delay of 50 ms leaves room for about four attempts, yet the count below
    // must still be one.
    QTest::qWait(200);               // several retries fail meanwhile
    EXPECT_EQ(notices.size(), 1);
    full = false;
    ASSERT_TRUE(waitSaved(log));
    EXPECT_EQ(log.noticeKind(), Logbook::Notice::None);
    // The second signal is the notice being withdrawn after the write succeeded.
    EXPECT_EQ(notices.size(), 2);
}

TEST(Logbook, AFullDiskLosesNothingOnceThereIsRoomAgain) {
    FaultFolder folder(256 * 1024);
    if (!folder.mounted()) GTEST_SKIP() << "no tmpfs without root; the injected fault covers it";
    auto log = openLog(folder.path());
    log->saveSession(samples::session());
    // The session must be on disk before the space is used up, so the end of the test can show
    // that the failed write did not harm it.
    ASSERT_TRUE(waitSaved(*log));
    ASSERT_TRUE(folder.fill());
    LogEntry big = samples::starFix(1, 1797500000);
    // Makes the entry large, with 204 sights and one text of 4000 characters, so that it needs
    // space the full file system cannot give.
    for (int i = 0; i < 200; ++i) big.sights.append(samples::starFix(1, 1797500000).sights[3]);
    big.sights.last().texts.second = QString(4000, QLatin1Char('s'));
    log->putEntry(big);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log->noticeKind() == Logbook::Notice::CannotSave; }));
    // The entry is still served from memory, complete, while it cannot be written.
    EXPECT_EQ(log->entry(1), big);
    folder.unfill();
    ASSERT_TRUE(waitSaved(*log));
    log.reset();
    log = openLog(folder.path());
    EXPECT_EQ(log->entry(1), big);
    EXPECT_EQ(log->restoredSession(), samples::session());
}

// The child process: saves the sample session and entry, says "saved" once they are on the disk,
// then waits to be killed.
int runSavingChild(const QString& folder) {
    Logbook log(quick(folder));
    log.open();
    // Connected before anything is saved, so no signal can be missed.
    QObject::connect(&log, &Logbook::saved, [&] {
        // The session and the entry may be written separately; the child speaks up only when
        // everything handed over is on disk.
        if (log.savedGeneration() < log.handedOver()) return;
        std::fputs("saved\n", stdout);
        // Output to a pipe is buffered, and a killed process does not flush it, so the parent
        // would wait in vain.
        std::fflush(stdout);
    });
    log.saveSession(samples::session());
    log.putEntry(samples::starFix(1, 1797500000));
    return QCoreApplication::exec();
}

TEST(Logbook, AProcessKilledAfterTheSaveRestoresIt) {
    QTemporaryDir dir;
    QProcess child;
    // Starts this same test program again; main recognises the flag and runs the child instead of
    // the tests.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--saving-child"), dir.path()});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    // The output may arrive in pieces, so it is collected until the word is complete. The loop
    // also ends when nothing arrives for ten seconds or the child exits, and the assertion below
    // then fails.
    while (!said.contains("saved") && child.waitForReadyRead(10000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.contains("saved")) << said.toStdString();
    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished());
    // Confirms that the child died from the signal. No destructor ran, so what is read back was
    // written before the kill.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    auto log = openLog(dir.path());
    EXPECT_EQ(log->state(), LogState::Writable);  // the dead process's lock is not held
    EXPECT_EQ(log->restoredSession(), samples::session());
    EXPECT_EQ(log->entries(), (QList<LogEntry>{samples::starFix(1, 1797500000)}));
}

int main(int argc, char** argv) {
    // A GUI application: the log list's saves write PDFs (fonts).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created before the branch below, because the child runs the event loop too, and after the
    // platform is chosen, because the constructor reads that variable.
    QGuiApplication app(argc, argv);
    // Checked before GoogleTest sees the arguments, so the child never starts the test suite
    // itself.
    if (argc == 3 && QByteArray(argv[1]) == "--saving-child")
        return runSavingChild(QString::fromLocal8Bit(argv[2]));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
