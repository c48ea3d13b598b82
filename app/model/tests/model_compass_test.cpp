// The compass check on the real model and core: a synthetic compass bearing of the Sun and of a
// star gives the compass error to 0.1° and the deviation with the variation; the amplitude at the
// Sun's rising; the variation remembered; bad bearings, a body below the horizon, the amplitude
// above 70° of latitude and for another body than the Sun, each said; each check that works
// entered in a logbook once, with its figures.
#include "logbook/logbook.h"
#include "model/compass_checker.h"
#include "model/sky_survey.h"

#include "model_test_support.h"

#include <algorithm>
#include <cmath>

namespace {

// Every test drives the one checker the way its form would: texts and choices go in as properties,
// check() works them, and the outcome is read back either as a message or as figures. GoogleTest
// builds a new fixture for each test, but within a test the checker keeps its properties from one
// case to the next, so the loops set again whatever a case depends on.
class CompassTest : public ModelFixture {
protected:
    // The texts read as degrees.minutes, so these are 50°00′ N and 4°00′ W. They must agree with
    // the plain degrees written into azimuthOf, or the star bearings would be made for another
    // place.
    void SetUp() override {
        ModelFixture::SetUp();
        model->setLatitudeText(QStringLiteral("50.00"));
        model->setLongitudeText(QStringLiteral("-4.00"));
        checker.setModel(model.get());
    }

    // Takes the true azimuth from a sky survey of its own at the time of the last Compute, so
    // computeAt must come first. An unknown name records a failure but does not stop the test: the
    // 0.0 returned is only a filler.
    double azimuthOf(const QString& name) {
        SkySurvey survey;
        for (const SkyBody& b :
             survey.at(CoreBinding::instance(), model->computeTime(), 50.0, -4.0).bodies)
            if (b.name == name) return b.azDeg;
        ADD_FAILURE() << name.toStdString();
        return 0.0;
    }

    // All three texts are written on each call. A heading left out becomes an empty text, so one
    // from an earlier case cannot linger.
    void enter(const QString& bearing, const QString& variation, const QString& heading = {}) {
        checker.setProperty("bearingText", bearing);
        checker.setProperty("variationText", variation);
        checker.setProperty("headingText", heading);
    }

