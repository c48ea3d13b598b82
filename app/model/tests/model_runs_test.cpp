// Runs of shots on the real core and ephemeris: the rate of change of the altitude at the DR
// against the bodies' own motion, the sight a run gives to the fix and to the Sun line, the
// navigator's leaving out and putting back, Mark per shot, and the session keeping the runs.
#include "model/added_sight.h"
#include "model/dead_reckoning.h"
#include "model/input_reading.h"
#include "model_test_support.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

class ModelRuns : public ModelFixture {
protected:
    // The evening's stars computed at 50° N 4° W, the ship lying still.
    void computeEvening(const QString& minute = QStringLiteral("00")) {
        model->setLatitudeText(QStringLiteral("50.00"));
        model->setLongitudeText(QStringLiteral("-4.00"));
        model->setSpeedText(QStringLiteral("0"));
        computeAt("2026-03-20", "19", minute);
        ASSERT_EQ(model->starRows().size(), 6);
    }

    static QString two(std::int64_t n) { return QStringLiteral("%1").arg(n, 2, 10, QChar('0')); }

    static SightTexts textsAt(double hsDeg, std::int64_t t) {
        const std::int64_t day = ((t % 86400) + 86400) % 86400;
        return {QString::number(hsDeg, 'f', 10), QString(), two(day / 3600), two(day / 60 % 60),
                two(day % 60)};
    }

    // The sextant altitude a sight of the row's body at t reads from the DR as typed: the row
    // reduced alone as a single shot, its altitude taken down by its intercept until the
    // intercept is nought. The row's texts and run are given back as they were.
    double trueHs(StarSightRow* row, std::int64_t t) {
        const SightTexts texts = row->texts();
        const ShotsState shots = row->shots()->state();
        struct Kept {
            StarSightRow* row;
            SightTexts texts;
            ShotsState shots;
        };
        QList<Kept> others;
        QList<StarSightRow*> rows = model->starRows();
        rows.append(model->bodyRows());
        for (StarSightRow* other : rows)
            if (other != row) {
                others.append({other, other->texts(), other->shots()->state()});
                other->setTexts({});
                other->shots()->setState({});
            }
        row->shots()->setState({});
        double h = std::max(row->star().pos().alt(), 5.0);
        for (int round = 0; round < 6; ++round) {
            row->setTexts(textsAt(h, t));
            model->computeFix();
            EXPECT_TRUE(row->reduced().has_value());
            if (!row->reduced()) return h;
            h -= row->reduced()->intercept_nm() / 60.0;
        }
        row->setTexts(texts);
        row->shots()->setState(shots);
        for (const Kept& other : others) {
            other.row->setTexts(other.texts);
            other.row->shots()->setState(other.shots);
        }
        return h;
    }

    // The texts of a run on the row: shot k at start + k·stepS with the true altitude plus
    // errorsArcmin[k].
    std::vector<SightTexts> runTexts(StarSightRow* row, std::int64_t start, std::int64_t stepS,
                                     const std::vector<double>& errorsArcmin) {
        std::vector<SightTexts> shots;
        for (std::size_t k = 0; k < errorsArcmin.size(); ++k) {
            const std::int64_t t = start + std::int64_t(k) * stepS;
            shots.push_back(textsAt(trueHs(row, t) + errorsArcmin[k] / 60.0, t));
        }
        return shots;
    }

    void typeRun(StarSightRow* row, std::int64_t start, std::int64_t stepS,
                 const std::vector<double>& errorsArcmin) {
        typeShots(row, runTexts(row, start, stepS, errorsArcmin));
    }

    // The shots typed into the row as the navigator would: the first in the sight's own fields,
    // each other after Add a shot.
    void typeShots(StarSightRow* row, const std::vector<SightTexts>& shots) {
        row->shots()->setState({});
        row->setTexts(shots[0]);
        for (std::size_t k = 1; k < shots.size(); ++k) {
            ASSERT_TRUE(model->addShot(row->shots()));
            for (int f = 0; f < 5; ++f) {
                const SightTexts& s = shots[k];
                const QString text = f == 0   ? s.altDeg
                                     : f == 1 ? s.altMin
                                     : f == 2 ? s.hour
                                     : f == 3 ? s.minute
                                              : s.second;
                model->typeShot(row->shots(), int(k), f, text);
            }
        }
    }
};

