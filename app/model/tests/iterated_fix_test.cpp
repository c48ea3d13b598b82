// Compute fix worked again from each fix until it stays put, on the real core: the same sights
// from a DR near or far off the truth come to the same fix; a running fix from two Sun sights
// hours apart, each reduced from where the ship was at its time; lines that cross too flat to
// settle; and how the fix says it settled.
#include "model/dead_reckoning.h"
#include "model/input_reading.h"
#include "model_test_support.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

// A position in decimal degrees as the navigator types it, dd.mm with the minutes' decimals.
QString typed(double degrees) {
    const double whole = std::trunc(degrees);
    return QString::number(whole + (degrees - whole) * 60.0 / 100.0, 'f', 10);
}

// Where a ship that holds her course has sailed: plane sailing with the mean latitude, worked
// here apart from the program's own run.
GeoPosition sail(GeoPosition from, double courseDeg, double distanceNm) {
    const double dLat = distanceNm * std::cos(courseDeg * kRadPerDeg) / 60.0;
    const double meanLat = from.latDeg + dLat / 2.0;
    return {from.latDeg + dLat, from.lonDeg + distanceNm * std::sin(courseDeg * kRadPerDeg) /
                                                  (60.0 * std::cos(meanLat * kRadPerDeg))};
}

double milesBetween(GeoPosition a, GeoPosition b) {
    const double north = (b.latDeg - a.latDeg) * 60.0;
    const double east = (b.lonDeg - a.lonDeg) * 60.0 * std::cos(a.latDeg * kRadPerDeg);
    return std::hypot(north, east);
}

class IteratedFix : public ModelFixture {
protected:
    void setDr(GeoPosition dr) {
        model->setLatitudeText(typed(dr.latDeg));
        model->setLongitudeText(typed(dr.lonDeg));
    }

    QList<StarSightRow*> allRows() const {
        QList<StarSightRow*> rows = model->starRows();
        rows.append(model->bodyRows());
        return rows;
    }

    std::int64_t timeOf(const StarSightRow* row) const {
        return sightTime(row->hourText(), row->minuteText(), row->secondText(),
                         model->computeTime());
    }

    // The sextant altitudes `rows` would read, each from where the ship stands at its time
    // (shipAt), through the program's own reduction: the row reduced alone (so no fix is worked)
    // from that very position with no run, its altitude taken down by its intercept until the
    // intercept is nought. Every other row is left without an altitude; the DR, course and speed
    // are left as they were.
    void readSextants(const QList<StarSightRow*>& rows,
                      const std::function<GeoPosition(std::int64_t)>& shipAt) {
        const QString lat = model->latitudeText(), lon = model->longitudeText();
        const QString speed = model->speedText();
        model->setSpeedText("0");
        for (StarSightRow* row : allRows()) {
            row->setAltDegText(QString());
            row->setAltMinText(QString());
        }
        std::vector<double> hs;
        for (StarSightRow* row : rows) {
            setDr(shipAt(timeOf(row)));
            double h = std::max(row->star().pos().alt(), 5.0);
            for (int round = 0; round < 5; ++round) {
                row->setAltDegText(QString::number(h, 'f', 10));
                model->computeFix();
                ASSERT_TRUE(row->reduced().has_value()) << row->star().name().toStdString();
                h -= row->reduced()->intercept_nm() / 60.0;
            }
            row->setAltDegText(QString());
            hs.push_back(h);
        }
        for (qsizetype i = 0; i < rows.size(); ++i)
            rows[i]->setAltDegText(QString::number(hs[std::size_t(i)], 'f', 10));
        model->setLatitudeText(lat);
        model->setLongitudeText(lon);
        model->setSpeedText(speed);
    }

    GeoPosition fixPosition() const { return {model->fix()->lat(), model->fix()->lon()}; }
};

