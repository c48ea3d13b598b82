// The run of shots against runs built on a known line: exact shots, a few tenths of scatter, and
// the mistaken altitudes the rule must leave out (or must not). Every expected figure below is
// worked by hand from the shots' errors about the true line, as its comment shows.
#include "model/shot_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace skyreckon::model;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The body's true altitude: a0 at the time t0, changing at `slope` minutes of arc a second.
struct TrueLine {
    double a0;
    double slope;
    double t0 = 0.0;
    double at(double t) const { return a0 + slope * (t - t0); }
};

// Shots taken at `times` whose sextant altitudes read the true line plus `errors`.
std::vector<Shot> shotsOn(const TrueLine& line, const std::vector<double>& times,
                          const std::vector<double>& errors) {
    std::vector<Shot> shots;
    for (std::size_t i = 0; i < times.size(); ++i)
        shots.push_back({times[i], line.at(times[i]) + errors[i], false, false});
    return shots;
}

double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values) sum += v;
    return sum / static_cast<double>(values.size());
}

// Shots exactly on the body's line: the fit is the line at the mean time, with no scatter and
// nothing left out, rising or setting, in any order, and on a clock that does not start at 0.
TEST(ShotRun, ExactShotsGiveTheLineAtTheMeanTime) {
    struct Case {
        const char* what;
        TrueLine line;
        std::vector<double> times;
    };
    const std::vector<Case> cases = {
        {"rising star, 15′ a minute", {1800.0, 0.25}, {0.0, 47.0, 101.0, 163.0, 222.0}},
        {"setting star, 15′ a minute", {2400.0, -0.25}, {0.0, 47.0, 101.0, 163.0, 222.0}},
        {"setting star, shots entered out of order", {2400.0, -0.25}, {101.0, 0.0, 222.0, 47.0}},
        {"rising Moon timed in seconds of the day",
         {900.0, 0.2, 43200.0},
         {43200.0, 43265.0, 43318.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> errors(c.times.size(), 0.0);
        const RunFit fit = fitRun(shotsOn(c.line, c.times, errors), c.line.slope);
        ASSERT_EQ(fit.status, RunStatus::Fitted);
        EXPECT_EQ(fit.used, static_cast<int>(c.times.size()));
        EXPECT_NEAR(fit.meanTimeS, mean(c.times), 1e-9);
        EXPECT_NEAR(fit.fittedAltitudeArcmin, c.line.at(mean(c.times)), 1e-9);
        EXPECT_NEAR(fit.sigmaArcmin, 0.0, 1e-9);
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            EXPECT_FALSE(fit.shots[i].leftOut) << i;
            EXPECT_EQ(fit.shots[i].reason, ShotReason::InUse) << i;
            EXPECT_NEAR(fit.shots[i].distanceArcmin, 0.0, 1e-9) << i;
        }
        EXPECT_FALSE(fit.twoDisagree);
    }
}

// The slope is the body's motion at the DR, not the shots': shots on a line rising 0.30′/s
// (0, 60, 120 s) fitted with the DR's 0.25′/s leave 0.05′/s · (t − 60 s) = −3′, 0, +3′ about the
// line, σ = √(18 / 2) = 3′. Neither end shot is left out: against the other two (distance 4.5′)
// the limit is 3 · √(4.5) = 6.36′.
TEST(ShotRun, TheGivenSlopeIsUsedNotFitted) {
    const TrueLine line{1200.0, 0.30};
    const RunFit fit = fitRun(shotsOn(line, {0.0, 60.0, 120.0}, {0.0, 0.0, 0.0}), 0.25);
    ASSERT_EQ(fit.status, RunStatus::Fitted);
    EXPECT_EQ(fit.used, 3);
    EXPECT_NEAR(fit.shots[0].distanceArcmin, -3.0, 1e-9);
    EXPECT_NEAR(fit.shots[1].distanceArcmin, 0.0, 1e-9);
    EXPECT_NEAR(fit.shots[2].distanceArcmin, 3.0, 1e-9);
    EXPECT_NEAR(fit.sigmaArcmin, 3.0, 1e-9);
    EXPECT_NEAR(fit.shots[0].othersDistanceArcmin, -4.5, 1e-9);
    EXPECT_NEAR(fit.shots[0].limitArcmin, 3.0 * std::sqrt(4.5), 1e-9);
    EXPECT_NEAR(fit.fittedAltitudeArcmin, line.at(60.0), 1e-9);
}

// The Sun near the meridian: its altitude hardly changes, and the fit is the plain mean. Shots
// 50°00.4′, 00.6′, 00.5′, 00.3′: mean 50°00.45′, deviations ∓0.05′ and ±0.15′, so
// σ = √(0.05 / 3) = 0.1291′ and σ / √4 = 0.0645′.
TEST(ShotRun, SunOnTheMeridianGivesThePlainMean) {
    const std::vector<Shot> shots = {{0.0, 3000.4, false, false},
                                     {40.0, 3000.6, false, false},
                                     {75.0, 3000.5, false, false},
                                     {130.0, 3000.3, false, false}};
    const RunFit fit = fitRun(shots, 0.0);
    ASSERT_EQ(fit.status, RunStatus::Fitted);
    EXPECT_EQ(fit.used, 4);
    EXPECT_NEAR(fit.meanTimeS, 61.25, 1e-9);
    EXPECT_NEAR(fit.fittedAltitudeArcmin, 3000.45, 1e-9);
    EXPECT_NEAR(fit.sigmaArcmin, std::sqrt(0.05 / 3.0), 1e-9);
    EXPECT_NEAR(fit.expectedScatterArcmin, std::sqrt(0.05 / 3.0) / 2.0, 1e-9);
    EXPECT_NEAR(fit.shots[3].distanceArcmin, -0.15, 1e-9);
}

// A rising star, 15′ a minute, five shots a minute apart; the third reads 3′ high, the others
// +0.2′, −0.1′, −0.2′, +0.15′. Against the line of the other four (0.0125′ high, their own σ
// 0.193′) the third is 2.9875′ off, over the 1.5′ floor: it is left out. The four left give the
// line 0.0125′ above the truth at their mean time (120 s), σ = √(0.111875 / 3) = 0.1931′.
//
// The line through all five would sit 0.61′ high, dragged up by the bad shot; about that line
// the bad shot is only 2.39′ off and the five have σ 1.35′, so "more than 3σ from the line of
// all the shots" (4.04′) would keep it.
TEST(ShotRun, AnOutlierIsLeftOutAndCannotDragTheLine) {
    const TrueLine line{1800.0, 0.25};
    const std::vector<double> times = {0.0, 60.0, 120.0, 180.0, 240.0};
    const RunFit fit = fitRun(shotsOn(line, times, {0.2, -0.1, 3.0, -0.2, 0.15}), 0.25);
    ASSERT_EQ(fit.status, RunStatus::Fitted);
    EXPECT_EQ(fit.used, 4);
    EXPECT_TRUE(fit.shots[2].leftOut);
    EXPECT_EQ(fit.shots[2].reason, ShotReason::OffTheLine);
    EXPECT_TRUE(fit.shots[2].judged);
    EXPECT_NEAR(fit.shots[2].othersDistanceArcmin, 2.9875, 1e-9);
    EXPECT_NEAR(fit.shots[2].limitArcmin, kShotFloorArcmin, 1e-12);
    EXPECT_NEAR(fit.shots[2].distanceArcmin, 2.9875, 1e-9);

    EXPECT_NEAR(fit.meanTimeS, 120.0, 1e-9);
    EXPECT_NEAR(fit.fittedAltitudeArcmin - line.at(fit.meanTimeS), 0.0125, 1e-9);
    EXPECT_LT(std::fabs(fit.fittedAltitudeArcmin - line.at(fit.meanTimeS)), 0.1);
    EXPECT_NEAR(fit.sigmaArcmin, std::sqrt(0.111875 / 3.0), 1e-9);
    EXPECT_NEAR(fit.expectedScatterArcmin, std::sqrt(0.111875 / 3.0) / 2.0, 1e-9);
    // The four good shots were judged against each other in the last pass and kept.
    const double othersDistances[] = {0.25, -0.15, 0.0, -0.2833333333, 0.1833333333};
    for (std::size_t i : {0u, 1u, 3u, 4u}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(fit.shots[i].leftOut);
        EXPECT_EQ(fit.shots[i].reason, ShotReason::InUse);
        EXPECT_TRUE(fit.shots[i].judged);
        EXPECT_NEAR(fit.shots[i].othersDistanceArcmin, othersDistances[i], 1e-9);
        EXPECT_NEAR(fit.shots[i].limitArcmin, kShotFloorArcmin, 1e-12);
    }
}

// A setting star with two bad shots, +4′ and −3′ (the others +0.1′, −0.2′, +0.15′, −0.1′,
// +0.05′). In the first pass the +4′ shot is 4.5′ from the others' line against a limit of
// 3 · 1.2317′ = 3.695′; the −3′ shot, its others' line pulled up by the +4′ one, is 3.67′ off
// against 4.92′ and stays. Judged again without the +4′ shot, the −3′ one is 3.0′ off against
// the floor and goes too. The five left average exactly on the truth at their mean time 180 s;
// σ = √(0.085 / 4) = 0.1458′.
TEST(ShotRun, TheWorstGoesFirstAndTheRestAreJudgedAgain) {
    const TrueLine line{2400.0, -0.25};
    const std::vector<double> times = {0.0, 60.0, 120.0, 180.0, 240.0, 300.0, 360.0};
    const RunFit fit =
        fitRun(shotsOn(line, times, {0.1, -0.2, 4.0, 0.15, -3.0, -0.1, 0.05}), line.slope);
    ASSERT_EQ(fit.status, RunStatus::Fitted);
    EXPECT_EQ(fit.used, 5);
    EXPECT_EQ(fit.shots[2].reason, ShotReason::OffTheLine);
    EXPECT_NEAR(fit.shots[2].othersDistanceArcmin, 4.5, 1e-9);
    EXPECT_NEAR(fit.shots[2].limitArcmin, 3.0 * std::sqrt(7.585 / 5.0), 1e-9);
    EXPECT_EQ(fit.shots[4].reason, ShotReason::OffTheLine);
    EXPECT_NEAR(fit.shots[4].othersDistanceArcmin, -3.0, 1e-9);
    EXPECT_NEAR(fit.shots[4].limitArcmin, kShotFloorArcmin, 1e-12);
    EXPECT_NEAR(fit.meanTimeS, 180.0, 1e-9);
    EXPECT_NEAR(fit.fittedAltitudeArcmin, line.at(180.0), 1e-9);
    EXPECT_NEAR(fit.sigmaArcmin, std::sqrt(0.085 / 4.0), 1e-9);
}

// Only the worst goes in a pass: a shot can look bad only because a worse one pulls the others'
// line away from it. Nine shots, seven on the line, one 1.52′ high and one 1.45′ low (slope 0).
// First pass: the high one is 1.52 + 1.45 / 8 = 1.701′ from the others' line against
// max(1.5, 3 · 1.45 / √8) = 1.538′ (1.106 of its limit); the low one is 1.45 + 1.52 / 8 = 1.64′
// off against 3 · 1.52 / √8 = 1.612′ (1.017). The high one goes; judged again against the seven
// on the line, the low one is 1.45′ off, within the 1.5′ floor, and stays.
TEST(ShotRun, OnlyTheWorstGoesInAPass) {
    const TrueLine line{2000.0, 0.0};
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) times.push_back(20.0 * i);
    const RunFit fit =
        fitRun(shotsOn(line, times, {0.0, 0.0, 1.52, 0.0, 0.0, -1.45, 0.0, 0.0, 0.0}), 0.0);
    ASSERT_EQ(fit.status, RunStatus::Fitted);
    EXPECT_EQ(fit.used, 8);
    EXPECT_EQ(fit.shots[2].reason, ShotReason::OffTheLine);
    EXPECT_NEAR(fit.shots[2].othersDistanceArcmin, 1.52 + 1.45 / 8.0, 1e-9);
    EXPECT_NEAR(fit.shots[2].limitArcmin, 3.0 * 1.45 / std::sqrt(8.0), 1e-9);
    EXPECT_FALSE(fit.shots[5].leftOut);
    EXPECT_EQ(fit.shots[5].reason, ShotReason::InUse);
    EXPECT_NEAR(fit.shots[5].othersDistanceArcmin, -1.45, 1e-9);
    EXPECT_NEAR(fit.shots[5].limitArcmin, kShotFloorArcmin, 1e-12);
}

