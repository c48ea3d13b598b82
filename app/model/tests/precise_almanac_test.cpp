// The almanac for the sights: the choice kept as a preference, the Compute's Sun and stars, the
// Sun tab's sight and the fix worked with the ephemeris when it is chosen (checked against the
// ephemeris itself, not through the program's own reduction), every result naming its almanac,
// a change of the choice working the results on screen again, and the Position tab's notice and
// its one-press switch.
#include "ephemeris/ephemeris.h"
#include "ephemeris/star_catalogue.h"
#include "model/added_sight.h"
#include "model/input_reading.h"
#include "model_test_support.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// The difference of two angles in minutes of arc, the shorter way round.
double arcminApart(double aDeg, double bDeg) {
    return std::fabs(std::remainder(aDeg - bDeg, 360.0)) * 60.0;
}

// The altitude of a body at GHA ghaDeg and declination decDeg seen from latDeg, lonDeg (east
// positive), degrees: sin h = sin φ sin δ + cos φ cos δ cos LHA.
double altitudeOf(double ghaDeg, double decDeg, double latDeg, double lonDeg) {
    const double lha = (ghaDeg + lonDeg) * kRadPerDeg;
    const double phi = latDeg * kRadPerDeg, dec = decDeg * kRadPerDeg;
    return std::asin(std::sin(phi) * std::sin(dec) +
                     std::cos(phi) * std::cos(dec) * std::cos(lha)) /
           kRadPerDeg;
}

class PreciseAlmanac : public ModelFixture {
protected:
    skyreckon::ephemeris::Instant instant() const { return instantOf(model->computeTime()); }

    // Sextant altitudes for the proposed stars as read from `truth` with the ship lying still,
    // through the program's reduction with the almanac now chosen: each row alone, its altitude
    // taken down by its intercept until the intercept is nought.
    void readSextantsAt(double latDeg, double lonDeg) {
        model->setLatitudeText(QString::number(latDeg, 'f', 6));
        model->setLongitudeText(QString::number(lonDeg, 'f', 6));
        std::vector<double> hs;
        for (StarSightRow* row : model->starRows()) {
            for (StarSightRow* other : model->starRows()) other->setAltDegText(QString());
            double h = std::max(row->star().pos().alt(), 5.0);
            for (int round = 0; round < 5; ++round) {
                row->setAltDegText(QString::number(h, 'f', 10));
                model->computeFix();
                ASSERT_TRUE(row->reduced().has_value());
                h -= row->reduced()->intercept_nm() / 60.0;
            }
            hs.push_back(h);
        }
        for (qsizetype i = 0; i < model->starRows().size(); ++i)
            model->starRows()[i]->setAltDegText(QString::number(hs[std::size_t(i)], 'f', 10));
    }

    double milesFrom(double latDeg, double lonDeg) const {
        const double north = (model->fix()->lat() - latDeg) * 60.0;
        const double east = (model->fix()->lon() - lonDeg) * 60.0 * std::cos(latDeg * kRadPerDeg);
        return std::hypot(north, east);
    }

    skyreckon::ephemeris::Ephemeris eph;
};

// The choice is kept: a model started on the same preference store reads it back, and a store
// without it (or with a value it does not know) means the compact almanac.
TEST_F(PreciseAlmanac, ChoiceIsKeptAsAPreference) {
    EXPECT_FALSE(model->preciseAlmanac());
    model->setPreciseAlmanac(true);
    EXPECT_TRUE(model->preciseAlmanac());
    model.reset();  // waits for the store's writes

    for (const bool precise : {true, false}) {
        auto again = std::make_unique<ObservationModel>();
        again->setCoreBinding(&binding());
        again->setPreferenceStore(std::make_unique<PreferenceStore>(storePath()));
        again->restoreInputs();
        EXPECT_EQ(again->preciseAlmanac(), precise);
        again->setPreciseAlmanac(false);
    }
    PreferenceStore(storePath()).writeAllLater({{QLatin1String(kAlmanacPreferenceKey), "exact"}});
    auto third = std::make_unique<ObservationModel>();
    third->setPreferenceStore(std::make_unique<PreferenceStore>(storePath()));
    third->restoreInputs();
    EXPECT_FALSE(third->preciseAlmanac());
}

// With the ephemeris chosen, the Position tab's Sun and every proposed star's place are the
// ephemeris's own (the core's star k is the ephemeris's star k − 1); with the compact almanac, in
// 2090, far outside its years, they are not.
TEST_F(PreciseAlmanac, ComputedSunAndStarsComeFromTheChosenAlmanac) {
    model->setLatitudeText("-33.30");   // 33°30′ S
    model->setLongitudeText("151.12");  // 151°12′ E
    computeAt("2090-06-21", "08", "30");
    ASSERT_EQ(model->starRows().size(), 6);
    EXPECT_EQ(model->skyAlmanacName(), "compact almanac");
    const skyreckon::ephemeris::BodyPlace sun =
        eph.body(skyreckon::ephemeris::Body::Sun, instant());
    double worstCompact = arcminApart(model->sunPanel()->sun().gha(), sun.gha);

    model->setPreciseAlmanac(true);
    EXPECT_EQ(model->skyAlmanacName(), "precise ephemeris");
    EXPECT_LT(arcminApart(model->sunPanel()->sun().gha(), sun.gha), 1e-6);
    EXPECT_LT(arcminApart(model->sunPanel()->sun().dec(), sun.declination), 1e-6);
    EXPECT_NEAR(model->sunPanel()->sun().alt(), altitudeOf(sun.gha, sun.declination, -33.5, 151.2),
                1e-6);
    for (const StarSightRow* row : model->starRows()) {
        const int index = row->star().number() - 1;
        SCOPED_TRACE(row->star().name().toStdString());
        EXPECT_EQ(
            row->star().name(),
            QString::fromLatin1(skyreckon::ephemeris::catalogueStars()[std::size_t(index)].name));
        const skyreckon::ephemeris::StarPlace star = eph.star(index, instant());
        EXPECT_LT(arcminApart(row->star().pos().gha(), star.gha), 1e-6);
        EXPECT_LT(arcminApart(row->star().pos().dec(), star.declination), 1e-6);
    }

    model->setPreciseAlmanac(false);
    for (const StarSightRow* row : model->starRows()) {
        const skyreckon::ephemeris::StarPlace star = eph.star(row->star().number() - 1, instant());
        worstCompact = std::max({worstCompact, arcminApart(row->star().pos().gha(), star.gha),
                                 arcminApart(row->star().pos().dec(), star.declination)});
    }
    EXPECT_GT(worstCompact, 1.0) << "the compact almanac should be well out in 2090";
}

