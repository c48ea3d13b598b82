// The model's operations on the real core: Compute, Compute fix, Compute Sun, Exclude, their
// messages and notifications; and, with fake cores, what an error of the binding leaves behind.
#include "model_test_support.h"

#include <QtCore/qpointer.h>

#include <cmath>
#include <map>
#include <string>

using namespace skyreckon::binding;
using namespace skyreckon::model;

namespace {

using ModelOperations = ModelFixture;

// Keeps the order of starRows(), so comparing the result with a list checks which stars were
// chosen and their order at once.
QStringList rowNames(const ObservationModel& model) {
    QStringList names;
    for (const StarSightRow* row : model.starRows()) names << row->star().name();
    return names;
}

// Types the predicted altitude of the row's star as its sextant altitude.
void typePredictedAltitude(StarSightRow* row) {
    // The whole altitude goes into the degrees field as a decimal number. Four decimals are steps
    // of 0.0001°, or 0.006′, far finer than the tolerances the fix tests use.
    row->setAltDegText(QString::number(row->star().pos().alt(), 'f', 4));
    // Emptied so that a text left from an earlier step, such as the "0" typed in
    // MessagesOfComputeFix, takes no part in the altitude.
    row->setAltMinText(QString());
}

TEST_F(ModelOperations, WorkedCheckComputeAtTheEquinoxEvening) {
    model->setLatitudeText("50.000");
    model->setLongitudeText("-4.000");
    computeAt("2026-03-20", "19", "00", "00");
    changes->clear();  // setManualUtc notified once; look at compute alone from here

    // A second Compute on the same inputs, since computeAt has already run one. The row times
    // checked below come from the compute time, while the altitudes start blank.
    model->compute();
    EXPECT_EQ(changes->count(), 1);
    EXPECT_FALSE(model->message().has_value());
    EXPECT_EQ(model->computeTime(), kEquinoxEvening);
    EXPECT_EQ(rowNames(*model),
              QStringList({"Alkaid", "Regulus", "Pollux", "Sirius", "Rigel", "Mirfak"}));
    for (const StarSightRow* row : model->starRows()) {
        EXPECT_EQ(row->altDegText(), "");
        EXPECT_EQ(row->altMinText(), "");
        EXPECT_EQ(row->hourText(), "19");
        EXPECT_EQ(row->minuteText(), "00");
        EXPECT_EQ(row->secondText(), "00");
        EXPECT_FALSE(row->excluded());
        // Star numbers start at 1 and the sky lists the stars in that order, so star n sits at
        // index n - 1. The row must carry the same star values as the sky of this Compute.
        EXPECT_EQ(row->star(), model->sky()->stars().at(row->star().number() - 1));
    }
    ASSERT_TRUE(model->sky().has_value());
    EXPECT_EQ(model->sky()->stars().size(), 33);
    // Exact equality is right here: the same core computes both sides, so a difference means that
    // the model passed another time or position than the texts give.
    EXPECT_EQ(*model->sky(), binding().skyView(kEquinoxEvening, 50.0, -4.0));
    ASSERT_TRUE(model->sunPanel().has_value());
    EXPECT_EQ(model->sunPanel()->sun(), model->sky()->sun());
    // These three calls take the calendar date of the compute time, not the instant, so the
    // expected values are asked for with 2026, 3, 20.
    EXPECT_EQ(model->sunPanel()->riseSet(), binding().sunRiseSet(2026, 3, 20, 50.0, -4.0));
    EXPECT_EQ(model->sunPanel()->twilight(), binding().nauticalTwilight(2026, 3, 20, 50.0, -4.0));
    EXPECT_EQ(model->sunPanel()->passage(), binding().sunCulmination(2026, 3, 20, 50.0, -4.0));
    // observer() holds the values used by the last operation, while currentObserver() reads the
    // texts as they are now. They agree here because no text has changed since Compute.
    EXPECT_EQ(model->observer(), model->currentObserver());
    EXPECT_TRUE(model->reducedSights().isEmpty());
    EXPECT_FALSE(model->fix().has_value());
    EXPECT_FALSE(model->fixTime().has_value());
    EXPECT_FALSE(model->sunSight().has_value());
}

TEST_F(ModelOperations, ComputeWithTheClockUsesTheCorrection) {
    now = kEquinoxEvening - 30;
    // 29.5 is rounded to 30, which lifts a clock standing at 18:59:30 to exactly 19:00:00.
    // Dropping the half second would give 18:59:59, and the rows would show 18 and 59.
    model->setClockCorrectionText("29.5");
    model->compute();
    EXPECT_EQ(model->computeTime(), kEquinoxEvening);
    ASSERT_FALSE(model->starRows().isEmpty());
    EXPECT_EQ(model->starRows()[0]->hourText(), "19");
    EXPECT_EQ(model->starRows()[0]->minuteText(), "00");
}

TEST_F(ModelOperations, RefusalsBeforeAnyCompute) {
    const struct {
        void (ObservationModel::*operation)();
        const QString& message;
    } cases[] = {
        {&ObservationModel::computeFix, ObservationModel::kComputeFirstMessage},
        {&ObservationModel::computeSun, ObservationModel::kComputeFirstMessage},
    };
    for (const auto& c : cases) {
        changes->clear();
        // With a Sun altitude present, computeSun could go ahead but for the absent Compute, so
        // the message shows that this condition is tested before the altitude.
        model->setSunAltitudeDegText("30");
        (model.get()->*c.operation)();
        // A refusal notifies too. In the second case the message is already the same text from the
        // first, and one notification is still expected.
        EXPECT_EQ(changes->count(), 1);
        EXPECT_EQ(model->message(), c.message);
        EXPECT_EQ(model->messageText(), "Press Compute first.");
        EXPECT_FALSE(model->observer().has_value());
        EXPECT_FALSE(model->sky().has_value());
        EXPECT_FALSE(model->fixTime().has_value());
        EXPECT_FALSE(model->sunSight().has_value());
    }
}

TEST_F(ModelOperations, AnInvalidManualTimeKeepsThePreviousResults) {
    computeAt("2026-03-20", "19", "00");
    // Holds the row pointers, so the later comparison demands the very same row objects, not new
    // rows with equal content.
    const QList<StarSightRow*> rows = model->starRows();
    const auto sky = model->sky();
    const auto computeTime = model->computeTime();
    // The empty date is what makes the time unreadable. Empty seconds are accepted, as the last
    // Compute of this test shows: it succeeds with the date restored and the seconds still blank.
    model->setDateText("");
    model->setSecondText("");
    changes->clear();

    model->compute();
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(model->messageText(), "Enter the date as yyyy-mm-dd and the time as hh:mm:ss.");
    EXPECT_EQ(model->starRows(), rows);
    EXPECT_EQ(model->sky(), sky);
    EXPECT_EQ(model->computeTime(), computeTime);

    // The next successful operation clears the message.
    model->setDateText("2026-03-20");
    model->compute();
    EXPECT_FALSE(model->message().has_value());
}

TEST_F(ModelOperations, ASecondComputeReplacesRowsAndClearsEveryResult) {
    computeAt("2026-03-20", "19", "00");
    // QPointer turns null when the row is destroyed, which lets the test follow the row's
    // lifetime. A plain pointer would dangle without any sign of it.
    QPointer<StarSightRow> first = model->starRows()[0];
    // Every kind of result is produced first, the star fix and the Sun sight, so that the checks
    // after the next Compute can show each one being cleared.
    for (StarSightRow* row : model->starRows()) typePredictedAltitude(row);
    model->computeFix();
    model->setSunAltitudeDegText("5");
    model->setSunHourText("18");
    model->computeSun();
    ASSERT_TRUE(model->fix().has_value());
    ASSERT_TRUE(model->sunSight().has_value());

    computeAt("2026-03-20", "19", "00");
    // The old row is still alive at this point, so a new row cannot have been given its address
    // and the comparison is meaningful.
    EXPECT_NE(model->starRows()[0], first.data());
    EXPECT_EQ(model->starRows()[0]->altDegText(), "");  // typed altitudes are dropped
    EXPECT_TRUE(model->reducedSights().isEmpty());
    EXPECT_FALSE(model->fix().has_value());
    EXPECT_FALSE(model->fixTime().has_value());
    EXPECT_FALSE(model->sunSight().has_value());
    // The rows that were on screen stay alive until the next Compute, then they are released.
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(model->retiredRows()[0], first.data());
    QPointer<StarSightRow> second = model->starRows()[0];
    // One generation of rows is retired at a time: this third Compute destroys the first rows and
    // retires the second. No events are processed before the check, so the release cannot be left
    // to the event loop.
    model->compute();
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(model->retiredRows()[0], second.data());
}

TEST_F(ModelOperations, ComputeFixOfAllSightsGivesAValidFixNearTheEstimatedPosition) {
    computeAt("2026-03-20", "19", "00");
    for (StarSightRow* row : model->starRows()) typePredictedAltitude(row);
    changes->clear();
    model->computeFix();
    EXPECT_EQ(changes->count(), 1);
    EXPECT_FALSE(model->message().has_value());
    // The sights carry the prefilled 19:00:00, which is itself a quarter hour, so the fix is for
    // 19:15:00, 900 seconds later.
    EXPECT_EQ(model->fixTime(), kEquinoxEvening + 900);  // the next quarter hour strictly after
    ASSERT_EQ(model->reducedSights().size(), 6);
    for (int i = 0; i < 6; ++i) {
        const ReducedSight& sight = model->reducedSights()[i];
        EXPECT_EQ(sight.body(), model->starRows()[i]->star().number());
        EXPECT_EQ(sight.time(), kEquinoxEvening);
        // Dip and refraction make the observed altitude a few minutes lower than predicted.
        EXPECT_LT(std::fabs(sight.intercept_nm()), 10.0);
    }
    ASSERT_TRUE(model->fix().has_value());
    EXPECT_TRUE(model->fix()->valid());
    EXPECT_EQ(model->fix()->count(), 6);
    // The two tolerances are about the same distance: 0.2° of latitude is 12 nautical miles, and
    // 0.3° of longitude at 50° north is 18 × cos 50°, about 11.6.
    EXPECT_NEAR(model->fix()->lat(), 50.0, 0.2);
    EXPECT_NEAR(model->fix()->lon(), -2.0, 0.3);
    // Solving again from the stored observer and sights must give the identical fix, which ties
    // the three results to one another.
    EXPECT_EQ(*model->fix(), binding().solveFix(*model->observer(), model->reducedSights()));

    // A plot line takes its label from the row's star and its azimuth and intercept from the
    // reduced sight. With no row left out, both lists share the same index.
    const QList<PlotLine> lines = model->starPlotLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0].label(), model->starRows()[0]->star().name());
    EXPECT_EQ(lines[0].azimuth(), model->reducedSights()[0].zn_deg());
    EXPECT_EQ(lines[0].intercept(), model->reducedSights()[0].intercept_nm());
}