// Six stars of the equinox evening, each taken two minutes after the one before from a ship
// lying still at 50° N 4° W; the DR typed from nought to 150 NM off, on several bearings. The
// first pass alone, its straight lines tangents to the circles of position at the DR, puts the
// fix 0.05 NM out from a DR 20 NM off, 0.8 NM from 60 NM and nearly 5 NM from 150 NM; each pass
// from the last fix brings it in.
TEST_F(IteratedFix, SameSightsFromNearAndFarDrsComeToTheTruth) {
    const GeoPosition truth{50.0, -4.0};
    setDr(truth);
    computeAt("2026-03-20", "19", "00");
    ASSERT_EQ(model->starRows().size(), 6);
    for (qsizetype i = 0; i < model->starRows().size(); ++i)
        model->starRows()[i]->setMinuteText(QStringLiteral("%1").arg(2 * i, 2, 10, QChar('0')));
    readSextants(model->starRows(), [&](std::int64_t) { return truth; });

    struct Case {
        double offNm, bearingDeg;
    };
    const Case cases[] = {{0.0, 0.0}, {2.0, 45.0}, {20.0, 200.0}, {60.0, 310.0}, {150.0, 120.0}};
    std::vector<GeoPosition> fixes;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.offNm) + " NM on " + std::to_string(c.bearingDeg));
        setDr(sail(truth, c.bearingDeg, c.offNm));
        model->computeFix();
        ASSERT_TRUE(model->fix() && model->fix()->valid());
        EXPECT_EQ(model->fix()->count(), 6);
        EXPECT_TRUE(model->fixConverged());
        EXPECT_LT(milesBetween(truth, fixPosition()), 0.02);
        // The ship lies still: the DR at the fix's time is the DR typed.
        EXPECT_NEAR(model->fixDistanceFromDrNm(), c.offNm, 0.05);
        // A DR on the truth settles in the first pass; any other takes a second to see the fix
        // stay put, and the lines' curvature a few more the farther the DR.
        EXPECT_EQ(model->fixPasses() == 1, c.offNm == 0.0) << model->fixPasses();
        EXPECT_LE(model->fixPasses(), 4);
        // Each line shown, drawn from the typed DR as the chart and the plotting data draw it,
        // passes through the fix as they place it (its shift from the DR), however far off the DR.
        for (const ReducedSight& s : model->reducedSights()) {
            const double zn = s.zn_deg() * kRadPerDeg;
            EXPECT_NEAR(
                s.intercept_nm(),
                model->fix()->dlat_nm() * std::cos(zn) + model->fix()->ddep_nm() * std::sin(zn),
                0.02);
        }
        fixes.push_back(fixPosition());
    }
    for (std::size_t i = 0; i < fixes.size(); ++i)
        for (std::size_t j = i + 1; j < fixes.size(); ++j)
            EXPECT_LT(milesBetween(fixes[i], fixes[j]), 0.02) << i << " and " << j;
}

// Sun–run–Sun: the Sun's lower limb at 09:10 and its upper limb at 12:10 UTC from a ship on 065°
// at 12 knots, fixed for 12:15. The morning sight is reduced from the DR run back three hours,
// 36 NM, to where the ship was; reduced from the 12:10 DR alone (its line advanced by the run
// but its tangent taken 36 NM from the ship) it put the fix 0.1 to 0.2 NM out, whatever the DR.
TEST_F(IteratedFix, SunRunSunFromWhereTheShipWasAtEachSight) {
    const GeoPosition at1215{44.0 + 20.0 / 60.0, -20.0 + 10.0 / 60.0};
    const auto shipAt = [&](std::int64_t t) {
        const double hours =
            static_cast<double>(binding().unixFromCivil(2026, 6, 10, 12, 15, 0) - t) / 3600.0;
        return sail(at1215, 65.0 + 180.0, 12.0 * hours);
    };
    model->setCourseText("65");
    model->setSpeedText("12");
    setDr({44.0, -20.0});
    computeAt("2026-06-10", "12", "10");
    StarSightRow* morning = model->addBody(static_cast<int>(AddedBody::SunLowerLimb));
    StarSightRow* afternoon = model->addBody(static_cast<int>(AddedBody::SunUpperLimb));
    ASSERT_TRUE(morning && afternoon);
    morning->setHourText("09");
    readSextants({morning, afternoon}, shipAt);

    // The DR typed for 12:10: 44° N 20° W (some 20 NM off the ship), the ship's own place, and
    // 60 NM off her track.
    const std::int64_t at1210 = binding().unixFromCivil(2026, 6, 10, 12, 10, 0);
    const GeoPosition drs[] = {{44.0, -20.0}, shipAt(at1210), sail(shipAt(at1210), 335.0, 60.0)};
    for (const GeoPosition& dr : drs) {
        SCOPED_TRACE(std::to_string(dr.latDeg) + " " + std::to_string(dr.lonDeg));
        setDr(dr);
        model->computeFix();
        EXPECT_EQ(model->message(), std::nullopt);
        ASSERT_TRUE(model->fix() && model->fix()->valid());
        EXPECT_EQ(model->fixTime(), binding().unixFromCivil(2026, 6, 10, 12, 15, 0));
        EXPECT_TRUE(model->fixConverged());
        EXPECT_LT(milesBetween(at1215, fixPosition()), 0.05);
        // The DR run on to 12:15 against the fix: as far as the DR typed lay from the ship.
        EXPECT_NEAR(model->fixDistanceFromDrNm(), milesBetween(shipAt(at1210), dr), 0.1);
        // The card still shows the run each line was advanced by: the morning line's 36 NM and
        // more on 065°, resolved toward the Sun.
        const ReducedSight& first = model->reducedSights()[0];
        EXPECT_NEAR(first.run_arcmin(),
                    12.0 * (3.0 + 5.0 / 60.0) * std::cos((65.0 - first.zn_deg()) * kRadPerDeg),
                    1e-6);
        EXPECT_NEAR(first.ho_adv_deg() - first.hc_deg(), first.intercept_nm() / 60.0, 1e-12);
    }
}

