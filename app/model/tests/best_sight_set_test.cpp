// The best three and best four against skies worked by hand: the spread chosen, the bodies the
// search must leave out, brightness between equal spreads, the gaps through north, and the skies
// with no good set. Every expected set was also checked against a brute-force search over all
// sets (a short Python script; the sums below are small enough to follow by hand).
#include "model/best_sight_set.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace skyreckon::model;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Bodies all at a comfortable altitude and of one magnitude, from their azimuths.
std::vector<SkyCandidate> atAzimuths(const std::vector<double>& azimuths, double magnitude = 1.0) {
    std::vector<SkyCandidate> sky;
    for (double az : azimuths) sky.push_back({40.0, az, magnitude});
    return sky;
}

// The chosen set against the positions expected (in azimuth order from the smallest) and gaps.
void expectSet(const std::optional<BestSet>& best, const std::vector<int>& index,
               const std::vector<double>& gapDeg) {
    ASSERT_TRUE(best.has_value());
    const int n = static_cast<int>(index.size());
    ASSERT_EQ(best->count, n);
    double score = 0.0;
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(best->index[k], index[k]) << "body " << k;
        EXPECT_NEAR(best->gapDeg[k], gapDeg[k], 1e-9) << "gap " << k;
        score += (gapDeg[k] - 360.0 / n) * (gapDeg[k] - 360.0 / n);
    }
    for (int k = n; k < 4; ++k) EXPECT_EQ(best->index[k], -1) << "unused " << k;
    EXPECT_NEAR(best->score, score, 1e-9);
}

// An evening sky at mid northern latitude: Kochab 008°, Spica 131° and Deneb 247° spread
// 123°/116°/121° (score 3² + 4² + 1² = 26). Vega at 73° would spread Kochab-Spica-Vega
// 123°/119°/118° (14) and Fomalhaut at 12° Kochab-Fomalhaut-Deneb 120°/119°/121° (2), but both
// are outside the band. The next best in the band, the brighter Regulus-Altair-Capella, spreads
// 105°/130°/125° (350).
TEST(BestSightSet, ChoosesTheEvenestThreeOfTheEveningSky) {
    enum { Deneb, Vega, Arcturus, Spica, Fomalhaut, Altair, Kochab, Capella, Regulus };
    const std::vector<SkyCandidate> sky = {
        {35.0, 247.0, 1.25}, {73.0, 250.0, 0.03}, {50.0, 180.0, -0.05},
        {28.0, 131.0, 0.98}, {12.0, 128.0, 1.16}, {30.0, 200.0, 0.77},
        {42.0, 8.0, 2.08},   {20.0, 330.0, 0.08}, {16.0, 95.0, 1.35}};
    const std::optional<BestSet> best = bestSightSet(sky, 3);
    expectSet(best, {Kochab, Spica, Deneb}, {123.0, 116.0, 121.0});
    EXPECT_DOUBLE_EQ(best->score, 26.0);
    EXPECT_NEAR(best->magnitudeSum, 2.08 + 0.98 + 1.25, 1e-12);
}

// Four faint bodies on the cardinal points. The brighter 045°-135°-225°-315° would spread as
// evenly, but its first two are at 72° and 14°, outside the band; the next best in the band,
// 000°-090°-150°-270°, scores 1800.
TEST(BestSightSet, ChoosesFourOnTheCardinalPoints) {
    const std::vector<SkyCandidate> sky = {
        {40.0, 225.0, 0.5}, {30.0, 90.0, 2.0},  {72.0, 45.0, 0.0},
        {35.0, 315.0, 1.0}, {20.0, 270.0, 2.0}, {14.0, 135.0, 0.0},
        {45.0, 0.0, 2.0},   {50.0, 180.0, 2.0}, {25.0, 150.0, 1.0}};
    const std::optional<BestSet> best = bestSightSet(sky, 4);
    expectSet(best, {6, 1, 7, 4}, {90.0, 90.0, 90.0, 90.0});
    EXPECT_DOUBLE_EQ(best->score, 0.0);
    EXPECT_DOUBLE_EQ(best->magnitudeSum, 8.0);
}