// The Sun tab's sight: its computed altitude is the ephemeris's Sun at the DR when the ephemeris
// is chosen, and the line names its almanac; changing the choice works it again at once.
TEST_F(PreciseAlmanac, SunSightUsesTheChosenAlmanac) {
    model->setLatitudeText("40");
    model->setLongitudeText("-30");
    computeAt("2090-03-01", "14", "00");
    model->setSunAltitudeDegText("45");
    model->setSunAltitudeMinText("0");
    model->setSunHourText("14");
    model->setSunMinuteText("00");
    model->setSunSecondText("00");
    model->computeSun();
    ASSERT_TRUE(model->sunSight());
    EXPECT_EQ(model->sunAlmanacName(), "compact almanac");
    const skyreckon::ephemeris::BodyPlace sun =
        eph.body(skyreckon::ephemeris::Body::Sun, instant());
    const double truth = altitudeOf(sun.gha, sun.declination, 40.0, -30.0);
    const double compactHc = model->sunSight()->sight().hc_deg();

    model->setPreciseAlmanac(true);
    ASSERT_TRUE(model->sunSight());
    EXPECT_EQ(model->sunAlmanacName(), "precise ephemeris");
    EXPECT_NEAR(model->sunSight()->sight().hc_deg(), truth, 0.001 / 60.0);
    EXPECT_GT(std::fabs(compactHc - truth) * 60.0, 0.3);
    // The lower limb's semi-diameter and parallax from the Sun's distance: 15.7′–16.3′ + 0.1′.
    EXPECT_NEAR(
        model->sunSight()->sight().sd_parallax_arcmin(),
        sun.semiDiameter * 60.0 + sun.horizontalParallax * 60.0 * std::cos(45.0 * kRadPerDeg),
        0.05);
}

// Six stars read at a known position with the ephemeris chosen: from a DR 12 NM off, the fix
// comes to that position within 0.02 NM. Turned to the compact almanac, the same sights give a
// fix miles away in 2090, and the Fix card's almanac says which.
TEST_F(PreciseAlmanac, FixFollowsTheChoice) {
    model->setPreciseAlmanac(true);
    model->setLatitudeText("20");
    model->setLongitudeText("-60");
    computeAt("2090-09-22", "22", "30");
    ASSERT_EQ(model->starRows().size(), 6);
    readSextantsAt(20.0, -60.0);
    model->setLatitudeText("20.1");
    model->setLongitudeText("-60.07");
    model->computeFix();
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    EXPECT_EQ(model->fix()->count(), 6);
    EXPECT_EQ(model->fixAlmanacName(), "precise ephemeris");
    EXPECT_LT(milesFrom(20.0, -60.0), 0.02);

    model->setPreciseAlmanac(false);
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    EXPECT_EQ(model->fixAlmanacName(), "compact almanac");
    const double compactOff = milesFrom(20.0, -60.0);
    EXPECT_GT(compactOff, 0.5);

    model->setPreciseAlmanac(true);
    EXPECT_LT(milesFrom(20.0, -60.0), 0.02);
}

// The notice outside the compact almanac's years, and when it offers the switch: only with the
// compact almanac chosen and the instant inside the ephemeris's years. Outside those years the
// compact almanac is used whatever the choice, and the results say so.
TEST_F(PreciseAlmanac, NoticeAndItsSwitch) {
    struct Case {
        const char* date;
        bool precise;
        bool notice, offered;
        const char* used;
    };
    const Case cases[] = {
        {"2026-06-01", false, false, false, "compact almanac"},
        {"2026-06-01", true, false, false, "precise ephemeris"},
        {"2040-06-01", false, true, true, "compact almanac"},
        {"2040-06-01", true, false, false, "precise ephemeris"},
        {"1960-06-01", false, true, true, "compact almanac"},
        {"2150-06-01", false, true, false, "compact almanac"},
        {"2150-06-01", true, true, false, "compact almanac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.date) + (c.precise ? " precise" : " compact"));
        model->setPreciseAlmanac(c.precise);
        computeAt(c.date, "12", "00");
        ASSERT_TRUE(model->hasSky());
        EXPECT_EQ(!model->almanacNotice().isEmpty(), c.notice);
        EXPECT_EQ(model->almanacSwitchOffered(), c.offered);
        EXPECT_EQ(model->skyAlmanacName(), QString::fromLatin1(c.used));
        if (c.offered) {
            // The one press: the ephemeris chosen, the notice gone, the figures worked again.
            model->setPreciseAlmanac(true);
            EXPECT_TRUE(model->almanacNotice().isEmpty());
            EXPECT_FALSE(model->almanacSwitchOffered());
            EXPECT_EQ(model->skyAlmanacName(), "precise ephemeris");
        }
    }
}

}  // namespace