TEST_F(ModelOperations, TheFixIsValidForTheQuarterHourAfterTheEarliestSight) {
    const struct {
        // In the first case the second sight, 06:04:10, lies after the fix time; going by the
        // latest sight would give 06:15. In the second case the earliest sight falls exactly on a
        // quarter hour, which itself does not count.
        QString firstTime[3], secondTime[3];
        std::int64_t fixTime;
    } cases[] = {
        {{"05", "58", "30"}, {"06", "04", "10"}, 1780293600},        // 06:00:00
        {{"06", "00", "00"}, {"06", "10", "00"}, 1780293600 + 900},  // 06:15:00
    };
    for (const auto& c : cases) {
        computeAt("2026-06-01", "06", "00");
        ASSERT_GE(model->starRows().size(), 2);
        StarSightRow* a = model->starRows()[0];
        StarSightRow* b = model->starRows()[1];
        for (auto [row, time] : {std::pair{a, c.firstTime}, std::pair{b, c.secondTime}}) {
            // The same altitude serves for both stars because the test looks at the times and the
            // number of sights, not at the position.
            row->setAltDegText("30");
            row->setAltMinText("15.5");
            row->setHourText(time[0]);
            row->setMinuteText(time[1]);
            row->setSecondText(time[2]);
        }
        model->computeFix();
        EXPECT_EQ(model->fixTime(), c.fixTime);
        ASSERT_EQ(model->reducedSights().size(), 2);
    }
}

