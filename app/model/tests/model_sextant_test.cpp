// The model at the sextant: each sight's residual, the fix's spread, the doubtful sight and the
// error common to every sight after Compute fix and Exclude; Mark and its undo with the corrected
// clock.
#include "model_test_support.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace skyreckon::binding;
using namespace skyreckon::model;

namespace {

using ModelFixQuality = ModelFixture;
using ModelMark = ModelFixture;

// Types the predicted altitude of the row's star, plus an error in minutes of arc, as its
// sextant altitude.
void typeAltitude(StarSightRow* row, double errorArcmin = 0.0) {
    row->setAltDegText(QString::number(row->star().pos().alt() + errorArcmin / 60.0, 'f', 5));
    row->setAltMinText(QString());
}

// Types sextant altitudes whose lines all pass within a few metres of the DR (the intercepts of
// the predicted altitudes taken off twice: dip and refraction differ from star to star), then adds
// the errors in minutes of arc.
void typeAgreeingAltitudes(ObservationModel& model, const std::vector<double>& errorsArcmin) {
    for (StarSightRow* row : model.starRows()) typeAltitude(row);
    for (int pass = 0; pass < 2; ++pass) {
        model.computeFix();
        for (StarSightRow* row : model.starRows()) {
            const double hs = row->altDegText().toDouble() - row->reduced()->intercept_nm() / 60.0;
            row->setAltDegText(QString::number(hs, 'f', 6));
        }
    }
    for (qsizetype i = 0; i < model.starRows().size(); ++i) {
        StarSightRow* row = model.starRows()[i];
        const double hs = row->altDegText().toDouble() + errorsArcmin[std::size_t(i)] / 60.0;
        row->setAltDegText(QString::number(hs, 'f', 6));
    }
}

TEST_F(ModelFixQuality, ResidualsSpreadAndTheDoubtfulSightFollowComputeFixAndExclude) {
    computeAt("2026-03-20", "19", "00");
    ASSERT_EQ(model->starRows().size(), 6);
    // Five sights with small errors and one 12′ off: its line lies about 12 NM from the others'
    // fix.
    typeAgreeingAltitudes(*model, {0.3, -0.2, 12.0, 0.1, -0.3, 0.2});
    model->computeFix();
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    ASSERT_TRUE(model->fixQuality().has_value());
    const FixQuality& quality = *model->fixQuality();
    EXPECT_EQ(quality.status, FixQualityStatus::Assessed);
    // The assessment's fix is the core's fix.
    EXPECT_NEAR(quality.dlatNm, model->fix()->dlat_nm(), 1e-6);
    EXPECT_NEAR(quality.ddepNm, model->fix()->ddep_nm(), 1e-6);

    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const StarSightRow* row = model->starRows()[i];
        ASSERT_TRUE(row->residual().has_value());
        EXPECT_EQ(*row->residual(), quality.residualNm[std::size_t(i)]);
        EXPECT_EQ(row->doubtful(), i == 2);
        EXPECT_EQ(model->starPlotLines()[i].doubtful(), i == 2);
    }
    // Too high an altitude puts the line toward the star, beyond the fix.
    EXPECT_GT(*model->starRows()[2]->residual(), 5.0);
    const QVariant spread = model->fixSpreadValue();
    ASSERT_TRUE(spread.canConvert<FixSpread>());
    const double spreadWithOutlier = spread.value<FixSpread>().semiMajorNm();
    EXPECT_GT(spreadWithOutlier, 5.0);
    EXPECT_TRUE(model->fixSpreadNote().isEmpty());

    // Excluding it recomputes at once: five agreeing lines, nothing doubtful, a tight spread.
    model->setExcluded(model->starRows()[2], true);
    EXPECT_FALSE(model->starRows()[2]->residual().has_value());
    EXPECT_FALSE(model->starRows()[2]->doubtful());
    for (int i : {0, 1, 3, 4, 5}) {
        EXPECT_LT(std::fabs(*model->starRows()[i]->residual()), 0.5) << i;
        EXPECT_FALSE(model->starRows()[i]->doubtful()) << i;
    }
    EXPECT_LT(model->fixSpreadValue().value<FixSpread>().semiMajorNm(), 2.0);
}