// A perfect spread 000°-120°-240° whose last body is the one under test, beside 250° which
// spreads 120°/130°/110° (score 200) with the first two. The search takes the perfect spread
// exactly when that body is one it considers.
TEST(BestSightSet, LeavesOutBodiesOutsideTheBandOrWithoutFigures) {
    struct Case {
        const char* what;
        SkyCandidate body;  // the one at 240°
        bool considered;
    };
    const std::vector<Case> cases = {
        {"low edge of the band", {15.0, 240.0, 1.0}, true},
        {"high edge of the band", {70.0, 240.0, 1.0}, true},
        {"middle of the band", {42.5, 240.0, 1.0}, true},
        {"azimuth given as -120", {42.5, -120.0, 1.0}, true},
        {"just below the band", {14.999, 240.0, 1.0}, false},
        {"14°: refraction too uncertain", {14.0, 240.0, 1.0}, false},
        {"just above the band", {70.001, 240.0, 1.0}, false},
        {"72°: too high to swing", {72.0, 240.0, 1.0}, false},
        {"below the horizon", {-5.0, 240.0, 1.0}, false},
        {"no altitude", {kNaN, 240.0, 1.0}, false},
        {"no azimuth", {40.0, kNaN, 1.0}, false},
        {"infinite azimuth", {40.0, kInf, 1.0}, false},
        {"no magnitude", {40.0, 240.0, kNaN}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<SkyCandidate> sky = {
            {40.0, 0.0, 1.0}, {40.0, 120.0, 1.0}, c.body, {40.0, 250.0, 1.0}};
        if (c.considered)
            expectSet(bestSightSet(sky, 3), {0, 1, 2}, {120.0, 120.0, 120.0});
        else
            expectSet(bestSightSet(sky, 3), {0, 1, 3}, {120.0, 130.0, 110.0});
    }
}

// Two spreads, A at 000°-120°-240° and B at 060°-180°-300°, each nudged by the case; every mixed
// set has a gap of 60° against one of 180° or worse (score over 7000). A is found first in azimuth
// order, so neither "the first found" nor "the last found" passes every row.
TEST(BestSightSet, BrightnessDecidesBetweenEqualSpreads) {
    struct Case {
        const char* what;
        std::array<double, 6> az;   // A's three, then B's three
        std::array<double, 6> mag;  // likewise
        bool chooseB;
        std::array<double, 3> gapDeg;  // of the set chosen
    };
    const std::vector<Case> cases = {
        {"both perfect, B brighter",
         {0, 120, 240, 60, 180, 300},
         {2, 2, 2, 1, 1, 1},
         true,
         {120, 120, 120}},
        {"both perfect, A brighter",
         {0, 120, 240, 60, 180, 300},
         {1, 1, 1, 2, 2, 2},
         false,
         {120, 120, 120}},
        {"B off by 0.5 deg² (within the tie) and brighter: B",
         {0, 120, 240, 60, 180.5, 300},
         {2, 2, 2, 1, 1, 1},
         true,
         {120.5, 119.5, 120}},
        {"B off by 2 deg² (beyond the tie) though brighter: A",
         {0, 120, 240, 60, 181, 300},
         {2, 2, 2, 1, 1, 1},
         false,
         {120, 120, 120}},
        {"equally bright, A off by 0.5 deg²: the lower score, B",
         {0, 120.5, 240, 60, 180, 300},
         {1, 1, 1, 1, 1, 1},
         true,
         {120, 120, 120}},
        {"B brighter by a total of 0.01 magnitude and off by 0.98 deg²: B",
         {0, 120, 240, 60, 180.7, 300},
         {1, 1, 1.01, 1, 1, 1},
         true,
         {120.7, 119.3, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SkyCandidate> sky;
        for (int i = 0; i < 6; ++i) sky.push_back({40.0, c.az[i], c.mag[i]});
        const std::vector<double> gaps(c.gapDeg.begin(), c.gapDeg.end());
        if (c.chooseB)
            expectSet(bestSightSet(sky, 3), {3, 4, 5}, gaps);
        else
            expectSet(bestSightSet(sky, 3), {0, 1, 2}, gaps);
    }
}

// The gaps go round through east, and the last one back through north to the first body; the set
// starts at its smallest azimuth whatever the order of the list.
TEST(BestSightSet, TheLastGapWrapsThroughNorth) {
    struct Case {
        const char* what;
        std::vector<double> az;
        std::vector<int> index;
        std::vector<double> gapDeg;
    };
    const std::vector<Case> cases = {
        {"350°, 110°, 230°", {350, 110, 230}, {1, 2, 0}, {120, 120, 120}},
        {"350°, 100°, 230°: 110° from 350° round to 100°",
         {350, 100, 230},
         {1, 2, 0},
         {130, 120, 110}},
        {"north given as 360°", {360, 120, 240}, {0, 1, 2}, {120, 120, 120}},
        {"350° given as -10°", {230, -10, 110}, {2, 0, 1}, {120, 120, 120}},
        {"four across north: 315°, 045°, 135°, 225°",
         {225, 45, 315, 135},
         {1, 3, 0, 2},
         {90, 90, 90, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectSet(bestSightSet(atAzimuths(c.az), static_cast<int>(c.index.size())), c.index,
                  c.gapDeg);
    }
}

// Every gap of the set must lie from half to one and a half times the ideal (60° to 180° for
// three, 45° to 135° for four), both limits included, or there is no good set.
TEST(BestSightSet, GapLimitsAndSkiesWithNoGoodSet) {
    struct Case {
        const char* what;
        std::vector<double> az;
        int n;
        std::vector<double> gapDeg;  // of the set chosen; empty: no good set
    };
    const std::vector<Case> cases = {
        {"three in one quadrant", {10, 30, 50, 80}, 3, {}},
        {"four in one quadrant", {10, 30, 50, 80}, 4, {}},
        {"three with a 50° gap", {0, 50, 180}, 3, {}},
        {"three with gaps of 60° and 180°, both limits", {0, 60, 180}, 3, {60, 120, 180}},
        {"three with a 181° gap", {0, 60, 179}, 3, {}},
        {"four with gaps of 45° and 135°, both limits", {0, 90, 180, 315}, 4, {90, 90, 135, 45}},
        {"four with a 44° gap", {0, 90, 180, 316}, 4, {}},
        {"two bodies on one bearing", {0, 0, 120}, 3, {}},
        // The lowest score, 6350, is 065°-215°-270° (150°/55°/155°): its 55° gap rules it out, and
        // 035°-095°-270° (60°/175°/125°, score 6650) is the best set that qualifies.
        {"the lowest score has a gap under 60°", {35, 65, 95, 215, 270}, 3, {60, 175, 125}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<BestSet> best = bestSightSet(atAzimuths(c.az), c.n);
        if (c.gapDeg.empty()) {
            EXPECT_FALSE(best.has_value());
            continue;
        }
        ASSERT_TRUE(best.has_value());
        for (std::size_t k = 0; k < c.gapDeg.size(); ++k)
            EXPECT_NEAR(best->gapDeg[k], c.gapDeg[k], 1e-9) << k;
    }
}

TEST(BestSightSet, NoSetFromTooFewBodiesInTheBandOrAnotherCount) {
    // Three bodies perfectly spread, two in the band: no three, and there can be no four.
    const std::vector<SkyCandidate> twoInBand = {
        {40.0, 0.0, 1.0}, {40.0, 120.0, 1.0}, {10.0, 240.0, 1.0}, {75.0, 240.0, 1.0}};
    EXPECT_FALSE(bestSightSet(twoInBand, 3).has_value());
    // Three in the band: a best three, but no best four.
    const std::vector<SkyCandidate> threeInBand = {
        {40.0, 0.0, 1.0}, {40.0, 120.0, 1.0}, {40.0, 240.0, 1.0}, {80.0, 60.0, 1.0}};
    EXPECT_TRUE(bestSightSet(threeInBand, 3).has_value());
    EXPECT_FALSE(bestSightSet(threeInBand, 4).has_value());
    EXPECT_FALSE(bestSightSet({}, 3).has_value());
    // Eight bodies 45° apart hold perfect sets of two, four and eight; only three and four are
    // sets to shoot.
    const std::vector<SkyCandidate> round = atAzimuths({0, 45, 90, 135, 180, 225, 270, 315});
    for (int n : {-1, 0, 1, 2, 5, 8}) EXPECT_FALSE(bestSightSet(round, n).has_value()) << n;
    EXPECT_TRUE(bestSightSet(round, 4).has_value());
}

// More bodies in the band than are searched: the faint ones give way to the bright. Here the
// first kMaxSetCandidates bodies are faint and all within 32° of one another (no set at all); the
// bright spread 030°-150°-270° comes after them.
TEST(BestSightSet, AFullBandKeepsTheBrightest) {
    std::vector<SkyCandidate> sky;
    for (int i = 0; i < kMaxSetCandidates; ++i) sky.push_back({40.0, 300.0 + 0.5 * i, 5.0});
    sky.push_back({40.0, 30.0, 1.0});
    sky.push_back({40.0, 150.0, 1.0});
    sky.push_back({40.0, 270.0, 1.0});
    const int first = kMaxSetCandidates;
    expectSet(bestSightSet(sky, 3), {first, first + 1, first + 2}, {120.0, 120.0, 120.0});
}

}  // namespace
