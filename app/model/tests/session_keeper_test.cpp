// The session kept by the model: what was typed, excluded and computed comes back in a new model
// on the same logbook (the fix and the Sun line computed again with the observer values used
// then), the log gets one entry per fix of the same rows and one per Sun line, and New session
// starts afresh.
#include "model/session_keeper.h"
#include "model/input_reading.h"

#include <QtCore/qregularexpression.h>
#include "model_test_support.h"

#include <QtCore/qfile.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <algorithm>

using namespace skyreckon::logbook;

namespace {

class SessionKeeping : public ModelFixture {
protected:
    LogbookOptions logOptions() const {
        LogbookOptions options;
        options.folder = folder.filePath(QStringLiteral("log"));
        options.coalesce = std::chrono::milliseconds(20);
        return options;
    }

    // A second model, as the program started again: its own clock, the same stores.
    std::unique_ptr<ObservationModel> restart() {
        model->sessionKeeper()->logbook()->flush();
        model.reset();
        auto again = std::make_unique<ObservationModel>();
        again->setCoreBinding(&binding());
        again->setClock([this] { return now + 86400 * 3; });  // three days later
        again->setPreferenceStore(std::make_unique<PreferenceStore>(storePath()));
        again->restoreInputs();
        return again;
    }

    // A round of sights: altitudes near the predicted ones on four rows, the fourth excluded.
    void typeRound() {
        const double errors[] = {0.4, -0.3, 0.2, 5.0};
        for (qsizetype i = 0; i < 4; ++i) {
            StarSightRow* row = model->starRows()[i];
            row->setAltDegText(
                QString::number(row->star().pos().alt() + errors[i] / 60.0 + 0.05, 'f', 4));
        }
        model->setExcludedAt(3, true);
        model->computeFix();
    }

    QList<LogEntry> entries() const { return model->sessionKeeper()->logbook()->entries(); }
};

}  // namespace

TEST_F(SessionKeeping, ASessionComesBackAsItWasAndIsComputedAgain) {
    model->keepSession(logOptions());
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("00"));
    typeRound();
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    model->setSunAltitudeDegText(QStringLiteral("12"));
    model->setSunAltitudeMinText(QStringLiteral("30.5"));
    model->setSunHourText(QStringLiteral("15"));
    model->setSunMinuteText(QStringLiteral("10"));
    model->computeSun();
    ASSERT_TRUE(model->sunSight().has_value());
    model->starRows()[5]->setAltMinText(QStringLiteral("typed, not computed"));

    const SessionSnapshot before = model->sessionKeeper()->capture();
    const auto fix = *model->fix();
    const auto fixTime = *model->fixTime();
    const auto sun = *model->sunSight();
    const QList<ReducedSight> reduced = model->reducedSights();
    const std::int64_t computeTime = model->computeTime();

    auto again = restart();
    again->setLatitudeText(QStringLiteral("10.000"));  // changed since: the fix keeps its DR
    again->keepSession(logOptions());
    EXPECT_EQ(again->computeTime(), computeTime);
    ASSERT_EQ(again->starRows().size(), before.stars.size());
    EXPECT_EQ(again->sessionKeeper()->capture(), before);
    EXPECT_TRUE(again->starRows()[3]->excluded());
    EXPECT_EQ(again->starRows()[5]->altMinText(), QStringLiteral("typed, not computed"));
    ASSERT_TRUE(again->fix().has_value());
    EXPECT_EQ(*again->fix(), fix);
    EXPECT_EQ(again->fixTime(), fixTime);
    EXPECT_EQ(again->reducedSights(), reduced);
    EXPECT_EQ(again->sunSight(), sun);
    EXPECT_TRUE(again->hasSky());
    EXPECT_GT(again->sessionKeeper()->restoredComputedAt(), 0);
    // Restoring wrote no new entry: the fix and the Sun line are in the log once.
    EXPECT_EQ(again->sessionKeeper()->logbook()->entryCount(), 2);
}