    // As a member of the derived class it is destroyed before the members of ModelFixture.
    CompassChecker checker;
};

TEST_F(CompassTest, TheErrorAndTheDeviationFromASyntheticBearing) {
    struct Case {
        const char* hour;
        const char* body;  // "" for the Sun (the checker's first choice)
        double errorEast;  // the compass error built into the bearing
        const char* variation;
        double deviationEast;
    };
    // East is positive and the deviation is the error less the variation: 3.0 with 5 W gives 3.0 −
    // (−5.0) = 8.0, and −4.0 with 2 W gives −4.0 − (−2.0) = −2.0. The Vega row has both equal, so
    // nothing is left for the ship.
    const Case cases[] = {
        {"10", "", 3.0, "5 W", 8.0},
        {"10", "", -2.5, "4 E", -6.5},
        {"20", "Vega", 1.5, "1.5 E", 0.0},
        {"20", "Kochab", -4.0, "2 W", -2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + " " + c.body);
        computeAt(QStringLiteral("2026-05-20"), QString::fromUtf8(c.hour), QStringLiteral("45"));
        // Read after the Compute, whose instant it belongs to; a star's azimuth replaces it below.
        double trueAz = model->sunPanel()->sun().az();
        if (*c.body) {
            const QVariantList found = model->addedBodiesMatching(QString::fromUtf8(c.body));
            checker.setProperty("body", found.front().toInt());
            trueAz = azimuthOf(QString::fromUtf8(c.body));
        } else {
            checker.setProperty("body", int(AddedBody::SunLowerLimb));
        }
        // With no time typed the check works at the Compute's time, the same instant trueAz was
        // taken for.
        checker.setProperty("hourText", QString());
        checker.setProperty("minuteText", QString());
        // True = compass + error.
        const double compass = std::fmod(trueAz - c.errorEast + 360.0, 360.0);
        // The bearing is wrapped into the circle: a true azimuth of 1° with an error of 3° E is
        // typed as 358.00. Two decimals round it by at most 0.005°, well within the 0.1° allowed
        // below.
        enter(QString::number(compass, 'f', 2), QString::fromUtf8(c.variation), "090");
        checker.check();
        // A message means there are no figures, so the test stops here rather than dereference an
        // empty error.
        ASSERT_TRUE(checker.message().isEmpty()) << checker.message().toStdString();
        ASSERT_TRUE(checker.error().has_value());
        EXPECT_NEAR(*checker.error(), c.errorEast, 0.1);
        EXPECT_NEAR(*checker.deviation(), c.deviationEast, 0.1);
        EXPECT_TRUE(checker.deviationText().endsWith(QStringLiteral("on heading 090.0° C")))
            << checker.deviationText().toStdString();
    }
    // The checker still holds the last case, Kochab with −4.0, so this line depends on the order
    // of the table.
    EXPECT_EQ(checker.errorText(), QStringLiteral("Compass error 4.0° W"));
}

TEST_F(CompassTest, TheAmplitudeAtSunriseAndTheRememberedVariation) {
    // 2026-03-20 at 50° N 4° W: the equinoctial Sun rises about 06:15 UTC, nearly due east; with
    // its centre on the visible horizon (4 m of eye, the default 3 m here) it bears a little north
    // of east, toward the elevated pole.
    computeAt(QStringLiteral("2026-03-20"), QStringLiteral("06"), QStringLiteral("15"));
    checker.setProperty("amplitude", true);
    // The bearing has no part in what is asserted below, which is the true azimuth alone; the
    // variation is there to be remembered.
    enter(QStringLiteral("091"), QStringLiteral("3 W"));
    checker.check();
    ASSERT_TRUE(checker.message().isEmpty()) << checker.message().toStdString();
    ASSERT_TRUE(checker.trueAzimuth().has_value());
    EXPECT_GT(*checker.trueAzimuth(), 88.5);
    EXPECT_LT(*checker.trueAzimuth(), 90.0);
    // The closing 0 is the leading zero of an azimuth written with three figures before the point,
    // as any below 100° is.
    EXPECT_TRUE(checker.azimuthText().contains(QStringLiteral(" of east: true azimuth 0")))
        << checker.azimuthText().toStdString();
    // The variation is remembered for the next check.
    CompassChecker again;
    // Nothing is typed into this second checker, so its variation can only be one kept outside the
    // first.
    again.setModel(model.get());
    EXPECT_EQ(again.property("variationText").toString(), QStringLiteral("3 W"));
}

TEST_F(CompassTest, BadEntriesAndUnsafeCasesAreSaid) {
    // Must stay ahead of the loop: the message is given only while nothing has been computed.
    checker.check();
    EXPECT_EQ(checker.message(), QStringLiteral("Press Compute on the Position tab first."));
    struct Case {
        const char* lat;
        const char* hour;
        bool amplitude;
        const char* body;
        const char* bearing;
        const char* variation;
        const char* heading;
        const char* says;
    };
    // Each row has a single thing wrong, so the message expected is not in doubt. An empty
    // variation or heading is no error, which is why the other rows can leave them blank.
    const Case cases[] = {
        {"50.00", "10", false, "", "400", "", "", "Enter the compass bearing"},
        {"50.00", "10", false, "", "-1", "", "", "Enter the compass bearing"},
        {"50.00", "10", false, "", "abc", "", "", "Enter the compass bearing"},
        {"50.00", "10", false, "", "120", "5 N", "", "Enter the variation"},
        {"50.00", "10", false, "", "120", "", "361", "Enter the heading"},
        {"50.00", "23", false, "", "120", "", "", "Sun is below the horizon at 23:45 UTC"},
        {"72.00", "10", true, "", "120", "", "", "Above 70° of latitude the amplitude is unsafe"},
        {"50.00", "20", true, "Vega", "120", "", "", "The amplitude is worked for the Sun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // Set in every round and before the Compute that uses it; otherwise the 72° row would
        // carry over into the Vega row, which could then be refused for its latitude instead of
        // its body.
        model->setLatitudeText(QString::fromUtf8(c.lat));
        computeAt(QStringLiteral("2026-05-20"), QString::fromUtf8(c.hour), QStringLiteral("45"));
        checker.setProperty("hourText", QString());
        checker.setProperty("minuteText", QString());
        checker.setProperty("amplitude", c.amplitude);
        checker.setProperty(
            "body", *c.body ? model->addedBodiesMatching(QString::fromUtf8(c.body)).front().toInt()
                            : int(AddedBody::SunLowerLimb));
        enter(QString::fromUtf8(c.bearing), QString::fromUtf8(c.variation),
              QString::fromUtf8(c.heading));
        checker.check();
        EXPECT_TRUE(checker.message().startsWith(QString::fromUtf8(c.says)) ||
                    checker.message().contains(QString::fromUtf8(c.says)))
            << checker.message().toStdString();
        // A refused check gives no figure beside its message.
        EXPECT_FALSE(checker.error().has_value());
        EXPECT_TRUE(checker.errorText().isEmpty());
    }
}

TEST_F(CompassTest, EachCheckThatWorksIsEnteredInTheLogOnceWithItsFigures) {
    // Declared before the log, so the log is destroyed first and its folder removed after it. A
    // folder of its own also means the count of entries starts from nought.
    QTemporaryDir logFolder;
    skyreckon::logbook::LogbookOptions options;
    options.folder = logFolder.path();
    skyreckon::logbook::Logbook log(options);
    log.open();
    checker.setLogbook(&log);
    struct Case {
        const char* date;
        const char* hour;
        const char* minute;
        bool amplitude;
        const char* variation;  // "" left empty: no deviation
        const char* heading;
        std::optional<double> variationEast, headingDeg;
    };
    // The second row has the time, body and bearing of the first and differs only in variation and
    // heading, yet counts as a new check. The third is dated two months earlier, so it is entered
    // last without being the latest by time.
    const Case cases[] = {
        {"2026-05-20", "10", "45", false, "5 W", "090", -5.0, 90.0},
        {"2026-05-20", "10", "45", false, "", "", std::nullopt, std::nullopt},
        {"2026-03-20", "06", "15", true, "3 E", "270.5", 3.0, 270.5},
    };
    qsizetype entered = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + c.variation);
        computeAt(QString::fromUtf8(c.date), QString::fromUtf8(c.hour),
                  QString::fromUtf8(c.minute));
        checker.setProperty("hourText", QString());  // the check takes the Compute's time
        checker.setProperty("minuteText", QString());
        checker.setProperty("amplitude", c.amplitude);
        enter(QStringLiteral("120"), QString::fromUtf8(c.variation), QString::fromUtf8(c.heading));
        checker.check();
        ASSERT_TRUE(checker.message().isEmpty()) << checker.message().toStdString();
        // Held in a local because e below refers into the list.
        const QList<skyreckon::logbook::LogEntry> checks = log.compassChecks();
        // The size is asserted before the search, which on an empty list would give the end and
        // nothing to refer to.
        ASSERT_EQ(checks.size(), ++entered);
        // The one entered last (the log lists by the checks' times, not by entry).
        const skyreckon::logbook::LogEntry& e = *std::max_element(
            checks.begin(), checks.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
        EXPECT_EQ(e.kind, skyreckon::logbook::EntryKind::CompassCheck);
        EXPECT_EQ(e.referenceTime, model->computeTime());
        EXPECT_DOUBLE_EQ(e.dr.lat, 50.0);
        EXPECT_DOUBLE_EQ(e.dr.lon, -4.0);
        EXPECT_TRUE(e.sights.isEmpty());
        EXPECT_FALSE(e.hasFix());
        ASSERT_TRUE(e.compass.has_value());
        EXPECT_EQ(e.compass->name, QStringLiteral("Sun"));
        EXPECT_EQ(e.compass->body, addedBodyCode(AddedBody::SunLowerLimb));
        EXPECT_DOUBLE_EQ(e.compass->compassBearingDeg, 120.0);
        // Compared without a tolerance: the entry carries the very values the checker shows, not
        // figures worked again or rounded.
        EXPECT_EQ(e.compass->trueAzimuthDeg, checker.trueAzimuth());
        EXPECT_EQ(e.compass->errorDeg, checker.error());
        EXPECT_EQ(e.compass->variationDeg, c.variationEast);
        EXPECT_EQ(e.compass->deviationDeg, checker.deviation());
        // Without a variation the error cannot be split, so the deviation stays absent instead of
        // being nought.
        EXPECT_EQ(e.compass->deviationDeg.has_value(), c.variationEast.has_value());
        EXPECT_EQ(e.compass->headingDeg, c.headingDeg);
        EXPECT_EQ(e.compass->amplitude, c.amplitude);
        EXPECT_EQ(checker.loggedText(),
                  QStringLiteral("Entered in the logbook as the check of %1:%2 UTC.")
                      .arg(QString::fromUtf8(c.hour), QString::fromUtf8(c.minute)));
        if (!c.variationEast) {
            EXPECT_TRUE(checker.deviationText().contains(QStringLiteral("enter the variation")))
                << checker.deviationText().toStdString();
        }

        // Pressed again, nothing changed: not entered twice.
        checker.check();
        // The count was raised once for this case, so a second entry from the repeated press would
        // show here.
        EXPECT_EQ(log.compassChecks().size(), entered);
    }
    // A check that does not work enters nothing and says nothing of the log.
    enter(QStringLiteral("400"), QStringLiteral("5 W"));
    // The variation is a good one, so the bearing of 400 alone makes this check fail.
    checker.check();
    EXPECT_FALSE(checker.message().isEmpty());
    // The checks before this one were entered, so their note must not be left standing beside the
    // new message.
    EXPECT_TRUE(checker.loggedText().isEmpty());
    EXPECT_EQ(log.compassChecks().size(), entered);
}

}  // namespace