// The navigator's word: a shot kept by hand stays in however far off it is; a shot left out by
// hand goes however good it is; leaving out wins over keeping. The runs are the rising star of
// AnOutlierIsLeftOutAndCannotDragTheLine, with the third shot 3′ high or 0.05′ high.
TEST(ShotRun, TheNavigatorKeepsOrLeavesOutByHand) {
    struct Case {
        const char* what;
        double thirdError;
        std::size_t marked;
        bool kept, leftOut;
        int used;
        std::vector<ShotReason> reasons;
        double fittedAboveTruth;  // at the mean time of the shots used
        double meanTime;          // of the shots used
        double markedDistance;    // the marked shot from the final line
    };
    constexpr ShotReason kIn = ShotReason::InUse;
    const std::vector<Case> cases = {
        // All five used: the line sits (0.2 − 0.1 + 3 − 0.2 + 0.15) / 5 = 0.61′ high; the third is
        // 2.39′ above it and still beyond its limit, which the figures show.
        {"the 3′ shot kept by hand",
         3.0,
         2,
         true,
         false,
         5,
         {kIn, kIn, ShotReason::KeptByHand, kIn, kIn},
         0.61,
         120.0,
         2.39},
        // The first shot out: the others (−0.1, 0.05, −0.2, 0.15) average −0.025′ at 150 s.
        {"a good shot left out by hand",
         0.05,
         0,
         false,
         true,
         4,
         {ShotReason::LeftOutByHand, kIn, kIn, kIn, kIn},
         -0.025,
         150.0,
         0.225},
        {"the 3′ shot both kept and left out: left out by hand",
         3.0,
         2,
         true,
         true,
         4,
         {kIn, kIn, ShotReason::LeftOutByHand, kIn, kIn},
         0.0125,
         120.0,
         2.9875},
    };
    const TrueLine line{1800.0, 0.25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Shot> shots =
            shotsOn(line, {0.0, 60.0, 120.0, 180.0, 240.0}, {0.2, -0.1, c.thirdError, -0.2, 0.15});
        shots[c.marked].keptByHand = c.kept;
        shots[c.marked].leftOutByHand = c.leftOut;
        const RunFit fit = fitRun(shots, line.slope);
        ASSERT_EQ(fit.status, RunStatus::Fitted);
        EXPECT_EQ(fit.used, c.used);
        for (std::size_t i = 0; i < c.reasons.size(); ++i) {
            EXPECT_EQ(fit.shots[i].reason, c.reasons[i]) << i;
            EXPECT_EQ(fit.shots[i].leftOut, c.reasons[i] == ShotReason::LeftOutByHand) << i;
        }
        EXPECT_NEAR(fit.meanTimeS, c.meanTime, 1e-9);
        EXPECT_NEAR(fit.fittedAltitudeArcmin - line.at(c.meanTime), c.fittedAboveTruth, 1e-9);
        EXPECT_NEAR(fit.shots[c.marked].distanceArcmin, c.markedDistance, 1e-9);
    }
    // The kept shot's own figures: 2.9875′ from the others' line against 1.5′.
    std::vector<Shot> shots =
        shotsOn(line, {0.0, 60.0, 120.0, 180.0, 240.0}, {0.2, -0.1, 3.0, -0.2, 0.15});
    shots[2].keptByHand = true;
    const RunFit kept = fitRun(shots, line.slope);
    EXPECT_TRUE(kept.shots[2].judged);
    EXPECT_GT(kept.shots[2].othersDistanceArcmin, kept.shots[2].limitArcmin);
}