TEST_F(SessionKeeping, OneEntryPerFixOfTheSameRowsAndPerSunLine) {
    model->keepSession(logOptions());
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("00"));
    typeRound();
    QList<LogEntry> log = entries();
    ASSERT_EQ(log.size(), 1);
    const LogEntry first = log[0];
    EXPECT_EQ(first.kind, EntryKind::StarFix);
    ASSERT_EQ(first.sights.size(), 4);
    EXPECT_TRUE(first.sights[3].excluded);
    EXPECT_FALSE(first.sights[3].reduction.has_value());
    EXPECT_EQ(first.sights[3].texts.altDeg, model->starRows()[3]->altDegText());
    EXPECT_TRUE(first.sights[0].residualNm.has_value());
    ASSERT_TRUE(first.spreadNm.has_value());
    // The log keeps the spread the Fix card shows.
    EXPECT_EQ(*first.spreadNm, model->fixSpreadValue().value<FixSpread>().semiMajorNm());
    EXPECT_NEAR(*first.fixLat, model->fix()->lat(), 1e-12);

    model->setExcludedAt(2, true);  // Exclude: the same entry, now with two excluded
    model->computeFix();            // and again: nothing new
    log = entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].id, first.id);
    EXPECT_TRUE(log[0].sights[2].excluded);
    EXPECT_EQ(log[0].almanac, kCompactAlmanac);

    // The ephemeris chosen: the fix is worked again and its entry says so.
    model->setPreciseAlmanac(true);
    log = entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].almanac, kPreciseAlmanac);
    EXPECT_NE(*log[0].fixLat, *first.fixLat);
    model->setPreciseAlmanac(false);

    model->setSunAltitudeDegText(QStringLiteral("12"));
    model->setSunHourText(QStringLiteral("15"));
    model->computeSun();
    model->computeSun();  // the same line again: no second entry
    model->setSunAltitudeMinText(QStringLiteral("10"));
    model->computeSun();
    EXPECT_EQ(entries().size(), 3);
    model->setPreciseAlmanac(true);  // the Sun line worked again: the same entry, named so
    log = entries();
    ASSERT_EQ(log.size(), 3);
    const auto newestSun =
        std::max_element(log.cbegin(), log.cend(), [](const auto& a, const auto& b) {
            return (a.kind == EntryKind::SunLine ? a.id : 0) <
                   (b.kind == EntryKind::SunLine ? b.id : 0);
        });
    EXPECT_EQ(newestSun->kind, EntryKind::SunLine);
    EXPECT_EQ(newestSun->almanac, kPreciseAlmanac);
    model->setPreciseAlmanac(false);

    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("30"));
    typeRound();  // new rows: a new entry
    EXPECT_EQ(entries().size(), 4);
}

TEST_F(SessionKeeping, TypingAloneIsSavedWithinTheSecond) {
    model->keepSession(logOptions());
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("00"));
    Logbook& log = *model->sessionKeeper()->logbook();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.savedGeneration() == log.handedOver(); }));
    const quint64 before = log.handedOver();
    model->starRows()[1]->setAltDegText(QStringLiteral("33"));
    model->setSunSecondText(QStringLiteral("42"));
    // No operation ran: the keeper hears the texts change, the logbook writes them. The two
    // changes made before the event loop came back are one look and one session handed over.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return log.handedOver() > before && log.savedGeneration() == log.handedOver(); }));
    EXPECT_EQ(log.handedOver(), before + 1);
    auto again = restart();
    again->keepSession(logOptions());
    EXPECT_EQ(again->starRows()[1]->altDegText(), QStringLiteral("33"));
    EXPECT_EQ(again->sunSecondText(), QStringLiteral("42"));
}