TEST_F(ModelOperations, MessagesOfComputeFix) {
    computeAt("2026-03-20", "19", "00");
    // These pointers stay usable through the whole test because computeFix and setExcluded keep
    // the rows; it is Compute that replaces them.
    StarSightRow* row0 = model->starRows()[0];
    StarSightRow* row1 = model->starRows()[1];

    // No row contributes a sight: empty, zero, or excluded.
    row0->setAltDegText("0");
    row0->setAltMinText("0");
    // A text that is not a number counts like an empty one. The remaining rows still have the
    // blank altitudes that Compute gave them.
    row1->setAltDegText("abc");
    changes->clear();
    model->computeFix();
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(model->messageText(), "Enter at least one sextant altitude.");
    EXPECT_TRUE(model->reducedSights().isEmpty());
    EXPECT_FALSE(model->fixTime().has_value());
    EXPECT_TRUE(model->observer().has_value());

    // Exactly one sight: reduced and kept, but no fix.
    typePredictedAltitude(row0);
    model->computeFix();
    EXPECT_EQ(model->messageText(), "A fix needs at least 2 star sights.");
    EXPECT_EQ(model->reducedSights().size(), 1);
    EXPECT_FALSE(model->fix().has_value());
    // One sight is enough to set the fix time, although no fix follows. The value is kept to show
    // below that excluding every sight leaves it in place.
    const auto fixTime = model->fixTime();
    EXPECT_TRUE(fixTime.has_value());

    // All excluded after a fix with sights: the intercepts go, "Valid for" stays.
    typePredictedAltitude(row1);
    model->computeFix();
    ASSERT_TRUE(model->fix().has_value());
    // Each exclusion computes again at once: after this one a single sight remains, and after the
    // next none, so the message checked is that of the second run.
    model->setExcluded(row0, true);
    model->setExcluded(row1, true);
    EXPECT_EQ(model->messageText(), "Enter at least one sextant altitude.");
    EXPECT_TRUE(model->reducedSights().isEmpty());
    EXPECT_FALSE(model->fix().has_value());
    EXPECT_EQ(model->fixTime(), fixTime);
}

