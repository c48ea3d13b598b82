// The constant error of a fix against hand-worked four-star fixes, an independent least-squares
// computation for uneven azimuths (the script at the end of this file), and the geometries from
// which a constant error cannot be told.
#include "model/constant_error.h"
#include "units/angle_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace skyreckon::model;

namespace {

using skyreckon::units::kRadPerDeg;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The intercepts of sights taken from dlat, ddep (NM from the DR) with every altitude c too high,
// plus each sight's own error.
std::vector<SightLine> sightsFrom(const std::vector<double>& azimuths, double dlat, double ddep,
                                  double c, const std::vector<double>& errors) {
    std::vector<SightLine> lines;
    for (std::size_t i = 0; i < azimuths.size(); ++i) {
        const double z = azimuths[i] * kRadPerDeg;
        lines.push_back({azimuths[i], dlat * std::cos(z) + ddep * std::sin(z) + c + errors[i]});
    }
    return lines;
}

// Four stars at the cardinal points, worked by hand. With Zn = 0°, 90°, 180°, 270° the normal
// matrix is diag(2, 2, 4), so c is the mean intercept, dlat = (a_N − a_S) / 2 and
// ddep = (a_E − a_W) / 2; the one residual pattern left is ±q (N and S +, E and W −) with
// q = (e_N − e_E + e_S − e_W) / 4, so RSS = 4q², σ = 2|q| on one degree of freedom and
// u(c) = σ / √4 = |q|.
TEST(ConstantError, FourCardinalStarsWorkedByHand) {
    struct Case {
        const char* what;
        double dlat, ddep, c;
        std::vector<double> errors;  // N, E, S, W
        double cFound, dlatFound, ddepFound, uncertainty;
        bool significant;
    };
    const std::vector<Case> cases = {
        {"every sight 1.2′ high, fix 2 N 3 W: exact",
         2.0,
         -3.0,
         1.2,
         {0.0, 0.0, 0.0, 0.0},
         1.2,
         2.0,
         -3.0,
         0.0,
         true},
        {"at the DR, every sight 1.2′ high",
         0.0,
         0.0,
         1.2,
         {0.0, 0.0, 0.0, 0.0},
         1.2,
         0.0,
         0.0,
         0.0,
         true},
        {"every sight 1.2′ low", 2.0, -3.0, -1.2, {0.0, 0.0, 0.0, 0.0}, -1.2, 2.0, -3.0, 0.0, true},
        {"1.2′ high with ±0.1′ of scatter: u 0.1′",
         2.0,
         -3.0,
         1.2,
         {0.1, -0.1, 0.1, -0.1},
         1.2,
         2.0,
         -3.0,
         0.1,
         true},
        {"scatter that moves the fix: N +0.1, S −0.1, E +0.2, W 0 gives dlat +0.1, ddep +0.1, "
         "c +0.05, q = (0.1 − 0.2 − 0.1 − 0) / 4",
         2.0,
         -3.0,
         1.2,
         {0.1, 0.2, -0.1, 0.0},
         1.25,
         2.1,
         -2.9,
         0.05,
         true},
        {"0.3′ in ±1′ of scatter: u 1′",
         2.0,
         -3.0,
         0.3,
         {1.0, -1.0, 1.0, -1.0},
         0.3,
         2.0,
         -3.0,
         1.0,
         false},
        {"0.8′ in ±0.5′ of scatter: over the floor, under 2.5 u",
         2.0,
         -3.0,
         0.8,
         {0.5, -0.5, 0.5, -0.5},
         0.8,
         2.0,
         -3.0,
         0.5,
         false},
        {"0.4′ in ±0.01′: clear of the scatter, under the floor",
         2.0,
         -3.0,
         0.4,
         {0.01, -0.01, 0.01, -0.01},
         0.4,
         2.0,
         -3.0,
         0.01,
         false},
        {"exact, 0.51′: the floor alone decides",
         2.0,
         -3.0,
         0.51,
         {0.0, 0.0, 0.0, 0.0},
         0.51,
         2.0,
         -3.0,
         0.0,
         true},
        {"exact, 0.49′", 2.0, -3.0, 0.49, {0.0, 0.0, 0.0, 0.0}, 0.49, 2.0, -3.0, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ConstantError> e =
            constantError(sightsFrom({0.0, 90.0, 180.0, 270.0}, c.dlat, c.ddep, c.c, c.errors));
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(e->cArcmin, c.cFound, 1e-9);
        EXPECT_NEAR(e->dlatNm, c.dlatFound, 1e-9);
        EXPECT_NEAR(e->ddepNm, c.ddepFound, 1e-9);
        EXPECT_NEAR(e->uncertaintyArcmin, c.uncertainty, 1e-9);
        EXPECT_NEAR(e->sigmaNm, 2.0 * c.uncertainty, 1e-9);
        EXPECT_EQ(e->significant, c.significant);
    }
}

// Uneven azimuths, against the script's QR least squares (its printed figures copied to nine
// places, the intercepts as it printed them). Five bodies with a fix 1.5 N 2.0 E, every altitude
// 0.9′ high and errors +0.2, −0.15, +0.1, −0.1, +0.05; six bodies from 4.0 S 1.0 E, 0.3′ high
// and errors of up to a minute either way.
TEST(ConstantError, UnevenAzimuthsAgreeWithAnIndependentFit) {
    struct Case {
        const char* what;
        std::vector<SightLine> lines;
        double dlat, ddep, c, sigma, uncertainty;
        bool significant;
    };
    const std::vector<Case> cases = {
        {"ce.py five-uneven",
         {{20.0, 3.193579218},
          {95.0, 2.611655782},
          {170.0, -0.129915274},
          {250.0, -1.592415457},
          {310.0, 0.382092528}},
         1.569441888,
         2.001111522,
         0.917702955,
         0.189092258,
         0.084778557,
         true},
        {"ce.py six-scattered",
         {{15.0, -2.504884260},
          {75.0, -0.769350354},
          {140.0, 4.606965382},
          {200.0, 2.816750340},
          {260.0, 1.009784958},
          {330.0, -4.364101615}},
         -3.955612760,
         0.744795989,
         0.266834196,
         1.170376423,
         0.478371758,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ConstantError> e = constantError(c.lines);
        ASSERT_TRUE(e.has_value());
        EXPECT_NEAR(e->dlatNm, c.dlat, 1e-8);
        EXPECT_NEAR(e->ddepNm, c.ddep, 1e-8);
        EXPECT_NEAR(e->cArcmin, c.c, 1e-8);
        EXPECT_NEAR(e->sigmaNm, c.sigma, 1e-8);
        EXPECT_NEAR(e->uncertaintyArcmin, c.uncertainty, 1e-8);
        EXPECT_EQ(e->significant, c.significant);
    }
}

// When a constant error cannot be told from a move of the fix.
TEST(ConstantError, NothingWhenItCannotBeTold) {
    struct Case {
        const char* what;
        std::vector<double> azimuths;
        bool found;
    };
    const std::vector<Case> cases = {
        {"bodies from 010° to 150°", {10.0, 50.0, 100.0, 150.0}, false},
        {"three bodies 120° apart", {0.0, 120.0, 240.0}, false},
        {"a gap of exactly 180°", {0.0, 60.0, 120.0, 180.0}, false},
        {"a gap of 179°", {0.0, 60.0, 120.0, 181.0}, true},
        {"three on one bearing and one opposite", {10.0, 10.0, 10.0, 190.0}, false},
        {"all round through north, entered out of order", {300.0, 20.0, 100.0, 200.0}, true},
        {"azimuths written past 360° and below 0°", {-60.0, 380.0, 100.0, 200.0}, true},
        {"eight bodies in the eastern half only",
         {5.0, 25.0, 45.0, 65.0, 85.0, 105.0, 125.0, 175.0},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<double> errors(c.azimuths.size(), 0.0);
        const std::optional<ConstantError> e =
            constantError(sightsFrom(c.azimuths, 1.0, -1.0, 1.2, errors));
        ASSERT_EQ(e.has_value(), c.found);
        if (e) {
            EXPECT_NEAR(e->cArcmin, 1.2, 1e-9);
            EXPECT_NEAR(e->dlatNm, 1.0, 1e-9);
            EXPECT_NEAR(e->ddepNm, -1.0, 1e-9);
        }
    }
}

TEST(ConstantError, NothingForBadFigures) {
    const std::vector<SightLine> good =
        sightsFrom({0.0, 90.0, 180.0, 270.0, 45.0}, 1.0, 2.0, 0.7, {0.1, -0.1, 0.05, 0.0, -0.05});
    ASSERT_TRUE(constantError(good).has_value());
    struct Case {
        const char* what;
        std::size_t index;
        bool azimuth;
        double value;
    };
    for (const Case& c :
         {Case{"NaN azimuth", 0, true, kNaN}, Case{"infinite azimuth", 2, true, kInf},
          Case{"NaN intercept", 4, false, kNaN}, Case{"infinite intercept", 1, false, -kInf},
          Case{"intercept so large the sums overflow", 3, false, 1e300}}) {
        SCOPED_TRACE(c.what);
        std::vector<SightLine> lines = good;
        (c.azimuth ? lines[c.index].znDeg : lines[c.index].interceptNm) = c.value;
        EXPECT_FALSE(constantError(lines).has_value());
    }
    // More sights than the fix card assesses.
    std::vector<double> around;
    for (std::size_t i = 0; i <= kMaxQualitySights; ++i)
        around.push_back(static_cast<double>(i) * 360.0 /
                         static_cast<double>(kMaxQualitySights + 1));
    const std::vector<double> noErrors(around.size(), 0.0);
    EXPECT_FALSE(constantError(sightsFrom(around, 0.0, 0.0, 1.0, noErrors)).has_value());
    around.pop_back();
    EXPECT_TRUE(constantError(sightsFrom(around, 0.0, 0.0, 1.0, noErrors)).has_value());
}

TEST(ConstantError, LargestGapRoundTheHorizon) {
    struct Case {
        const char* what;
        std::vector<double> azimuths;
        double gap;
    };
    const std::vector<Case> cases = {
        {"the eastern sky", {10.0, 50.0, 100.0, 150.0}, 220.0},
        {"the cardinal points", {0.0, 90.0, 180.0, 270.0}, 90.0},
        {"through north, out of order", {300.0, 20.0, 100.0, 200.0}, 100.0},
        {"two bodies on one bearing count once", {10.0, 10.0, 200.0}, 190.0},
        {"written past 360° and below 0°", {370.0, -10.0, 100.0}, 250.0},
        {"one body", {123.0}, 360.0},
        {"one bearing twice", {45.0, 45.0}, 360.0},
        {"none", {}, 360.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SightLine> lines;
        for (double z : c.azimuths) lines.push_back({z, 0.0});
        EXPECT_NEAR(largestAzimuthGapDeg(lines), c.gap, 1e-9);
    }
    const std::vector<SightLine> bad = {{10.0, 0.0}, {kNaN, 0.0}};
    EXPECT_TRUE(std::isnan(largestAzimuthGapDeg(bad)));
}

}  // namespace

// clang-format off
/* The reference computation: save this block as ce.py and run `python3 ce.py`.

# Independent check of the constant-error figures: least squares by modified Gram-Schmidt QR of
# the design matrix (no normal equations), the covariance from R^-1 R^-T. Pure python3.
import math
rad = math.radians

def fit(lines):
    cols = [[math.cos(rad(z)) for z, _ in lines], [math.sin(rad(z)) for z, _ in lines],
            [1.0 for _ in lines]]
    p = [a for _, a in lines]
    n = len(lines)
    q = []
    r = [[0.0] * 3 for _ in range(3)]
    for j in range(3):
        v = cols[j][:]
        for i in range(j):
            r[i][j] = sum(a * b for a, b in zip(q[i], v))
            v = [a - r[i][j] * b for a, b in zip(v, q[i])]
        r[j][j] = math.sqrt(sum(a * a for a in v))
        q.append([a / r[j][j] for a in v])
    b = [sum(a * c for a, c in zip(q[i], p)) for i in range(3)]
    x = [0.0] * 3
    for i in (2, 1, 0):
        x[i] = (b[i] - sum(r[i][k] * x[k] for k in range(i + 1, 3))) / r[i][i]
    res = [pi - (x[0] * c + x[1] * s + x[2]) for pi, c, s in zip(p, cols[0], cols[1])]
    sigma = math.sqrt(sum(e * e for e in res) / (n - 3))
    # (R^T R)^-1 = R^-1 R^-T; its last diagonal entry is the sum of squares of R^-1's last row,
    # which for an upper-triangular R is just 1 / r22.
    uc = sigma / r[2][2]
    return x, sigma, uc

def case(name, azimuths, dlat, ddep, c, errors):
    lines = [(z, dlat * math.cos(rad(z)) + ddep * math.sin(rad(z)) + c + e)
             for z, e in zip(azimuths, errors)]
    x, sigma, uc = fit(lines)
    print(name)
    print('  intercepts', ', '.join('%.9f' % a for _, a in lines))
    print('  dlat %.9f ddep %.9f c %.9f sigma %.9f u(c) %.9f' % (x[0], x[1], x[2], sigma, uc))

case('five-uneven', [20, 95, 170, 250, 310], 1.5, 2.0, 0.9, [0.2, -0.15, 0.1, -0.1, 0.05])
case('six-scattered', [15, 75, 140, 200, 260, 330], -4.0, 1.0, 0.3, [0.8, -1.0, 0.6, -0.9, 1.0, -0.7])
*/
// clang-format on