// Two shots: nothing is left out; the card says when they disagree by more than 1.5′ once the
// body's motion is taken out. The raw altitudes below differ by 15′ plus the error of the
// second shot.
TEST(ShotRun, TwoShotsOnlySayWhetherTheyDisagree) {
    struct Case {
        double secondError;
        bool disagree;
    };
    const std::vector<Case> cases = {{2.0, true},  {1.0, false}, {-2.0, true},
                                     {1.4, false}, {1.6, true},  {0.0, false}};
    const TrueLine line{1000.0, 0.25};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondError);
        const RunFit fit = fitRun(shotsOn(line, {0.0, 60.0}, {0.0, c.secondError}), line.slope);
        ASSERT_EQ(fit.status, RunStatus::Fitted);
        EXPECT_EQ(fit.used, 2);
        EXPECT_EQ(fit.twoDisagree, c.disagree);
        EXPECT_NEAR(fit.shots[0].distanceArcmin, -c.secondError / 2.0, 1e-9);
        EXPECT_NEAR(fit.shots[1].distanceArcmin, c.secondError / 2.0, 1e-9);
        EXPECT_NEAR(fit.sigmaArcmin, std::fabs(c.secondError) / std::sqrt(2.0), 1e-9);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_FALSE(fit.shots[i].leftOut);
            EXPECT_FALSE(fit.shots[i].judged);
        }
    }
}