TEST_F(ModelOperations, ExcludeRecomputesAtOnceOnceAFixWasComputed) {
    computeAt("2026-03-20", "19", "00");
    StarSightRow* row0 = model->starRows()[0];
    StarSightRow* row1 = model->starRows()[1];
    typePredictedAltitude(row0);
    typePredictedAltitude(row1);

    // Before the first Compute fix the chip only changes the row.
    changes->clear();
    model->setExcluded(row0, true);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_TRUE(row0->excluded());
    EXPECT_TRUE(model->reducedSights().isEmpty());
    EXPECT_FALSE(model->message().has_value());
    // Undone so that both sights enter the fix below.
    model->setExcluded(row0, false);

    model->computeFix();
    ASSERT_TRUE(model->fix().has_value());
    const FixResult twoSightFix = *model->fix();

    changes->clear();
    // Selects the row by its index, where setExcluded takes the row itself; the results are
    // computed again either way.
    model->setExcludedAt(1, true);
    // The exclusion and the new computation are announced together, not one by one.
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(model->reducedSights().size(), 1);
    EXPECT_EQ(model->reducedSights()[0].body(), row0->star().number());
    EXPECT_FALSE(model->fix().has_value());
    EXPECT_EQ(model->messageText(), "A fix needs at least 2 star sights.");

    model->setExcluded(row1, false);
    // The counter was not cleared in between: one notification for excluding the row and one for
    // taking it back.
    EXPECT_EQ(changes->count(), 2);
    // Taking the exclusion back must restore exactly the earlier fix, with nothing left over from
    // the run with one sight.
    EXPECT_EQ(model->fix(), twoSightFix);
    EXPECT_FALSE(model->message().has_value());
}