// The run's rate is the body's own: for a star rising in the east and one setting in the west
// the Earth's turn gives −15.04°/h · cos φ · sin Z; for the Moon, Venus and the Sun the ephemeris's
// altitudes a minute apart, from a ship lying still and from one running 20 kn east, give it.
TEST_F(ModelRuns, TheRateAtTheDrIsTheBodysMotion) {
    computeEvening();
    const auto rateOf = [this](StarSightRow* row) {
        typeRun(row, kEquinoxEvening + 120, 60, {0.0, 0.0});
        model->computeFix();
        EXPECT_TRUE(row->shots()->hasLine());
        return row->shots()->slope();
    };
    for (StarSightRow* row : model->starRows()) {
        SCOPED_TRACE(row->star().name().toStdString());
        const double rate = rateOf(row);
        ASSERT_TRUE(row->reduced().has_value());
        const double expected = 15.0411 * std::cos(50.0 * kRadPerDeg) *
                                std::sin(row->reduced()->zn_deg() * kRadPerDeg) * 60.0 / 3600.0;
        EXPECT_NEAR(rate, expected, 0.02 * std::fabs(expected) + 2e-4);
        row->shots()->setState({});
        row->setTexts({});
    }

    struct Case {
        const char* body;
        double speedKn;
    };
    const Case cases[] = {{"Moon lower limb", 0}, {"Venus", 0},
                          {"Sun lower limb", 0},  {"Vega", 0},
                          {"Venus", 20},          {"Moon lower limb", 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.body) + " at " + std::to_string(c.speedKn) + " kn");
        model->setSpeedText(QString::number(c.speedKn));
        model->setCourseText(QStringLiteral("90"));
        const QVariantList found = model->addedBodiesMatching(QString::fromUtf8(c.body));
        ASSERT_FALSE(found.isEmpty());
        const int choice = found.first().toInt();
        StarSightRow* row = model->addBody(choice);
        ASSERT_NE(row, nullptr);
        // A body low in the evening sky is worked in the morning, when it is well up (a time
        // within 12 hours of the Compute is of the Compute's day).
        std::int64_t t = kEquinoxEvening + 150;
        const auto altitudeAt = [&](std::int64_t at) {
            const GeoPosition ship =
                runOn({50.0, -4.0}, 90.0, c.speedKn, double(at - model->computeTime()) / 3600.0);
            AddedSights ephemeris;
            return ephemeris
                .place(CoreBinding::instance(), AddedBody(choice), at, ship.latDeg, ship.lonDeg)
                .altDeg;
        };
        if (altitudeAt(t) < 15.0) t -= 10 * 3600;
        ASSERT_GT(altitudeAt(t), 10.0);
        const double expected = (altitudeAt(t + 30) - altitudeAt(t - 30)) * 60.0 / 60.0;
        typeRun(row, t - 30, 60, {0.0, 0.0});
        model->computeFix();
        ASSERT_TRUE(row->shots()->hasLine());
        EXPECT_NEAR(row->shots()->slope(), expected, 0.02 * std::fabs(expected) + 2e-4);
        model->removeBody(row);
    }
}