// Two stars nearly on one bearing, or on opposite bearings, give lines that cross at a flat angle.
// With their altitudes as read from the truth the passes still settle on it. With one altitude
// wrong by 2′ the way that leaves no point on both circles of position (Alioth, the higher star
// on Alkaid's bearing, read too high: its circle no longer reaches Alkaid's; Aldebaran and Dubhe
// on opposite bearings both read too high: their circles no longer meet), every pass crosses the
// lines somewhere else: Compute fix stops, keeps the last fix, finite and on the globe, and says
// it did not settle.
TEST_F(IteratedFix, LinesThatCrossTooFlatToSettleSaySo) {
    const GeoPosition truth{50.0, -4.0};
    struct Case {
        const char* first;
        const char* second;
        double firstErrorArcmin, secondErrorArcmin;
        bool settles;
    };
    const Case cases[] = {
        {"Alioth", "Alkaid", 0.0, 0.0, true},
        {"Alioth", "Alkaid", 2.0, 0.0, false},
        {"Aldebaran", "Dubhe", 0.0, 0.0, true},
        {"Aldebaran", "Dubhe", 2.0, 2.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.firstErrorArcmin) + "′, " +
                     c.second + " " + std::to_string(c.secondErrorArcmin) + "′");
        setDr(truth);
        computeAt("2026-03-20", "19", "00");
        StarSightRow* first = model->addBody(model->addedBodiesMatching(c.first).value(0).toInt());
        StarSightRow* second =
            model->addBody(model->addedBodiesMatching(c.second).value(0).toInt());
        ASSERT_EQ(first->star().name(), c.first);
        ASSERT_EQ(second->star().name(), c.second);
        // Within 2° of one bearing or of opposite bearings.
        const double apart =
            std::fabs(std::remainder(first->star().pos().az() - second->star().pos().az(), 360.0));
        ASSERT_TRUE(apart < 2.0 || apart > 178.0) << apart;
        readSextants({first, second}, [&](std::int64_t) { return truth; });
        for (auto [row, error] :
             {std::pair{first, c.firstErrorArcmin}, {second, c.secondErrorArcmin}})
            row->setAltDegText(
                QString::number(row->altDegText().toDouble() + error / 60.0, 'f', 10));
        setDr(sail(truth, 100.0, 5.0));

        model->computeFix();
        ASSERT_TRUE(model->fix() && model->fix()->valid());
        EXPECT_EQ(model->fixConverged(), c.settles);
        EXPECT_GE(model->fixPasses(), 2);
        EXPECT_LE(model->fixPasses(), ObservationModel::kMaxFixPasses);
        EXPECT_TRUE(std::isfinite(model->fix()->lat()) && std::isfinite(model->fix()->lon()));
        EXPECT_LT(std::fabs(model->fix()->lat()), 90.0);
        EXPECT_TRUE(std::isfinite(model->fixDistanceFromDrNm()));
        if (c.settles) {
            EXPECT_LT(milesBetween(truth, fixPosition()), 0.02);
        }
        model->removeBody(first);
        model->removeBody(second);
    }
}

}  // namespace