TEST_F(ModelOperations, ComputeSunReducesToItsOwnTimeAndLeavesTheStarsAlone) {
    computeAt("2026-03-20", "19", "00");
    for (StarSightRow* row : model->starRows()) typePredictedAltitude(row);
    model->computeFix();
    const auto reduced = model->reducedSights();
    const auto fix = model->fix();

    // Minutes without degrees do not count as an altitude, so the 30 typed next does not prevent
    // the refusal.
    model->setSunAltitudeDegText("");
    model->setSunAltitudeMinText("30");
    model->computeSun();
    EXPECT_EQ(model->messageText(), "Enter the sextant altitude of the Sun first.");
    EXPECT_FALSE(model->sunSight().has_value());

    model->setSunAltitudeDegText("10");
    model->setSunHourText("15");
    model->setSunMinuteText("30");
    model->setSunSecondText("");
    // Changed after the star fix. computeSun takes the new height into the observer, yet the star
    // sights and the fix must stay as they were reduced before.
    model->setEyeHeightText("5");
    changes->clear();
    model->computeSun();
    EXPECT_EQ(changes->count(), 1);
    EXPECT_FALSE(model->message().has_value());
    ASSERT_TRUE(model->sunSight().has_value());
    EXPECT_EQ(model->sunSight()->time(), kEquinoxEvening - 3 * 3600 - 30 * 60);  // 15:30:00
    // Body 0 stands for the Sun; the stars are numbered from 1.
    EXPECT_EQ(model->sunSight()->sight().body(), 0);
    EXPECT_EQ(model->sunSight()->sight().time(), model->sunSight()->time());
    EXPECT_EQ(model->sunSight()->sight().run_arcmin(), 0.0);
    EXPECT_DOUBLE_EQ(model->observer()->eye_height_m(), 5.0);
    EXPECT_EQ(model->reducedSights(), reduced);
    EXPECT_EQ(model->fix(), fix);

    const QList<PlotLine> sun = model->sunPlotLineList();
    ASSERT_EQ(sun.size(), 1);
    EXPECT_EQ(sun[0].label(), QString::fromUtf8("\u2600 Sun"));
    EXPECT_EQ(sun[0].intercept(), model->sunSight()->sight().intercept_nm());
}

TEST_F(ModelOperations, SavingStartsAfterASuccessfulComputeOnly) {
    model->setLatitudeText("50,300");
    model->setManualUtc(true);
    model->setDateText("bad");
    model->compute();
    // Two steps are needed before looking for the file: the event loop starts a pending save, and
    // waitForWrites then waits until the writes are done. Without both, an absent file would prove
    // nothing.
    QCoreApplication::processEvents();
    model->preferenceStore().waitForWrites();
    EXPECT_FALSE(QFile::exists(storePath()));

    computeAt("2026-03-20", "19", "00");
    model->setCourseText("123");  // typed before the save starts: stored with the newer text
    QCoreApplication::processEvents();
    model->setSpeedText("9");  // typed after it started: not stored
    model->preferenceStore().waitForWrites();
    // A second store on the same path reads what reached the disk, not what the model holds in
    // memory.
    PreferenceStore store(storePath());
    // The text is stored as typed, with its comma, and not as the value 50.5 read from it.
    EXPECT_EQ(store.read("in.lat"), "50,300");
    EXPECT_EQ(store.read("in.crs"), "123");
    EXPECT_EQ(store.read("in.spd"), "0");
    EXPECT_EQ(store.read("in.corr"), "0");
}

// ---- a fake core: opposite azimuths, and errors raised by the binding ------------------------

class FakeCoreModel : public ModelFixture {
protected:
    static CoreBinding& fake(const char* variant) {
        // Each fake library is opened on first use and kept until the program ends, so the
        // returned reference outlives the models using it. The key is a std::string, so variants
        // are matched by content and not by pointer.
        static std::map<std::string, std::unique_ptr<CoreBinding>> bindings;
        // For a new variant operator[] inserts an empty pointer, which the test below then fills
        // through the reference.
        auto& binding = bindings[variant];
        if (!binding)
            binding = CoreBinding::open(QStringLiteral(FAKE_CORE_DIR "/%1/libnocta_core_ffi.so")
                                            .arg(QLatin1String(variant)));
        return *binding;
    }
};