// A run of five shots a minute apart on each of three stars, one shot of one star 3′ out: the
// rule leaves it out, the fitted sight lies within 0.01′ of the true altitude at its time, and
// the fix is where the ship is.
TEST_F(ModelRuns, AnOutlierIsLeftOutAndTheFixIsTheTruths) {
    computeEvening();
    QList<StarSightRow*> rows = model->starRows().first(3);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        std::vector<double> errors(5, 0.0);
        if (i == 1) errors[3] = 3.0;
        typeRun(rows[i], kEquinoxEvening + 60 + 400 * i, 60, errors);
    }
    model->computeFix();
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    // The altitude's bend over four minutes is taken off before the fit (Pollux, high in the
    // south-east, bends by 0.07′): the fix is the truth's to a hundredth of a mile.
    EXPECT_NEAR(model->fix()->lat(), 50.0, 0.01 / 60.0);
    EXPECT_NEAR(model->fix()->lon(), -4.0, 0.01 / 60.0 / std::cos(50.0 * kRadPerDeg));

    SightShots* outlier = rows[1]->shots();
    EXPECT_TRUE(outlier->leftOut(3));
    EXPECT_FALSE(outlier->leftOut(2));
    EXPECT_TRUE(outlier->status(3).startsWith("left out: 3."));
    EXPECT_TRUE(outlier->status(3).endsWith("′ off the others' line (limit 1.5′)"))
        << outlier->status(3).toStdString();
    EXPECT_TRUE(outlier->summary().startsWith("5 shots, 1 left out, fitted "))
        << outlier->summary().toStdString();
    EXPECT_TRUE(outlier->summary().endsWith(", scatter 0.0′")) << outlier->summary().toStdString();
    EXPECT_TRUE(rows[0]->shots()->summary().startsWith("5 shots, none left out"));
    // The twin of the plot: each shot, its distance from the line and why it is out.
    const QStringList lines = outlier->shotLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[3].startsWith("Shot 4: ")) << lines[3].toStdString();
    EXPECT_TRUE(lines[3].contains("′ above the line, left out: 3.")) << lines[3].toStdString();
    EXPECT_TRUE(lines[0].endsWith(", used")) << lines[0].toStdString();

    EXPECT_EQ(model->fixRunsText().count("5 shots ±0.0′"), 2) << model->fixRunsText().toStdString();
    EXPECT_EQ(model->fixRunsText().count("4 shots ±0.0′"), 1) << model->fixRunsText().toStdString();
    QList<RunOutcome> runs;
    for (StarSightRow* row : rows) {
        ASSERT_TRUE(row->shots()->outcome() && row->shots()->outcome()->fitted());
        runs.append(*row->shots()->outcome());
        EXPECT_EQ(row->reduced()->time(), runs.back().sightTime);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i]->star().name().toStdString());
        EXPECT_NEAR(runs[i].sightHsDeg * 60.0, trueHs(rows[i], runs[i].sightTime) * 60.0, 0.01);
    }
}

// Leaving a shot out by hand, putting it back, and keeping a shot the rule left out: the card's
// verdict and the fix on screen follow each press.
TEST_F(ModelRuns, TheNavigatorLeavesOutAndPutsBack) {
    computeEvening();
    QList<StarSightRow*> rows = model->starRows().first(3);
    for (qsizetype i = 0; i < rows.size(); ++i)
        typeRun(rows[i], kEquinoxEvening + 60 + 300 * i, 60,
                i == 0 ? std::vector<double>{0.0, 0.2, 4.0, -0.2} : std::vector<double>{0.0, 0.0});
    model->computeFix();
    ASSERT_TRUE(model->fix() && model->fix()->valid());
    const GeoPosition clean{model->fix()->lat(), model->fix()->lon()};
    const auto movedNm = [&] {
        const double north = (model->fix()->lat() - clean.latDeg) * 60.0;
        const double east =
            (model->fix()->lon() - clean.lonDeg) * 60.0 * std::cos(clean.latDeg * kRadPerDeg);
        return std::hypot(north, east);
    };
    SightShots* shots = rows[0]->shots();
    ASSERT_TRUE(shots->leftOut(2));
    EXPECT_EQ(shots->shotStates()[2].toMap()["action"].toString(), "Put back");

    struct Step {
        int shot;
        bool leftOut;
        const char* status;
        bool fixMoves;  // from the fix without the 4′ shot
    };
    const Step steps[] = {
        {2, false, "kept by hand", true},  // the rule's outlier kept: the fix takes it
        {2, true, "left out by hand", false},
        {2, false, "left out: ", false},  // put back to the rule, which leaves it out again
        {0, true, "left out by hand", false},
        {0, false, "used", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string("shot ") + std::to_string(step.shot) + " " + step.status);
        const int before = int(changes->count());
        model->toggleShot(shots, step.shot);
        EXPECT_EQ(changes->count(), before + 1);
        if (std::string(step.status) == "left out: ") {
            EXPECT_TRUE(shots->leftOut(step.shot));
            EXPECT_TRUE(shots->status(step.shot).startsWith("left out: "));
        } else {
            EXPECT_EQ(shots->leftOut(step.shot), step.leftOut);
            EXPECT_EQ(shots->status(step.shot), step.status);
        }
        ASSERT_TRUE(model->fix() && model->fix()->valid());
        EXPECT_EQ(movedNm() > 0.1, step.fixMoves) << movedNm();
    }

    // Every shot left out: the card says so and the star gives no line.
    for (int shot = 0; shot < shots->count(); ++shot)
        while (shots->hand(shot) != ShotHand::LeftOutByHand) model->toggleShot(shots, shot);
    EXPECT_EQ(shots->warning(), "Every shot is left out: no sight");
    EXPECT_FALSE(rows[0]->reduced().has_value());
    EXPECT_EQ(model->fix()->count(), 2);

    // A shot removed goes with its word; the others keep theirs.
    model->removeShot(shots, 2);
    EXPECT_EQ(shots->count(), 3);
    EXPECT_EQ(shots->hand(2), ShotHand::LeftOutByHand);
}