TEST_F(SessionKeeping, TheFixOnScreenIsSavedAsPdfAndGpx) {
    model->keepSession(logOptions());
    SessionKeeper& keeper = *model->sessionKeeper();
    QSignalSpy failures(&keeper, &SessionKeeper::operationFailed);
    const QString path = folder.filePath(QStringLiteral("fix.pdf"));
    keeper.saveFixPdf(path, false);  // no fix yet
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures.takeFirst().at(0).toString(), QStringLiteral("There is no fix to save."));
    EXPECT_FALSE(keeper.fileExists(path));
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("00"));
    typeRound();
    EXPECT_TRUE(keeper.suggestedFixPath(QStringLiteral("pdf")).endsWith(QStringLiteral(".pdf")));
    EXPECT_FALSE(keeper.fileExists(path));
    keeper.saveFixPdf(path, true);
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_TRUE(keeper.fileExists(path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    // The same fix as a GPX waypoint at the fix's position.
    const QString gpxPath = folder.filePath(QStringLiteral("fix.gpx"));
    EXPECT_TRUE(keeper.suggestedFixPath(QStringLiteral("gpx")).endsWith(QStringLiteral(".gpx")));
    keeper.saveFixGpx(gpxPath);
    EXPECT_TRUE(failures.isEmpty());
    QFile gpx(gpxPath);
    ASSERT_TRUE(gpx.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(gpx.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("<gpx"))) << text.left(200).toStdString();
    const QRegularExpressionMatch wpt =
        QRegularExpression(QStringLiteral("<wpt lat=\"([-0-9.]+)\" lon=\"([-0-9.]+)\""))
            .match(text);
    ASSERT_TRUE(wpt.hasMatch()) << text.toStdString();
    EXPECT_NEAR(wpt.captured(1).toDouble(), model->fix()->lat(), 1e-6);
    EXPECT_NEAR(wpt.captured(2).toDouble(), model->fix()->lon(), 1e-6);
}

TEST_F(SessionKeeping, NewSessionStartsAfresh) {
    model->keepSession(logOptions());
    SessionKeeper& keeper = *model->sessionKeeper();
    EXPECT_FALSE(keeper.hasTypedSights());
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("00"));
    EXPECT_FALSE(keeper.hasTypedSights());  // the proposed times are not a sight
    typeRound();
    EXPECT_TRUE(keeper.hasTypedSights());
    keeper.newSession();
    EXPECT_FALSE(keeper.hasTypedSights());
    EXPECT_TRUE(model->starRows().isEmpty());
    EXPECT_FALSE(model->hasSky());
    EXPECT_FALSE(model->fix().has_value());
    EXPECT_EQ(entries().size(), 1);  // the log keeps the fix
    auto again = restart();
    again->keepSession(logOptions());
    EXPECT_TRUE(again->starRows().isEmpty());
    EXPECT_FALSE(again->hasSky());
}