class ReduceFails : public FakeCoreModel {
    CoreBinding& binding() override { return fake("reduce_fails"); }
};

// The fake selects stars 3, 1 and 2, puts each at azimuth 90° × body (3 and 1 are opposite) and
// fails to reduce body 2.
TEST_F(ReduceFails, OppositeAzimuthsGiveAFixThatIsNotValidAndNoMessage) {
    computeAt("2026-03-20", "19", "00");
    ASSERT_EQ(rowNames(*model), QStringList({"Fake3", "Fake1", "Fake2"}));
    model->starRows()[0]->setAltDegText("30");
    // Fake2 keeps its blank altitude, so body 2 is not reduced and its error does not arise.
    model->starRows()[1]->setAltDegText("40");
    model->computeFix();
    ASSERT_TRUE(model->fix().has_value());
    // Bodies 3 and 1 stand at 270° and 90°, so their position lines are parallel and do not cross.
    // The model treats this as a result marked not valid, not as an error with a message.
    EXPECT_FALSE(model->fix()->valid());
    EXPECT_FALSE(model->message().has_value());
}

TEST_F(ReduceFails, AnErrorInComputeFixKeepsObserverAndFixTimeOnly) {
    computeAt("2026-03-20", "19", "00");
    model->starRows()[0]->setAltDegText("30");
    model->starRows()[1]->setAltDegText("40");
    model->computeFix();
    const auto reduced = model->reducedSights();
    const auto fix = model->fix();
    ASSERT_EQ(reduced.size(), 2);
    ASSERT_EQ(model->fixTime(), kEquinoxEvening + 900);

    // Body 2, sighted earlier, fails in the core.
    model->starRows()[2]->setAltDegText("20");
    // 18:40 becomes the earliest sight and moves the fix time from 19:15 to 18:45, so an updated
    // fix time can be told from the old one.
    model->starRows()[2]->setHourText("18");
    model->starRows()[2]->setMinuteText("40");
    model->setEyeHeightText("7");
    changes->clear();
    model->computeFix();
    // An error of the binding is reported through the failure signal alone; no change is
    // announced, even though the observer and the fix time have already moved on.
    EXPECT_EQ(changes->count(), 0);
    ASSERT_EQ(failures->count(), 1);
    EXPECT_EQ(failures->at(0).at(0).toString(), "nocta_reduce_sight failed (-2) for body 2");
    EXPECT_DOUBLE_EQ(model->observer()->eye_height_m(), 7.0);  // assigned before the error
    EXPECT_EQ(model->fixTime(), kEquinoxEvening - 15 * 60);    // 18:45, after the sight at 18:40
    // Two of the three sights can be reduced, but an incomplete list must not replace the earlier
    // one.
    EXPECT_EQ(model->reducedSights(), reduced);                // kept from before
    EXPECT_EQ(model->fix(), fix);
}

class TooManyWindows : public FakeCoreModel {
    CoreBinding& binding() override { return fake("twilight5"); }
};

TEST_F(TooManyWindows, AnErrorInComputeStopsAtTheFailingCall) {
    changes->clear();
    computeAt("2026-03-20", "19", "00");
    EXPECT_EQ(changes->count(), 1);  // setManualUtc only; compute did not notify
    EXPECT_EQ(failures->count(), 1);
    // Assigned before the twilight call: the time, the sky and the rows.
    EXPECT_EQ(model->computeTime(), kEquinoxEvening);
    EXPECT_TRUE(model->sky().has_value());
    EXPECT_EQ(model->starRows().size(), 3);
    // Not reached: the Sun's panel, the observer, the save.
    EXPECT_FALSE(model->sunPanel().has_value());
    EXPECT_FALSE(model->observer().has_value());
    QCoreApplication::processEvents();
    model->preferenceStore().waitForWrites();
    EXPECT_FALSE(QFile::exists(storePath()));
}

}  // namespace