// Without a fix on screen a press still fits the run for its card; two shots that disagree say
// so; a shot without an altitude is skipped.
TEST_F(ModelRuns, TheCardIsFittedBeforeAnyFixAndTwoShotsSayWhenTheyDisagree) {
    computeEvening();
    const std::vector<SightTexts> texts =
        runTexts(model->starRows()[0], kEquinoxEvening + 60, 60, {0.0, 2.4});
    model->resetSession();  // no fix worked, none on screen
    computeEvening();
    StarSightRow* row = model->starRows()[0];
    typeShots(row, texts);
    ASSERT_FALSE(model->fix().has_value());
    ASSERT_TRUE(model->addShot(row->shots()));  // an empty third shot
    EXPECT_TRUE(row->shots()->hasLine());
    EXPECT_EQ(row->shots()->status(2), "no altitude");
    EXPECT_TRUE(row->shots()->summary().startsWith("2 shots, none left out"));
    EXPECT_EQ(row->shots()->warning(), "The two shots disagree by 2.4′: take another");
    EXPECT_EQ(row->shots()->shotLines().size(), 2);

    // An added body's run and the Sun's keep their shots through a new Compute, not the fit of
    // the old one.
    StarSightRow* venus = model->addBody(int(AddedBody::Venus));
    ASSERT_NE(venus, nullptr);
    venus->setAltDegText(QStringLiteral("20"));
    ASSERT_TRUE(model->addShot(venus->shots()));
    model->typeShot(venus->shots(), 1, 0, QStringLiteral("20.1"));
    model->setSunAltitudeDegText(QStringLiteral("20"));
    ASSERT_TRUE(model->addShot(model->sunShots()));
    model->typeShot(model->sunShots(), 1, 0, QStringLiteral("20"));
    model->computeFix();
    model->computeSun();
    ASSERT_TRUE(venus->shots()->hasLine());
    ASSERT_TRUE(model->sunShots()->hasLine());
    computeEvening();
    EXPECT_EQ(venus->shots()->count(), 2);
    EXPECT_FALSE(venus->shots()->hasLine());
    EXPECT_TRUE(venus->shots()->summary().isEmpty());
    EXPECT_EQ(model->sunShots()->count(), 2);
    EXPECT_FALSE(model->sunShots()->hasLine());
}

