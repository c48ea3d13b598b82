// Added bodies in the model on the real core and the real ephemeris: their cards' places and
// notices, their sights in one fix with the stars (rows told apart by row, not by body), the
// reference time of a fix with added bodies, a running fix from two Sun sights, and what a change
// of body, a removal and a new Compute do.
#include "model_test_support.h"
#include "units/angle_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using skyreckon::units::kRadPerDeg;

// 2026-05-20 20:45:00 UTC: at 50° N 4° W the Moon (about 35°) and Venus (about 20°) stand in
// the west in the evening twilight.
constexpr std::int64_t kMayDusk = 1779309900;

int choiceOf(AddedBody body) {
    return static_cast<int>(body);
}

// A position in decimal degrees as the navigator types it, dd.mm with the minutes' decimals.
QString typed(double degrees) {
    const double whole = std::trunc(degrees);
    return QString::number(whole + (degrees - whole) * 60.0 / 100.0, 'f', 8);
}

// The position (degrees) reached from lat, lon after `distance` NM along `course` (plane
// sailing with the mean latitude; ample for a few tens of miles).
std::pair<double, double> sail(double lat, double lon, double course, double distance) {
    const double dlat = distance * std::cos(course * kRadPerDeg) / 60.0;
    const double mid = lat + dlat / 2.0;
    return {lat + dlat,
            lon + distance * std::sin(course * kRadPerDeg) / (60.0 * std::cos(mid * kRadPerDeg))};
}

class BodiesFixture : public ModelFixture {
protected:
    // The model's DR texts at a position in decimal degrees.
    void setPosition(double lat, double lon) {
        model->setLatitudeText(typed(lat));
        model->setLongitudeText(typed(lon));
    }

    // The sextant altitudes a navigator standing at lat, lon (no run) would read for `rows` at
    // their typed times: found by reducing each row from that very position until its intercept
    // is nought (the corrections change little with the altitude: three rounds are ample). Each
    // row is reduced alone, the others' altitudes set aside meanwhile: with two sights or more
    // Compute fix works the lines again from the fix it finds, and a row's intercept is then its
    // line of the last pass measured from the DR, no longer Ho − Hc at the DR.
    void readSextants(const QList<StarSightRow*>& rows, double lat, double lon) {
        const QString course = model->courseText(), speed = model->speedText();
        const QString latText = model->latitudeText(), lonText = model->longitudeText();
        setPosition(lat, lon);
        model->setSpeedText("0");
        QList<StarSightRow*> all = model->starRows();
        all.append(model->bodyRows());
        QList<std::pair<QString, QString>> aside;
        for (StarSightRow* row : all) {
            aside.append({row->altDegText(), row->altMinText()});
            row->setAltDegText(QString());
            row->setAltMinText(QString());
        }
        std::vector<double> hs;
        for (StarSightRow* row : rows) {
            double h = std::max(row->star().pos().alt(), 5.0);
            for (int round = 0; round < 4; ++round) {
                row->setAltDegText(QString::number(h, 'f', 9));
                model->computeFix();
                ASSERT_TRUE(row->reduced().has_value()) << row->star().name().toStdString();
                h -= row->reduced()->intercept_nm() / 60.0;
            }
            row->setAltDegText(QString());
            hs.push_back(h);
        }
        for (qsizetype i = 0; i < all.size(); ++i) {
            all[i]->setAltDegText(aside[i].first);
            all[i]->setAltMinText(aside[i].second);
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            rows[i]->setAltDegText(QString::number(hs[size_t(i)], 'f', 9));
            rows[i]->setAltMinText(QString());
        }
        model->setLatitudeText(latText);
        model->setLongitudeText(lonText);
        model->setCourseText(course);
        model->setSpeedText(speed);
    }

    StarSightRow* add(AddedBody body) {
        StarSightRow* row = model->addBody(choiceOf(body));
        EXPECT_NE(row, nullptr);
        return row;
    }

    // Distance in NM between the fix and lat, lon.
    double missNm(double lat, double lon) const {
        const auto& fix = model->fix();
        if (!fix || !fix->valid()) return 1e9;
        const double north = (fix->lat() - lat) * 60.0;
        const double east = (fix->lon() - lon) * 60.0 * std::cos(lat * kRadPerDeg);
        return std::hypot(north, east);
    }
};