// The rule never leaves fewer than two shots: three shots with one far off lose it, and the two
// left are not judged any more, only compared. Five shots of which the navigator left out three
// are two shots as well. Slope 0: the altitudes are their distances.
TEST(ShotRun, NeverFewerThanTwoShotsLeft) {
    struct Case {
        const char* what;
        std::vector<Shot> shots;
        std::vector<bool> leftOut;
        bool disagree;
    };
    const std::vector<Case> cases = {
        {"two close, one 4.85′ off the other two's line",
         {{0.0, 600.0, false, false}, {30.0, 600.3, false, false}, {60.0, 605.0, false, false}},
         {false, false, true},
         false},
        {"the two left disagree by 1.8′: reported, and both kept",
         {{0.0, 600.0, false, false}, {30.0, 601.8, false, false}, {60.0, 620.0, false, false}},
         {false, false, true},
         true},
        {"three left out by hand",
         {{0.0, 600.0, false, true},
          {30.0, 600.0, false, false},
          {60.0, 640.0, false, true},
          {90.0, 602.0, false, false},
          {120.0, 580.0, false, true}},
         {true, false, true, false, true},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunFit fit = fitRun(c.shots, 0.0);
        ASSERT_EQ(fit.status, RunStatus::Fitted);
        EXPECT_EQ(fit.used, 2);
        EXPECT_EQ(fit.twoDisagree, c.disagree);
        for (std::size_t i = 0; i < c.shots.size(); ++i) {
            EXPECT_EQ(fit.shots[i].leftOut, c.leftOut[i]) << i;
            if (!c.leftOut[i]) {
                EXPECT_FALSE(fit.shots[i].judged) << i;
            }
        }
    }
}

// One shot is the plain sight; equal shots of a body at the meridian have no scatter; a run with
// every shot left out by hand has no line at all.
TEST(ShotRun, OneShotEqualShotsAndNoShotInUse) {
    const RunFit one = fitRun(std::vector<Shot>{{15.0, 2345.6, false, false}}, 0.25);
    ASSERT_EQ(one.status, RunStatus::Fitted);
    EXPECT_EQ(one.used, 1);
    EXPECT_EQ(one.meanTimeS, 15.0);
    EXPECT_EQ(one.fittedAltitudeArcmin, 2345.6);
    EXPECT_EQ(one.sigmaArcmin, 0.0);
    EXPECT_EQ(one.expectedScatterArcmin, 0.0);
    EXPECT_EQ(one.shots[0].distanceArcmin, 0.0);

    const std::vector<Shot> equal = {
        {0.0, 3333.3, false, false}, {20.0, 3333.3, false, false}, {45.0, 3333.3, false, false}};
    const RunFit flat = fitRun(equal, 0.0);
    ASSERT_EQ(flat.status, RunStatus::Fitted);
    EXPECT_EQ(flat.used, 3);
    EXPECT_NEAR(flat.fittedAltitudeArcmin, 3333.3, 1e-9);
    EXPECT_NEAR(flat.sigmaArcmin, 0.0, 1e-9);

    // One shot in use of three: the plain sight of that shot, the others measured from it.
    const std::vector<Shot> mostOut = {
        {0.0, 900.0, false, true}, {60.0, 915.5, false, false}, {120.0, 930.0, false, true}};
    const RunFit single = fitRun(mostOut, 0.25);
    ASSERT_EQ(single.status, RunStatus::Fitted);
    EXPECT_EQ(single.used, 1);
    EXPECT_EQ(single.fittedAltitudeArcmin, 915.5);
    EXPECT_EQ(single.meanTimeS, 60.0);
    EXPECT_NEAR(single.shots[0].distanceArcmin, -0.5, 1e-9);
    EXPECT_NEAR(single.shots[2].distanceArcmin, -0.5, 1e-9);

    const std::vector<Shot> allOut = {{0.0, 900.0, false, true}, {60.0, 915.0, true, true}};
    const RunFit none = fitRun(allOut, 0.25);
    EXPECT_EQ(none.status, RunStatus::AllLeftOutByHand);
    EXPECT_EQ(none.used, 0);
    EXPECT_TRUE(std::isnan(none.fittedAltitudeArcmin));
    EXPECT_TRUE(std::isnan(none.meanTimeS));
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(none.shots[i].leftOut);
        EXPECT_EQ(none.shots[i].reason, ShotReason::LeftOutByHand);
    }
}