TEST_F(SessionKeeping, AddedBodiesAreKeptLoggedAndComeBack) {
    model->keepSession(logOptions());
    computeAt(QStringLiteral("2026-05-20"), QStringLiteral("20"), QStringLiteral("45"));
    StarSightRow* moon = model->addBody(static_cast<int>(AddedBody::MoonUpperLimb));
    StarSightRow* venus = model->addBody(static_cast<int>(AddedBody::Venus));
    // A star of the catalogue that is none of the core's: kept by its own code and name.
    const QVariantList found = model->addedBodiesMatching(QStringLiteral("Kochab"));
    ASSERT_EQ(found.size(), 1);
    StarSightRow* kochab = model->addBody(found[0].toInt());
    ASSERT_TRUE(moon && venus && kochab);
    kochab->setAltDegText(QString::number(kochab->star().pos().alt() - 0.05, 'f', 4));
    moon->setAltDegText(QString::number(moon->star().pos().alt() - 0.25, 'f', 4));
    moon->setMinuteText(QStringLiteral("47"));
    venus->setAltDegText(QString::number(venus->star().pos().alt() + 0.05, 'f', 4));
    StarSightRow* star = model->starRows()[0];
    star->setAltDegText(QString::number(star->star().pos().alt() + 0.05, 'f', 4));
    model->computeFix();
    ASSERT_TRUE(model->fix() && model->fix()->valid());

    // The log entry holds the added bodies' sights by name and by their own code.
    QList<LogEntry> log = entries();
    ASSERT_EQ(log.size(), 1);
    ASSERT_EQ(log[0].sights.size(), 4);
    EXPECT_EQ(log[0].sights[1].name, QStringLiteral("Moon upper limb"));
    EXPECT_EQ(log[0].sights[1].body, addedBodyCode(AddedBody::MoonUpperLimb));
    EXPECT_EQ(bodyName(log[0].sights[2]), QStringLiteral("Venus"));
    EXPECT_EQ(bodyName(log[0].sights[3]), QStringLiteral("Kochab"));
    EXPECT_EQ(log[0].sights[3].body, addedBodyCode(*addedBodyAt(found[0].toInt())));
    ASSERT_TRUE(log[0].sights[1].reduction.has_value());
    EXPECT_LT(log[0].sights[1].reduction->sdParallaxArcmin, 50.0);  // parallax less SD
    EXPECT_EQ(log[0].referenceTime, *model->fixTime());

    // Removing a body updates the same entry.
    model->setExcluded(venus, true);
    log = entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].sights[2].excluded);

    const SessionSnapshot before = model->sessionKeeper()->capture();
    ASSERT_EQ(before.bodies.size(), 3);
    const QList<ReducedSight> reduced = model->reducedSights();
    const auto fix = *model->fix();

    auto again = restart();
    again->keepSession(logOptions());
    EXPECT_EQ(again->sessionKeeper()->capture(), before);
    ASSERT_EQ(again->bodyRows().size(), 3);
    EXPECT_EQ(again->bodyRows()[2]->star().name(), QStringLiteral("Kochab"));
    EXPECT_TRUE(again->bodyRows()[2]->placed());
    StarSightRow* moonAgain = again->bodyRows()[0];
    EXPECT_EQ(moonAgain->star().name(), QStringLiteral("Moon upper limb"));
    EXPECT_EQ(moonAgain->altDegText(), before.bodies[0].texts.altDeg);
    EXPECT_FALSE(moonAgain->altDegText().isEmpty());
    EXPECT_EQ(moonAgain->minuteText(), QStringLiteral("47"));
    EXPECT_TRUE(again->bodyRows()[1]->excluded());
    EXPECT_TRUE(moonAgain->placed());
    EXPECT_GT(moonAgain->star().pos().alt(), 10.0);
    // The fix is computed again with its sights, the Moon among them.
    ASSERT_TRUE(again->fix().has_value());
    EXPECT_EQ(*again->fix(), fix);
    EXPECT_EQ(again->reducedSights(), reduced);
    EXPECT_EQ(again->reducedRows()[1], moonAgain);
    ASSERT_TRUE(again->moonPlanets().has_value());
    EXPECT_EQ(again->sessionKeeper()->logbook()->entryCount(), 1);

    // New session: the added cards go too.
    again->sessionKeeper()->newSession();
    EXPECT_TRUE(again->bodyRows().isEmpty());
    EXPECT_FALSE(again->moonPlanets().has_value());
}