TEST_F(BodiesFixture, NoBodyBeforeACompute) {
    EXPECT_EQ(model->addBody(0), nullptr);
    EXPECT_TRUE(model->bodyRows().isEmpty());
    // The nine named bodies, then every other star of the catalogue in alphabetical order.
    const QStringList names = model->addedBodyNames();
    ASSERT_EQ(names.size(), kAddedBodyCount);
    EXPECT_EQ(names.first(kNamedBodyCount),
              QStringList({"Moon lower limb", "Moon upper limb", "Venus", "Mars", "Jupiter",
                           "Saturn", "Polaris", "Sun lower limb", "Sun upper limb"}));
    const QStringList stars = names.sliced(kNamedBodyCount);
    EXPECT_EQ(stars.front(), QStringLiteral("Acamar"));
    EXPECT_EQ(stars.back(), QStringLiteral("Zubenelgenubi"));
    EXPECT_TRUE(std::is_sorted(stars.begin(), stars.end()));
    for (const char* star : {"Kochab", "Vega", "Castor", "Al Na'ir", "Rigil Kent."})
        EXPECT_TRUE(stars.contains(QString::fromUtf8(star))) << star;
    EXPECT_FALSE(stars.contains(QStringLiteral("Polaris")));
}

TEST_F(BodiesFixture, CardsSayWhereTheBodyIsAndWhenItIsNoGoodSight) {
    setPosition(50.0, -4.0);
    struct Case {
        const char* date;
        const char* hour;
        const char* minute;
        AddedBody body;
        bool placed;
        QString notice;
    };
    const QString below = "Below the horizon at the computed time.";
    const QString low = "Under 10° at the computed time: too low for a good sight.";
    const QString outside =
        "Outside the built-in ephemeris's years (1950–2100): this body cannot be reduced.";
    const Case cases[] = {
        {"2026-05-20", "20", "45", AddedBody::MoonLowerLimb, true, ""},
        {"2026-05-20", "20", "45", AddedBody::Venus, true, ""},
        {"2026-05-20", "20", "45", AddedBody::Polaris, true, ""},
        {"2026-05-20", "20", "45", AddedBody::SunLowerLimb, true, below},
        {"2026-05-20", "19", "45", AddedBody::SunUpperLimb, true, low},  // the setting Sun
        {"2150-01-01", "12", "00", AddedBody::MoonUpperLimb, false, outside},
        {"2150-01-01", "12", "00", AddedBody::Saturn, false, outside},
        {"2150-01-01", "12", "00", AddedBody::SunLowerLimb, true, ""},  // the core's Sun
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(addedBodyName(c.body).toStdString() + " " + c.date);
        computeAt(c.date, c.hour, c.minute);
        StarSightRow* row = add(c.body);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->star().name(), addedBodyName(c.body));
        EXPECT_EQ(row->addedBodyIndex(), choiceOf(c.body));
        EXPECT_EQ(row->placed(), c.placed);
        EXPECT_EQ(row->notice(), c.notice) << row->star().pos().alt();
        EXPECT_EQ(row->hourText(), c.hour);
        EXPECT_EQ(row->minuteText(), c.minute);
        model->removeBody(row);
    }
}

TEST_F(BodiesFixture, MoonAndPlanetsCardAtTheComputedInstant) {
    setPosition(50.0, -4.0);
    computeAt("2026-05-20", "20", "45");
    ASSERT_TRUE(model->moonPlanets().has_value());
    EXPECT_EQ(model->moonPlanetsNotice(), "");
    const QList<SkyBodyEntry>& bodies = model->moonPlanets()->bodies();
    ASSERT_EQ(bodies.size(), 5);
    QStringList names;
    for (const SkyBodyEntry& body : bodies) names << body.name();
    EXPECT_EQ(names, QStringList({"Moon", "Venus", "Mars", "Jupiter", "Saturn"}));
    // Four days after the new Moon of 16 May: a waxing crescent in the west.
    EXPECT_TRUE(bodies[0].wellPlaced());
    EXPECT_GT(bodies[0].az(), 240.0);
    EXPECT_LT(bodies[0].az(), 290.0);
    EXPECT_TRUE(bodies[1].wellPlaced());
    EXPECT_GT(model->moonPlanets()->moonIlluminated(), 0.05);
    EXPECT_LT(model->moonPlanets()->moonIlluminated(), 0.5);
    // The card's marks follow the altitude.
    for (const SkyBodyEntry& body : bodies) EXPECT_EQ(body.wellPlaced(), body.alt() >= 10.0);

    computeAt("2150-01-01", "12", "00");
    EXPECT_FALSE(model->moonPlanets().has_value());
    EXPECT_EQ(model->moonPlanetsNotice(),
              "The Moon and the planets are given for 1950 to 2100 only (the built-in "
              "ephemeris).");
}

