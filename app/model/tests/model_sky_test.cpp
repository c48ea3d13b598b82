// The sky planner on the real model, core and ephemeris: the whole sky at the computed instant
// and DR (its stars where the core puts the proposed ones, the Sun where the Sun panel has it,
// sensible magnitudes, the Moon's phase), the list a screen reader reads, the best three and four
// with their reason and the cards they add, the time slider, and what it says before a Compute
// and outside the ephemeris's years.
#include "model/sky_planner.h"
#include "model/sky_survey.h"

#include "model_test_support.h"

#include <QtCore/qregularexpression.h>

#include <cmath>
#include <set>

namespace {

class SkyPlannerTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        model->setLatitudeText(QStringLiteral("50.00"));
        model->setLongitudeText(QStringLiteral("-4.00"));
        planner.setModel(model.get());
    }

    // 2026-05-20 20:45 UTC at 50° N 4° W: the evening twilight.
    void computeDusk() {
        computeAt(QStringLiteral("2026-05-20"), QStringLiteral("20"), QStringLiteral("45"));
    }

    const SkyBody* find(const QString& name) const {
        for (const SkyBody& b : planner.sky()->bodies)
            if (b.name == name) return &b;
        return nullptr;
    }

    SkyPlanner planner;
};

double angleBetween(double a, double b) {
    return std::fabs(std::remainder(a - b, 360.0));
}

TEST_F(SkyPlannerTest, NothingBeforeACompute) {
    EXPECT_FALSE(planner.available());
    EXPECT_FALSE(planner.notice().isEmpty());
    EXPECT_TRUE(planner.bodies().isEmpty());
    EXPECT_TRUE(planner.bestThreeText().isEmpty());
    EXPECT_FALSE(planner.addBodyAt(0));
    EXPECT_EQ(planner.addBest(3), 0);
}

TEST_F(SkyPlannerTest, TheSkyAgreesWithTheComputedStarsAndSun) {
    computeDusk();
    ASSERT_TRUE(planner.available());
    const auto& bodies = planner.sky()->bodies;
    // Every star of the catalogue once, the four planets, the Moon and the Sun.
    std::set<QString> names;
    for (const SkyBody& b : bodies) names.insert(b.name);
    EXPECT_EQ(names.size(), size_t(bodies.size()));
    EXPECT_EQ(bodies.size(), 59 + 6);
    for (const char* name :
         {"Kochab", "Vega", "Zubenelgenubi", "Polaris", "Castor", "Venus", "Saturn", "Moon", "Sun"})
        EXPECT_TRUE(names.count(QString::fromUtf8(name))) << name;

    // The proposed stars stand where the core's almanac puts them (it is good to 1′ in these
    // years; 0.03° allows its rounding), and are the ones marked proposed.
    const QVariantList plotted = planner.bodies();
    int proposedCount = 0;
    for (const StarSightRow* row : model->starRows()) {
        const SkyBody* b = find(row->star().name());
        ASSERT_NE(b, nullptr) << row->star().name().toStdString();
        EXPECT_NEAR(b->altDeg, row->star().pos().alt(), 0.03) << b->name.toStdString();
        EXPECT_LT(angleBetween(b->azDeg, row->star().pos().az()), 0.05) << b->name.toStdString();
    }
    for (qsizetype i = 0; i < plotted.size(); ++i)
        if (plotted[i].toMap()[QStringLiteral("proposed")].toBool()) ++proposedCount;
    EXPECT_EQ(proposedCount, model->starRows().size());

    const SkyBody* sun = find(QStringLiteral("Sun"));
    ASSERT_NE(sun, nullptr);
    EXPECT_NEAR(sun->altDeg, model->sunPanel()->sun().alt(), 0.02);
    EXPECT_LT(sun->altDeg, -6.0);  // nautical twilight

    // Magnitudes in their known ranges: Venus an evening star, Jupiter, Mars far from the Earth,
    // Saturn (without its rings), a Moon of a few days, the Sun.
    struct Range {
        const char* name;
        double brightest, faintest;
    };
    for (const Range& r :
         {Range{"Venus", -4.9, -3.7}, Range{"Jupiter", -2.9, -1.6}, Range{"Mars", -3.0, 1.9},
          Range{"Saturn", -0.5, 1.6}, Range{"Moon", -12.9, -3.0}, Range{"Sirius", -1.5, -1.4}}) {
        const SkyBody* b = find(QString::fromUtf8(r.name));
        ASSERT_NE(b, nullptr);
        EXPECT_GE(b->magnitude, r.brightest) << r.name;
        EXPECT_LE(b->magnitude, r.faintest) << r.name;
    }
}

TEST_F(SkyPlannerTest, TheMoonWaxesWhenItsLitPartGrows) {
    SkySurvey survey;
    const std::int64_t start = 1779309900;  // 2026-05-20 20:45 UTC
    // Over a month, every 2 days: waxing exactly when the illuminated part grows over 6 hours.
    for (std::int64_t t = start; t < start + 30 * 86400; t += 2 * 86400) {
        const SkySnapshot now = survey.at(CoreBinding::instance(), t, 50.0, -4.0);
        const SkySnapshot later = survey.at(CoreBinding::instance(), t + 6 * 3600, 50.0, -4.0);
        const double growth = later.moonIlluminated - now.moonIlluminated;
        if (std::fabs(growth) < 1e-4) continue;  // new or full: either
        EXPECT_EQ(now.moonWaxing, growth > 0.0) << t;
    }
}