TEST_F(ModelFixQuality, TwoSightsSayWhyAndFewerOrParallelLinesShowNothing) {
    computeAt("2026-03-20", "19", "00");
    typeAltitude(model->starRows()[0]);
    typeAltitude(model->starRows()[1]);
    model->computeFix();
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    EXPECT_EQ(model->fixSpreadNote(), "two sights: no check possible");
    EXPECT_FALSE(model->fixSpreadValue().isValid());
    EXPECT_FALSE(model->starRows()[0]->residual().has_value());

    // One sight: no fix, so neither spread nor note.
    model->setExcluded(model->starRows()[1], true);
    EXPECT_FALSE(model->fix().has_value());
    EXPECT_TRUE(model->fixSpreadNote().isEmpty());
    EXPECT_FALSE(model->fixSpreadValue().isValid());

    // A new Compute clears every figure.
    model->setExcluded(model->starRows()[1], false);
    model->computeFix();
    computeAt("2026-03-20", "19", "00");
    EXPECT_FALSE(model->fixQuality().has_value());
    EXPECT_TRUE(model->fixSpreadNote().isEmpty());
}

// Leaves the rows of these stars out of the fix.
void exclude(ObservationModel& model, const QStringList& names) {
    for (StarSightRow* row : model.starRows())
        if (names.contains(row->star().name())) model.setExcluded(row, true);
}

// The azimuths of the fix's lines and their intercepts, as the constant error reads them.
std::vector<SightLine> fixLines(const ObservationModel& model) {
    std::vector<SightLine> lines;
    for (const ReducedSight& sight : model.reducedSights())
        lines.push_back({sight.zn_deg(), sight.intercept_nm()});
    return lines;
}