// Nine shots, the most a run holds, 30 s apart on a star rising 12′ a minute, errors
// ±0.1′, ±0.2′, 0, ±0.1′, ±0.15′ summing to nothing: the line is the truth at 120 s, σ =
// √(0.165 / 8) = 0.1436′, σ / 3 = 0.0479′. The same run with the last shot 2.5′ low loses that
// one (the last place of the run's arrays).
TEST(ShotRun, NineShots) {
    const TrueLine line{1500.0, 0.2};
    std::vector<double> times;
    for (int i = 0; i < 9; ++i) times.push_back(30.0 * i);
    std::vector<double> errors = {0.1, -0.1, 0.2, -0.2, 0.0, 0.1, -0.1, 0.15, -0.15};
    const RunFit fit = fitRun(shotsOn(line, times, errors), line.slope);
    ASSERT_EQ(fit.status, RunStatus::Fitted);
    EXPECT_EQ(fit.count, kMaxRunShots);
    EXPECT_EQ(fit.used, 9);
    EXPECT_NEAR(fit.meanTimeS, 120.0, 1e-9);
    EXPECT_NEAR(fit.fittedAltitudeArcmin, line.at(120.0), 1e-9);
    EXPECT_NEAR(fit.sigmaArcmin, std::sqrt(0.165 / 8.0), 1e-9);
    EXPECT_NEAR(fit.expectedScatterArcmin, std::sqrt(0.165 / 8.0) / 3.0, 1e-9);

    errors[8] = -2.5;
    const RunFit lastOff = fitRun(shotsOn(line, times, errors), line.slope);
    ASSERT_EQ(lastOff.status, RunStatus::Fitted);
    EXPECT_EQ(lastOff.used, 8);
    EXPECT_EQ(lastOff.shots[8].reason, ShotReason::OffTheLine);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_FALSE(lastOff.shots[i].leftOut) << i;
}