TEST_F(SkyPlannerTest, TheListReadsTheBodiesAboveTheHorizonByAzimuth) {
    computeDusk();
    const QVariantList entries = planner.listEntries();
    ASSERT_GT(entries.size(), 20);
    double previous = -1.0;
    int above = 0;
    for (const SkyBody& b : planner.sky()->bodies) above += b.altDeg >= 0.0 ? 1 : 0;
    EXPECT_EQ(entries.size(), above);
    for (const QVariant& e : entries) {
        const int index = e.toMap()[QStringLiteral("index")].toInt();
        const SkyBody& b = planner.sky()->bodies[index];
        const QString text = e.toMap()[QStringLiteral("text")].toString();
        EXPECT_TRUE(text.startsWith(b.name + QStringLiteral(", altitude "))) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("in the good band")),
                  b.altDeg >= 15.0 && b.altDeg <= 70.0)
            << text.toStdString();
        EXPECT_GE(b.azDeg, previous);
        previous = b.azDeg;
    }
}

TEST_F(SkyPlannerTest, TheBestSetsSayWhyAndAddTheirCards) {
    computeDusk();
    for (const int n : {3, 4}) {
        SCOPED_TRACE(n);
        const QString text = n == 3 ? planner.bestThreeText() : planner.bestFourText();
        ASSERT_TRUE(planner.bestSet(n).has_value()) << text.toStdString();
        // "Kochab 008°, Spica 131°, Deneb 247°: spread 123°/116°/121°", the gaps those
        // azimuths make.
        const QRegularExpression form(
            QStringLiteral("^(.+ \\d{3}°, )+.+ \\d{3}°: spread (\\d+°/)+\\d+°$"));
        EXPECT_TRUE(form.match(text).hasMatch()) << text.toStdString();
        const BestSet& set = *planner.bestSet(n);
        double total = 0.0;
        for (int k = 0; k < n; ++k) {
            const SkyBody& b = planner.sky()->bodies[set.index[size_t(k)]];
            EXPECT_GE(b.altDeg, 15.0);
            EXPECT_LE(b.altDeg, 70.0);
            EXPECT_TRUE(text.contains(b.name)) << text.toStdString();
            total += set.gapDeg[size_t(k)];
        }
        EXPECT_NEAR(total, 360.0, 1e-9);
    }
    // One press adds the set's bodies that have no card yet; a second adds none.
    const BestSet three = *planner.bestSet(3);
    int withoutCard = 0;
    QStringList names;
    for (int k = 0; k < 3; ++k) {
        const SkyBody b = planner.sky()->bodies[three.index[size_t(k)]];
        names.append(b.name);
        bool proposed = false;
        for (const StarSightRow* row : model->starRows()) proposed |= row->star().name() == b.name;
        withoutCard += proposed ? 0 : 1;
    }
    EXPECT_EQ(planner.addBest(3), withoutCard);
    EXPECT_EQ(model->bodyRows().size(), withoutCard);
    for (const StarSightRow* row : model->bodyRows())
        EXPECT_TRUE(names.contains(row->plotName())) << row->plotName().toStdString();
    EXPECT_EQ(planner.addBest(3), 0);
}

TEST_F(SkyPlannerTest, TheSliderMovesThroughTheTwilight) {
    computeDusk();
    EXPECT_LE(planner.firstOffset(), 0);
    EXPECT_GE(planner.lastOffset(), 0);
    EXPECT_GT(planner.lastOffset() - planner.firstOffset(), 30);  // a window and its margins
    const double sunNow = find(QStringLiteral("Sun"))->altDeg;
    planner.setOffsetMinutes(planner.lastOffset());
    EXPECT_LT(find(QStringLiteral("Sun"))->altDeg, sunNow);  // later in the evening, lower
    planner.setOffsetMinutes(10000);
    EXPECT_EQ(planner.offsetMinutes(), planner.lastOffset());
    planner.setOffsetMinutes(-10000);
    EXPECT_EQ(planner.offsetMinutes(), planner.firstOffset());
    EXPECT_EQ(planner.instant(), model->computeTime() + planner.firstOffset() * 60);

    // A body added from the plot takes the time the plot shows.
    planner.setOffsetMinutes(10);
    const QVariantList entries = planner.listEntries();
    const int index = entries.front().toMap()[QStringLiteral("index")].toInt();
    ASSERT_TRUE(planner.addBodyAt(index));
    ASSERT_EQ(model->bodyRows().size(), 1);
    EXPECT_EQ(model->bodyRows()[0]->hourText(), QStringLiteral("20"));
    EXPECT_EQ(model->bodyRows()[0]->minuteText(), QStringLiteral("55"));
    // A body below the horizon cannot be added.
    for (int i = 0; i < planner.sky()->bodies.size(); ++i)
        if (planner.sky()->bodies[i].altDeg < 0.0) {
            EXPECT_FALSE(planner.addBodyAt(i));
            break;
        }
}

TEST_F(SkyPlannerTest, OutsideTheEphemerisYearsItSaysSo) {
    computeAt(QStringLiteral("2150-01-01"), QStringLiteral("18"), QStringLiteral("00"));
    ASSERT_TRUE(model->hasSky());
    EXPECT_FALSE(planner.available());
    EXPECT_TRUE(planner.notice().contains(QStringLiteral("1950 to 2100")));
}

}  // namespace