// Runs of shots in the log and the session: the fix's entry keeps every shot with its verdict
// and the run's scatter, a press that leaves a shot out updates the same entry, the session comes
// back with the runs and the navigator's words and works the same fix again; a Sun line worked
// again with a shot left out replaces its entry, another typed shot makes a new one.
TEST_F(SessionKeeping, RunsOfShotsAreLoggedAndComeBack) {
    model->keepSession(logOptions());
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("19"), QStringLiteral("00"));
    typeRound();
    StarSightRow* row = model->starRows()[0];
    SightShots* shots = row->shots();
    // Three more shots a minute apart, each read as the first plus the star's motion since, the
    // third 4′ off.
    ASSERT_TRUE(model->addShot(shots));
    model->computeFix();
    const double slope = shots->slope();  // from the run of one read shot and one empty
    const double first = sightAltitude(row->altDegText(), row->altMinText()).value();
    model->removeShot(shots, 1);
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(model->addShot(shots));
        const double arcmin = first * 60.0 + slope * 60.0 * k + (k == 2 ? 4.0 : 0.0);
        model->typeShot(shots, k, 0, QString::number(arcmin / 60.0, 'f', 6));
        model->typeShot(shots, k, 3, QStringLiteral("0%1").arg(k));
    }
    model->computeFix();
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    ASSERT_TRUE(shots->leftOut(2));

    QList<LogEntry> log = entries();
    ASSERT_EQ(log.size(), 1);
    const LogSight& sight = log[0].sights[0];
    ASSERT_EQ(sight.shots.size(), 4);
    EXPECT_EQ(sight.shots[2].reason, kShotOffTheLine);
    EXPECT_EQ(sight.shots[0].reason, kShotInUse);
    ASSERT_TRUE(sight.shots[2].limitArcmin.has_value());
    EXPECT_DOUBLE_EQ(*sight.shots[2].limitArcmin, 1.5);
    EXPECT_NEAR(*sight.shots[2].distanceArcmin, 4.0, 0.05);  // from the line of the three others
    ASSERT_TRUE(sight.scatterArcmin.has_value());
    EXPECT_EQ(sight.time, shots->outcome()->sightTime);
    EXPECT_NEAR(*sight.hsDeg, shots->outcome()->sightHsDeg, 1e-12);
    EXPECT_EQ(sight.shots[3].texts.minute, QStringLiteral("03"));

    // Putting the outlier back keeps it by hand, in the same entry.
    model->toggleShot(shots, 2);
    log = entries();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].sights[0].shots[2].hand, kShotKeptByHand);
    EXPECT_EQ(log[0].sights[0].shots[2].reason, kShotUsedKeptByHand);
    const auto fix = *model->fix();
    const SessionSnapshot before = model->sessionKeeper()->capture();
    ASSERT_EQ(before.stars[0].moreShots.size(), 3);
    EXPECT_EQ(before.stars[0].moreShots[1].hand, kShotKeptByHand);

    auto again = restart();
    again->keepSession(logOptions());
    EXPECT_EQ(again->sessionKeeper()->capture(), before);
    SightShots* shotsAgain = again->starRows()[0]->shots();
    ASSERT_EQ(shotsAgain->count(), 4);
    EXPECT_EQ(shotsAgain->hand(2), ShotHand::KeptByHand);
    ASSERT_TRUE(again->fix().has_value());
    EXPECT_EQ(*again->fix(), fix);
    EXPECT_EQ(again->sessionKeeper()->logbook()->entryCount(), 1);

    // The Sun tab's run: worked, a shot left out (the same entry), a shot typed anew (a new one).
    model = std::move(again);
    model->setSunAltitudeDegText(QStringLiteral("12"));
    model->setSunAltitudeMinText(QStringLiteral("30.5"));
    model->setSunHourText(QStringLiteral("15"));
    model->setSunMinuteText(QStringLiteral("10"));
    SightShots* sun = model->sunShots();
    for (int k = 1; k <= 2; ++k) {
        ASSERT_TRUE(model->addShot(sun));
        model->typeShot(sun, k, 0, QStringLiteral("12"));
        model->typeShot(sun, k, 1, QString::number(30.5 - 8.0 * k, 'f', 1));
        model->typeShot(sun, k, 3, QString::number(10 + k));
    }
    model->computeSun();
    ASSERT_TRUE(model->sunSight().has_value());
    EXPECT_EQ(model->sessionKeeper()->logbook()->entryCount(), 2);
    model->toggleShot(sun, 1);
    EXPECT_EQ(model->sessionKeeper()->logbook()->entryCount(), 2);
    const QList<LogEntry> afterToggle = entries();
    const auto sunEntry =
        std::find_if(afterToggle.cbegin(), afterToggle.cend(),
                     [](const LogEntry& e) { return e.kind == EntryKind::SunLine; });
    ASSERT_NE(sunEntry, afterToggle.cend());
    EXPECT_EQ(sunEntry->sights[0].shots[1].hand, kShotLeftOutByHand);
    model->typeShot(sun, 2, 1, QStringLiteral("14.0"));
    model->computeSun();
    EXPECT_EQ(model->sessionKeeper()->logbook()->entryCount(), 3);
}