TEST_F(BodiesFixture, MoonAndVenusWithThreeStarsFixTheShip) {
    const double trueLat = 50.0 + 7.0 / 60.0, trueLon = -4.0 - 11.0 / 60.0;
    setPosition(50.0, -4.0);
    computeAt("2026-05-20", "20", "45");
    ASSERT_GE(model->starRows().size(), 3);
    QList<StarSightRow*> rows{model->starRows()[0], model->starRows()[1], model->starRows()[2]};
    StarSightRow* moon = add(AddedBody::MoonLowerLimb);
    StarSightRow* venus = add(AddedBody::Venus);
    rows << moon << venus;
    moon->setMinuteText("47");  // the sights a few minutes apart
    venus->setMinuteText("49");
    rows[1]->setMinuteText("51");
    readSextants(rows, trueLat, trueLon);
    for (StarSightRow* row : model->starRows().mid(3)) row->setAltDegText(QString());

    model->computeFix();
    EXPECT_EQ(model->message(), std::nullopt);
    ASSERT_EQ(model->reducedSights().size(), 5);
    EXPECT_EQ(model->reducedRows(), rows);
    EXPECT_LT(missNm(trueLat, trueLon), 0.05);
    // With added bodies the lines are run to the quarter hour after the latest sight.
    EXPECT_EQ(model->fixTime(), kMayDusk + 15 * 60);  // latest 20:51 -> 21:00
    // Every line has its residual; the chart labels come from the rows.
    for (StarSightRow* row : rows) {
        ASSERT_TRUE(row->residual().has_value()) << row->star().name().toStdString();
        EXPECT_LT(std::fabs(*row->residual()), 0.05);
    }
    const QList<PlotLine> lines = model->starPlotLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[3].label(), "Moon");
    EXPECT_EQ(lines[4].label(), "Venus");
    // The Moon's record is a sight of its own identity, not a core body.
    EXPECT_EQ(model->reducedSights()[3].body(), addedBodyCode(AddedBody::MoonLowerLimb));
    EXPECT_GT(model->reducedSights()[3].sd_parallax_arcmin(), 40.0);  // SD + parallax

    // The same sights without the added bodies: star sights alone keep the quarter hour after
    // the first sight.
    model->setExcluded(moon, true);
    model->setExcluded(venus, true);
    EXPECT_EQ(model->reducedSights().size(), 3);
    EXPECT_EQ(model->fixTime(), kMayDusk + 15 * 60);  // first 20:45:00 -> 21:00
    rows[0]->setMinuteText("46");
    model->computeFix();
    EXPECT_EQ(model->fixTime(), kMayDusk + 15 * 60);

    // A Moon sight typed wrong by 5′ shows in its residual and moves the fix.
    model->setExcluded(moon, false);
    model->setExcluded(venus, false);
    moon->setAltDegText(QString::number(moon->altDegText().toDouble() + 5.0 / 60.0, 'f', 9));
    model->computeFix();
    ASSERT_TRUE(moon->residual().has_value());
    EXPECT_GT(*moon->residual(), 2.0);
}

TEST_F(BodiesFixture, MorningAndAfternoonSunGiveARunningFix) {
    // A ship on 065° at 12 knots takes the Sun at 09:10 and at 12:10 UTC; the fix is for the
    // quarter hour after the second sight, 12:15.
    model->setCourseText("65");
    model->setSpeedText("12");
    const double lat15 = 44.0 + 20.0 / 60.0, lon15 = -20.0 + 10.0 / 60.0;  // at 12:15
    setPosition(44.0, -20.0);
    computeAt("2026-06-10", "12", "10");
    StarSightRow* morning = add(AddedBody::SunLowerLimb);
    StarSightRow* afternoon = add(AddedBody::SunUpperLimb);
    morning->setHourText("09");
    const auto [lat09, lon09] = sail(lat15, lon15, 65.0 + 180.0, 12.0 * (3.0 + 5.0 / 60.0));
    const auto [lat12, lon12] = sail(lat15, lon15, 65.0 + 180.0, 12.0 * 5.0 / 60.0);
    readSextants({morning}, lat09, lon09);
    readSextants({afternoon}, lat12, lon12);
    for (StarSightRow* row : model->starRows()) row->setAltDegText(QString());

    model->computeFix();
    EXPECT_EQ(model->message(), std::nullopt);
    ASSERT_EQ(model->reducedRows(), (QList<StarSightRow*>{morning, afternoon}));
    // Two Sun sights are two rows of their own, with two lines.
    EXPECT_NE(model->reducedSights()[0].zn_deg(), model->reducedSights()[1].zn_deg());
    EXPECT_EQ(model->fixTime(), binding().unixFromCivil(2026, 6, 10, 12, 15, 0));
    // Each sight is reduced from where the ship was at its time and the fix worked again from
    // itself until it stays put: it lands on the ship (reduced from the 12:10 DR alone, the
    // morning line's tangent put the fix 0.12 NM off).
    EXPECT_LT(missNm(lat15, lon15), 0.05);
    // The morning line was run on three hours and five minutes: 37 NM along the course.
    EXPECT_NEAR(std::fabs(model->reducedSights()[0].run_arcmin()), 0.0, 37.0);
    EXPECT_GT(std::fabs(model->reducedSights()[0].run_arcmin()), 5.0);
    // The upper limb's correction is the lower limb's less the Sun's diameter (some 31.5′).
    EXPECT_NEAR(model->reducedSights()[0].sd_parallax_arcmin() -
                    model->reducedSights()[1].sd_parallax_arcmin(),
                31.5, 0.2);
}