// The equinox evening's six stars from 50° N 2° W: Alkaid 045°, Regulus 114°, Pollux 146°, Sirius
// 180°, Rigel 205°, Mirfak 290°. Every altitude is typed the same amount off (the lines of the
// truth moved by it); some stars are left out. The warning names the error to 0.1′ when the
// bodies stand round the horizon and four or more sights are left; with every body within a half
// circle the error is taken up by the fix, and three sights leave nothing to tell it by.
TEST_F(ModelFixQuality, TheFixSaysWhenEverySightReadsAlikeTooHighOrTooLow) {
    const std::string high = "All sights read 1.2′ high: check the index error";
    const std::string low = "All sights read 1.2′ low: check the index error";
    struct Case {
        const char* what;
        QStringList excluded;
        double offsetArcmin;
        bool roundTheHorizon;
        std::optional<double> toldArcmin;  // the constant error, when it can be told
        std::string text;
    };
    const Case cases[] = {
        {"six sights read high", {}, 1.2, true, 1.2, high},
        {"six sights read low", {}, -1.2, true, -1.2, low},
        {"six sights read true", {}, 0.0, true, 0.0, ""},
        {"six sights read a little high, less than worth looking for", {}, 0.3, true, 0.3, ""},
        {"four sights round the horizon", {"Regulus", "Sirius"}, 1.2, true, 1.2, high},
        {"five bodies within a half circle", {"Mirfak"}, 1.2, false, std::nullopt, ""},
        {"three sights", {"Regulus", "Pollux", "Rigel"}, 1.2, true, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computeAt("2026-03-20", "19", "00");
        QStringList names;
        for (const StarSightRow* row : model->starRows()) names << row->star().name();
        ASSERT_EQ(names, QStringList({"Alkaid", "Regulus", "Pollux", "Sirius", "Rigel", "Mirfak"}));
        typeAgreeingAltitudes(*model, std::vector<double>(6, c.offsetArcmin));
        exclude(*model, c.excluded);
        model->computeFix();
        ASSERT_TRUE(model->fix() && model->fix()->valid());
        ASSERT_EQ(model->fix()->count(), 6 - c.excluded.size());
        ASSERT_EQ(largestAzimuthGapDeg(fixLines(*model)) < 180.0, c.roundTheHorizon);

        EXPECT_EQ(model->constantErrorText().toStdString(), c.text);
        const std::optional<ConstantError> told = model->fixConstantError();
        ASSERT_EQ(told.has_value(), c.toldArcmin.has_value());
        if (told) {
            EXPECT_NEAR(told->cArcmin, *c.toldArcmin, 0.05);
        }
    }
}

// The warning is the fix's: a new Compute and a new session take it away with the fix.
TEST_F(ModelFixQuality, TheConstantErrorGoesWithTheFix) {
    const auto readHigh = [this] {
        computeAt("2026-03-20", "19", "00");
        typeAgreeingAltitudes(*model, std::vector<double>(6, 1.2));
        model->computeFix();
        ASSERT_FALSE(model->constantErrorText().isEmpty());
    };
    readHigh();
    computeAt("2026-03-20", "19", "00");
    EXPECT_TRUE(model->constantErrorText().isEmpty());
    EXPECT_FALSE(model->fixConstantError().has_value());

    readHigh();
    model->resetSession();
    EXPECT_TRUE(model->constantErrorText().isEmpty());
    EXPECT_FALSE(model->fixConstantError().has_value());
}

TEST_F(ModelMark, TheCorrectedClockBecomesTheRowsTimeTexts) {
    struct Case {
        const char* what;
        std::int64_t clock;
        const char* correction;
        const char* marked;
    };
    const Case cases[] = {
        {"the device clock alone", kEquinoxEvening + 4 * 60 + 37, "0", "19:04:37"},
        {"a correction in whole seconds", kEquinoxEvening + 4 * 60 + 30, "7", "19:04:37"},
        {"a correction rounded to the second", kEquinoxEvening + 4 * 60 + 30, "6.5", "19:04:37"},
        {"a slow watch", kEquinoxEvening + 4 * 60 + 40, "-3", "19:04:37"},
        {"carried over midnight", kEquinoxEvening + 5 * 3600 - 2, "5", "00:00:03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        computeAt("2026-03-20", "19", "00");
        model->setManualUtc(false);
        model->setClockCorrectionText(QString::fromLatin1(c.correction));
        now = c.clock;
        StarSightRow* row = model->starRows()[0];
        QSignalSpy texts(row, &StarSightRow::textsChanged);
        EXPECT_EQ(model->markRow(row), c.marked);
        EXPECT_EQ(texts.count(), 1);
        EXPECT_EQ(row->hourText() + ":" + row->minuteText() + ":" + row->secondText(), c.marked);
    }
}

TEST_F(ModelMark, AMarkAcrossMidnightIsReadAsTheNextDaysSightTime) {
    // Compute at 23:50 with the watch; the mark at 00:00:03 the next day (device 23:59:58 plus a
    // correction of 5 s) is read like a typed time: within 12 hours of the Compute, so next day.
    model->setManualUtc(false);
    now = kEquinoxEvening + 4 * 3600 + 50 * 60;  // 23:50:00
    model->compute();
    ASSERT_GE(model->starRows().size(), 2);
    model->setClockCorrectionText(QStringLiteral("5"));
    now = kEquinoxEvening + 5 * 3600 - 2;
    for (StarSightRow* row : model->starRows().first(2)) {
        typeAltitude(row);
        EXPECT_EQ(model->markRow(row), "00:00:03");
    }
    model->computeFix();
    ASSERT_EQ(model->reducedSights().size(), 2);
    EXPECT_EQ(model->reducedSights()[0].time(), kEquinoxEvening + 5 * 3600 + 3);
}

TEST_F(ModelMark, UndoGivesTheTextsBackOnceUnlessTypedSince) {
    computeAt("2026-03-20", "19", "00");
    model->setManualUtc(false);
    StarSightRow* row = model->starRows()[1];
    row->setHourText(QStringLiteral("18"));
    row->setMinuteText(QStringLiteral("59"));
    row->setSecondText(QStringLiteral("01"));
    now = kEquinoxEvening + 12;

    EXPECT_FALSE(model->undoMarkRow(row)) << "nothing marked yet";
    model->markRow(row);
    EXPECT_EQ(row->secondText(), "12");
    EXPECT_TRUE(model->undoMarkRow(row));
    EXPECT_EQ(row->hourText() + row->minuteText() + row->secondText(), "185901");
    EXPECT_FALSE(model->undoMarkRow(row)) << "one level only";

    // Typing in any field of the row drops the undo; the marked texts stay.
    model->markRow(row);
    row->setAltDegText(QStringLiteral("4"));
    EXPECT_FALSE(model->undoMarkRow(row));
    EXPECT_EQ(row->secondText(), "12");

    // Rows of an earlier Compute are left alone.
    StarSightRow* old = model->starRows()[0];
    computeAt("2026-03-20", "19", "00");
    EXPECT_TRUE(model->markRow(old).isEmpty());
}

TEST_F(ModelMark, TheSunSightIsMarkedWithTheSameClockAlsoInManualTime) {
    computeAt("2026-03-20", "19", "00");  // manual UTC stays on
    model->setClockCorrectionText(QStringLiteral("-20"));
    now = kEquinoxEvening + 60;
    model->setSunHourText(QStringLiteral("07"));
    changes->clear();
    EXPECT_EQ(model->markSun(), "19:00:40");
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(model->sunMinuteText(), "00");
    EXPECT_TRUE(model->undoMarkSun());
    EXPECT_EQ(model->sunHourText(), "07");
    EXPECT_EQ(model->sunSecondText(), "");
    model->markSun();
    model->setSunAltitudeMinText(QStringLiteral("12"));
    EXPECT_FALSE(model->undoMarkSun());
}

}  // namespace