// Mark in a run: in the last shot, once its altitude is typed, it appends the next shot at the
// marked time (undo takes it away again); in a shot without an altitude it sets that shot's
// time; a sight that is no run marks as before.
TEST_F(ModelRuns, MarkAppendsTheNextShotOnceTheLastIsTaken) {
    computeEvening();
    StarSightRow* row = model->starRows()[0];
    SightShots* shots = row->shots();
    now = kEquinoxEvening + 5 * 60 + 7;
    EXPECT_EQ(model->markShot(shots, 0), "19:05:07");
    EXPECT_EQ(shots->count(), 1);
    EXPECT_EQ(row->secondText(), "07");

    row->setAltDegText(QStringLiteral("30"));
    ASSERT_TRUE(model->addShot(shots));
    EXPECT_EQ(shots->text(1, 2) + ":" + shots->text(1, 3), "19:05");
    now += 50;
    EXPECT_EQ(model->markShot(shots, 1), "19:05:57");
    EXPECT_EQ(shots->count(), 2) << "the last shot had no altitude: its own time";
    EXPECT_EQ(shots->text(1, 4), "57");
    model->typeShot(shots, 1, 0, QStringLiteral("30"));
    now += 61;
    EXPECT_EQ(model->markShot(shots, 1), "19:06:58");
    ASSERT_EQ(shots->count(), 3);
    EXPECT_EQ(shots->text(2, 0), "");
    EXPECT_EQ(shots->text(2, 2) + shots->text(2, 3) + shots->text(2, 4), "190658");
    EXPECT_TRUE(model->undoMarkShot(shots));
    EXPECT_EQ(shots->count(), 2);
    EXPECT_FALSE(model->undoMarkShot(shots));

    // Full at nine: the last shot's mark is refused rather than lost.
    while (model->addShot(shots)) {
    }
    EXPECT_EQ(shots->count(), int(kMaxRunShots));
    model->typeShot(shots, 8, 0, QStringLiteral("31"));
    EXPECT_TRUE(model->markShot(shots, 8).isEmpty());
    EXPECT_FALSE(model->addShot(shots));
}

// The Sun tab's sight as a run: three shots near the meridian, where the altitude hardly
// changes, give the Sun line of their mean; the session keeps the run with the navigator's words.
TEST_F(ModelRuns, TheSunSightAsARunAndTheSessionKeepsIt) {
    model->setLatitudeText(QStringLiteral("50.00"));
    model->setLongitudeText(QStringLiteral("-4.00"));
    computeAt("2026-03-20", "12", "10");
    SightShots* sun = model->sunShots();
    // Meridian passage at about 12:23 UTC at 4° W: shots 12:22, 12:23, 12:24.
    const SightTexts shots[] = {{"40", "10.0", "12", "22", "00"},
                                {"40", "10.6", "12", "23", "00"},
                                {"40", "9.7", "12", "24", "00"}};
    model->setSunAltitudeDegText(shots[0].altDeg);
    model->setSunAltitudeMinText(shots[0].altMin);
    model->setSunHourText(shots[0].hour);
    model->setSunMinuteText(shots[0].minute);
    model->setSunSecondText(shots[0].second);
    for (int k = 1; k < 3; ++k) {
        ASSERT_TRUE(model->addShot(sun));
        const SightTexts& s = shots[k];
        const QString texts[] = {s.altDeg, s.altMin, s.hour, s.minute, s.second};
        for (int f = 0; f < 5; ++f) model->typeShot(sun, k, f, texts[f]);
    }
    model->computeSun();
    ASSERT_TRUE(model->sunSight().has_value());
    ASSERT_TRUE(sun->hasLine());
    EXPECT_LT(std::fabs(sun->slope()), 0.002) << "near the meridian";
    EXPECT_EQ(model->sunSight()->time(), kEquinoxEvening - 7 * 3600 + 23 * 60);
    EXPECT_NEAR(sun->outcome()->sightHsDeg * 60.0, 40 * 60 + 10.1, 0.05);
    EXPECT_TRUE(sun->summary().startsWith("3 shots, none left out, fitted 40°10.1′ at 12:23:00"))
        << sun->summary().toStdString();

    model->toggleShot(sun, 1);
    const ModelSession session = model->session();
    ASSERT_EQ(session.sunShots.more.size(), 2);
    EXPECT_EQ(session.sunShots.more[0].hand, ShotHand::LeftOutByHand);
    const double hsWithout = sun->outcome()->sightHsDeg;

    model->resetSession();
    EXPECT_EQ(sun->count(), 1);
    model->restoreSession(session);
    EXPECT_EQ(sun->count(), 3);
    EXPECT_EQ(sun->hand(1), ShotHand::LeftOutByHand);
    ASSERT_TRUE(sun->outcome().has_value());
    EXPECT_DOUBLE_EQ(sun->outcome()->sightHsDeg, hsWithout);
}

}  // namespace