TEST_F(BodiesFixture, NoonSunAndPolarisGiveALatitudeOnTheirCards) {
    setPosition(30.0, -40.0);
    computeAt("2026-06-10", "02", "00");
    StarSightRow* polaris = add(AddedBody::Polaris);
    readSextants({polaris}, 30.0 + 12.0 / 60.0, -40.0);
    model->computeFix();
    ASSERT_TRUE(polaris->latitude().has_value());
    EXPECT_NEAR(*polaris->latitude(), 30.2, 0.1 / 60.0);
    EXPECT_EQ(polaris->latitudeLabel(), "Latitude by Polaris");

    // The Sun crosses 40° W near 14:41 UTC on 10 June: a sight at 14:50 is within 20 minutes,
    // one at 15:10 is not.
    computeAt("2026-06-10", "14", "50");
    model->removeBody(polaris);
    StarSightRow* sun = add(AddedBody::SunLowerLimb);
    readSextants({sun}, 29.0 + 55.0 / 60.0, -40.0);
    model->computeFix();
    ASSERT_TRUE(sun->latitude().has_value());
    EXPECT_NEAR(*sun->latitude(), 29.0 + 55.0 / 60.0, 0.1 / 60.0);
    EXPECT_EQ(sun->latitudeLabel(), "Latitude by noon sight");
    sun->setHourText("15");
    sun->setMinuteText("10");
    model->computeFix();
    EXPECT_FALSE(sun->latitude().has_value());
    EXPECT_EQ(sun->latitudeLabel(), "");
}

TEST_F(BodiesFixture, ChangeRemoveAndComputeAgain) {
    setPosition(50.0, -4.0);
    computeAt("2026-05-20", "20", "45");
    StarSightRow* first = add(AddedBody::MoonLowerLimb);
    StarSightRow* second = add(AddedBody::Venus);
    readSextants({model->starRows()[0], first, second}, 50.0, -4.0);
    model->computeFix();
    ASSERT_TRUE(model->fix().has_value());
    ASSERT_EQ(model->reducedSights().size(), 3);

    // Another body for a row: its place follows and the fix leaves the old line at once.
    const double venusAz = second->star().pos().az();
    model->setBodyChoice(second, choiceOf(AddedBody::Polaris));
    EXPECT_EQ(second->star().name(), "Polaris");
    EXPECT_LT(std::fabs(std::remainder(second->star().pos().az(), 360.0)), 2.0);
    EXPECT_NE(second->star().pos().az(), venusAz);
    ASSERT_EQ(model->reducedSights().size(), 3);
    EXPECT_EQ(model->reducedSights()[2].body(), addedBodyCode(AddedBody::Polaris));

    // Removed: the row leaves the list and the fix.
    changes->clear();
    model->removeBody(first);
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(model->bodyRows(), QList<StarSightRow*>{second});
    EXPECT_EQ(model->reducedRows(), (QList<StarSightRow*>{model->starRows()[0], second}));
    EXPECT_FALSE(first->reduced().has_value());

    // A new Compute keeps the added cards and places them again; the star rows are new.
    const QString typed = second->altDegText();
    computeAt("2026-05-20", "21", "15");
    EXPECT_EQ(model->bodyRows(), QList<StarSightRow*>{second});
    EXPECT_EQ(second->altDegText(), typed);
    EXPECT_FALSE(second->reduced().has_value());
    EXPECT_TRUE(model->reducedSights().isEmpty());

    // Mark and its undo work on an added row as on a star row.
    now = kMayDusk + 3600 + 17;
    EXPECT_EQ(model->markRow(second), "21:45:17");
    EXPECT_EQ(second->minuteText(), "45");
    EXPECT_TRUE(model->undoMarkRow(second));
    EXPECT_FALSE(model->undoMarkRow(second));
}

}  // namespace