// What is refused whole: no shots, more than nine, and a figure that is not a number.
TEST(ShotRun, RefusedRuns) {
    const TrueLine line{1500.0, 0.2};
    std::vector<double> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(30.0 * i);
    const std::vector<Shot> good = shotsOn(line, {0.0, 30.0, 60.0, 90.0}, {0.0, 0.1, -0.1, 0.0});
    struct Case {
        const char* what;
        std::vector<Shot> shots;
        double slope;
        RunStatus status;
    };
    std::vector<Case> cases = {
        {"no shots", {}, 0.2, RunStatus::NoShots},
        {"ten shots", shotsOn(line, ten, std::vector<double>(10, 0.0)), 0.2,
         RunStatus::TooManyShots},
        {"slope not a number", good, kNaN, RunStatus::NotFinite},
        {"infinite slope", good, kInf, RunStatus::NotFinite},
        {"altitude not a number", good, 0.2, RunStatus::NotFinite},
        {"infinite time", good, 0.2, RunStatus::NotFinite},
        {"not a number on a shot left out by hand", good, 0.2, RunStatus::NotFinite},
        {"altitudes so large their sum overflows", good, 0.2, RunStatus::NotFinite},
    };
    cases[4].shots[1].altitudeArcmin = kNaN;
    cases[5].shots[3].timeS = kInf;
    cases[6].shots[2].altitudeArcmin = kNaN;
    cases[6].shots[2].leftOutByHand = true;
    for (Shot& shot : cases[7].shots) shot.altitudeArcmin = 1e308;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunFit fit = fitRun(c.shots, c.slope);
        EXPECT_EQ(fit.status, c.status);
        EXPECT_EQ(fit.count, c.shots.size());
        EXPECT_EQ(fit.used, 0);
        EXPECT_TRUE(std::isnan(fit.fittedAltitudeArcmin));
        EXPECT_TRUE(std::isnan(fit.meanTimeS));
        EXPECT_FALSE(fit.twoDisagree);
        for (const ShotJudgement& shot : fit.shots) EXPECT_FALSE(shot.leftOut || shot.judged);
    }
}

}  // namespace
