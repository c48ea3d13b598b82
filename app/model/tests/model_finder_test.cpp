// "What did I just shoot?" on the real model, core and ephemeris: synthetic sights of a star, a
// planet, the Moon and the Sun, their bearings true or by compass, found first among the bodies
// near the place given, also with the bearing 4° wrong; nothing near, bad entries and no Compute
// said; the body chosen added as a sight with the altitude and time given.
#include "model/body_finder.h"

#include "model_test_support.h"

#include <cmath>

namespace {

class FinderTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        model->setLatitudeText(QStringLiteral("50.00"));
        model->setLongitudeText(QStringLiteral("-4.00"));
        finder.setModel(model.get());
    }

    // The body named as the survey places it at the computed instant.
    SkyBody bodyNamed(const QString& name) {
        SkySurvey survey;
        const SkySnapshot sky =
            survey.at(CoreBinding::instance(), model->computeTime(), 50.0, -4.0);
        for (const SkyBody& b : sky.bodies)
            if (b.name == name) return b;
        ADD_FAILURE() << "no " << name.toStdString();
        return {};
    }

    QStringList found() const {
        QStringList names;
        for (const QVariant& c : finder.candidates())
            names.append(c.toMap()[QStringLiteral("name")].toString());
        return names;
    }

    void aim(double altDeg, double bearingDeg) {
        finder.setProperty("altitudeDegText", QString::number(altDeg, 'f', 1));
        finder.setProperty("altitudeMinText", QString());
        finder.setProperty("bearingText", QString::number(bearingDeg, 'f', 1));
    }

    BodyFinder finder;
};

TEST_F(FinderTest, EveryKindOfBodyIsFoundFirstFromItsAltitudeAndBearing) {
    struct Case {
        const char* date;
        const char* hour;
        const char* name;
        double bearingError;  // degrees added to the true azimuth
    };
    const Case cases[] = {
        {"2026-05-20", "20", "Kochab", 0.0},   {"2026-05-20", "20", "Venus", 0.0},
        {"2026-05-20", "20", "Moon", 0.0},     {"2026-05-20", "10", "Sun", 0.0},
        {"2026-05-20", "20", "Arcturus", 4.0}, {"2026-05-20", "20", "Jupiter", -4.0},
        {"2026-05-20", "20", "Spica", 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        computeAt(QString::fromUtf8(c.date), QString::fromUtf8(c.hour), QStringLiteral("45"));
        finder.setProperty("hourText", QString());
        finder.setProperty("minuteText", QString());
        const SkyBody b = bodyNamed(QString::fromUtf8(c.name));
        // A rough sextant altitude: a few tenths above the true one (dip less refraction).
        aim(b.altDeg + 0.2, std::fmod(b.azDeg + c.bearingError + 360.0, 360.0));
        finder.find();
        EXPECT_TRUE(finder.message().isEmpty()) << finder.message().toStdString();
        ASSERT_FALSE(found().isEmpty());
        EXPECT_EQ(found().front(), QString::fromUtf8(c.name)) << found().join(", ").toStdString();
        EXPECT_EQ(finder.property("hourText").toString(), QString::fromUtf8(c.hour));
    }
}

TEST_F(FinderTest, ACompassBearingIsCorrectedForVariationAndDeviation) {
    computeAt(QStringLiteral("2026-05-20"), QStringLiteral("20"), QStringLiteral("45"));
    const SkyBody vega = bodyNamed(QStringLiteral("Vega"));
    // True = compass + deviation + variation: variation 5° W, deviation 2° E.
    aim(vega.altDeg, std::fmod(vega.azDeg + 5.0 - 2.0 + 360.0, 360.0));
    finder.setProperty("compassBearing", true);
    finder.setProperty("variationText", QStringLiteral("5 W"));
    finder.setProperty("deviationText", QStringLiteral("2 E"));
    ASSERT_TRUE(finder.trueBearingDeg().has_value());
    EXPECT_NEAR(*finder.trueBearingDeg(), vega.azDeg, 0.06);
    finder.find();
    ASSERT_FALSE(found().isEmpty());
    EXPECT_EQ(found().front(), QStringLiteral("Vega"));
}

TEST_F(FinderTest, SaysWhenItCannotLookOrFindsNothing) {
    aim(30.0, 120.0);
    finder.find();
    EXPECT_EQ(finder.message(), QStringLiteral("Press Compute on the Position tab first."));
    computeAt(QStringLiteral("2026-05-20"), QStringLiteral("20"), QStringLiteral("45"));
    struct Case {
        const char* alt;
        const char* bearing;
        const char* variation;
        bool compass;
        const char* says;
    };
    const Case cases[] = {
        {"", "120", "", false, "Enter the sextant altitude"},
        {"30", "400", "", false, "Enter the bearing"},
        {"30", "-5", "", false, "Enter the bearing"},
        {"30", "120", "5 N", true, "Enter the bearing"},
        {"89", "0", "", false, "No body within 5°"},  // nothing near the zenith that evening
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        finder.setProperty("altitudeDegText", QString::fromUtf8(c.alt));
        finder.setProperty("bearingText", QString::fromUtf8(c.bearing));
        finder.setProperty("variationText", QString::fromUtf8(c.variation));
        finder.setProperty("compassBearing", c.compass);
        finder.find();
        EXPECT_TRUE(finder.message().startsWith(QString::fromUtf8(c.says)))
            << finder.message().toStdString();
        EXPECT_TRUE(finder.candidates().isEmpty());
    }
}

TEST_F(FinderTest, TheChosenBodyIsAddedWithTheAltitudeAndTimeGiven) {
    computeAt(QStringLiteral("2026-05-20"), QStringLiteral("20"), QStringLiteral("45"));
    const SkyBody kochab = bodyNamed(QStringLiteral("Kochab"));
    finder.setProperty("altitudeDegText", QString::number(std::floor(kochab.altDeg)));
    finder.setProperty("altitudeMinText", QStringLiteral("12.5"));
    finder.setProperty("bearingText", QString::number(kochab.azDeg, 'f', 0));
    finder.setProperty("hourText", QStringLiteral("20"));
    finder.setProperty("minuteText", QStringLiteral("47"));
    finder.setProperty("secondText", QStringLiteral("10"));
    finder.find();
    ASSERT_FALSE(found().isEmpty());
    ASSERT_EQ(found().front(), QStringLiteral("Kochab"));
    EXPECT_FALSE(finder.addCandidate(99));
    ASSERT_TRUE(finder.addCandidate(0));
    ASSERT_EQ(model->bodyRows().size(), 1);
    const StarSightRow* row = model->bodyRows()[0];
    EXPECT_EQ(row->plotName(), QStringLiteral("Kochab"));
    EXPECT_EQ(row->altDegText(), QString::number(std::floor(kochab.altDeg)));
    EXPECT_EQ(row->altMinText(), QStringLiteral("12.5"));
    EXPECT_EQ(row->hourText(), QStringLiteral("20"));
    EXPECT_EQ(row->minuteText(), QStringLiteral("47"));
    EXPECT_EQ(row->secondText(), QStringLiteral("10"));
}

}  // namespace
