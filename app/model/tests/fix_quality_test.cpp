// The fix-quality figures against worked examples, published F-table values and the bad
// geometries and inputs that must give no figure at all.
#include "model/fix_quality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace skyreckon::model;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A worked least-squares fix: the lines and what the assessment must give.
struct WorkedCase {
    const char* name;
    const char* source;
    std::vector<SightLine> lines;
    double dlat, ddep;
    std::vector<double> residuals;
    double sigma, semiMajor, semiMinor, majorAxisDeg;
    std::vector<SightCheck> checks;  // empty: every sight NotChecked (fewer than four)
};

constexpr SightCheck kOk = SightCheck::Consistent;
constexpr SightCheck kDoubt = SightCheck::Doubtful;

// The 3- and 5-line figures below come from an independent computation, the Python script at the
// end of this file (pure python3; this machine has no numpy): least squares by modified
// Gram-Schmidt QR of A (never the normal equations), the covariance σ²R⁻¹R⁻ᵀ turned to its axes
// by one Jacobi rotation, F₀.₉₅(2, ν) by bisection on a Simpson integral of the F density, and
// each left-out sight refitted from scratch. Its printed figures are copied to 9 places.
// The five-line lines are built from a true position 2.0 NM N, 3.0 NM W of the DR (intercept
// 2 cos Zn − 3 sin Zn) plus sextant errors +0.3, −0.2, +0.1, −0.3, +0.2 NM; the outlier case adds
// 8 NM to the third sight (a mistaken altitude of 8').
const std::vector<WorkedCase>& workedCases() {
    static const std::vector<WorkedCase> cases = {
        {"three lines 120° apart, equal cocked hat",
         "by hand: AᵀA = 1.5 I, so the fix is (2/3) Σ p u = (2/3)(3 − 0.5 − 1, (√3/2)(1 − 2)) = "
         "(1, −1/√3); every residual is 2, σ² = 12/1, covariance 8 I, axes √(2·199.5)·√8 = 56.498 "
         "(a circle: direction 0)",
         {{0.0, 3.0}, {120.0, 1.0}, {240.0, 2.0}},
         1.0,
         -0.577350269,
         {2.0, 2.0, 2.0},
         3.464101615,
         56.497781,
         56.497781,
         0.0,
         {}},
        {"three lines, uneven cuts",
         "lsq.py three-skew",
         {{30.0, 4.0}, {100.0, -1.5}, {200.0, 2.5}},
         1.079345317,
         -0.719577247,
         {3.425048160, -0.603928401, 3.268142916},
         4.772467133,
         100.811211,
         65.693460,
         127.186850,
         {}},
        {"five lines that agree: nothing doubtful",
         "lsq.py five-good (leave-one-out distances 0.19 to 0.49 NM, all under the 2 NM floor)",
         {{10.0, 1.748670973},
          {80.0, -2.807126904},
          {150.0, -3.132050808},
          {220.0, 0.096273943},
          {290.0, 3.703118149}},
         2.193838939,
         -3.041426410,
         {0.116299531, -0.192862729, 0.288582650, -0.178139141, 0.094775086},
         0.241327875,
         0.679797068,
         0.655120362,
         150.0,
         {kOk, kOk, kOk, kOk, kOk}},
        {"five lines, the third 8 NM out: only it is doubtful",
         "lsq.py five-outlier (without the third: 8.49 NM from the others' fix, σ 0.127, limit 2; "
         "without any other the limit is 11.7 to 13.3 NM and the distance at most 4.46)",
         {{10.0, 1.748670973},
          {80.0, -2.807126904},
          {150.0, 4.867949192},
          {220.0, 0.096273943},
          {290.0, 3.703118149}},
         -0.683795421,
         -1.380023438,
         {2.661716560, -1.329329294, 4.965776706, -1.314605707, 2.640192115},
         3.750981751,
         10.566149470,
         10.182597109,
         150.0,
         {kOk, kOk, kDoubt, kOk, kOk}},
    };
    return cases;
}

TEST(FixQuality, WorkedExamples) {
    for (const WorkedCase& c : workedCases()) {
        SCOPED_TRACE(std::string(c.name) + " — " + c.source);
        const FixQuality q = assessFix(c.lines);
        ASSERT_EQ(q.status, FixQualityStatus::Assessed);
        ASSERT_EQ(q.count, c.lines.size());
        ASSERT_TRUE(q.hasFix && q.hasResiduals && q.hasSpread);
        EXPECT_NEAR(q.dlatNm, c.dlat, 1e-8);
        EXPECT_NEAR(q.ddepNm, c.ddep, 1e-8);
        for (std::size_t i = 0; i < c.residuals.size(); ++i)
            EXPECT_NEAR(q.residualNm[i], c.residuals[i], 1e-8) << "sight " << i;
        EXPECT_NEAR(q.sigmaNm, c.sigma, 1e-8);
        // The script's F(2,1) comes from a numerical integral (199.49995), hence 1e-6 relative.
        EXPECT_NEAR(q.ellipse95.semiMajorNm, c.semiMajor, 1e-6 * c.semiMajor);
        EXPECT_NEAR(q.ellipse95.semiMinorNm, c.semiMinor, 1e-6 * c.semiMinor);
        EXPECT_NEAR(q.ellipse95.majorAxisDeg, c.majorAxisDeg, 1e-5);
        std::size_t doubtful = 0;
        for (std::size_t i = 0; i < kMaxQualitySights; ++i) {
            const SightCheck expected = i < c.checks.size() ? c.checks[i] : SightCheck::NotChecked;
            EXPECT_EQ(q.check[i], expected) << "sight " << i;
            if (expected == SightCheck::Doubtful) ++doubtful;
        }
        EXPECT_EQ(q.doubtfulCount, doubtful);
    }
}

// A residual is positive when the line lies beyond the fix toward its body. Two bodies due north
// and due south fix the latitude between their lines; a third due east fixes the departure.
TEST(FixQuality, ResidualSignFollowsTheBody) {
    struct Case {
        const char* what;
        std::vector<SightLine> lines;
        std::vector<double> residuals;
    };
    const std::vector<Case> cases = {
        {"each line 1 NM beyond the fix toward its body (north line north, south line south)",
         {{0.0, 1.0}, {180.0, 1.0}, {90.0, 0.0}},
         {1.0, 1.0, 0.0}},
        {"each line 1 NM on the far side from its body (north line south, south line north)",
         {{0.0, -1.0}, {180.0, -1.0}, {90.0, 0.0}},
         {-1.0, -1.0, 0.0}},
        {"east and west lines 0.5 NM toward their bodies; the north line through the fix",
         {{90.0, 2.5}, {270.0, -1.5}, {0.0, 0.0}},
         {0.5, 0.5, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FixQuality q = assessFix(c.lines);
        ASSERT_EQ(q.status, FixQualityStatus::Assessed);
        for (std::size_t i = 0; i < c.residuals.size(); ++i)
            EXPECT_NEAR(q.residualNm[i], c.residuals[i], 1e-12) << "sight " << i;
    }
}

// The upper 5 % points of F(2, ν) as printed in the NIST/SEMATECH e-Handbook of Statistical
// Methods, 1.3.6.7.2 "Upper critical values of the F distribution" (α = 0.05, ν₁ = 2), to three
// decimals; ν = ∞ is χ²₂(0.95)/2 = 5.991/2 from any χ² table.
TEST(FixQuality, FQuantileMatchesPublishedTable) {
    struct Row {
        double nu;
        double f;
    };
    const std::vector<Row> table = {{1, 199.500}, {2, 19.000},  {3, 9.552},  {4, 6.944},
                                    {5, 5.786},   {10, 4.103},  {20, 3.493}, {30, 3.316},
                                    {100, 3.087}, {kInf, 2.996}};
    for (const Row& row : table) EXPECT_NEAR(fQuantile95TwoDof(row.nu), row.f, 6e-4) << row.nu;
    for (double nu : {0.0, -1.0, kNaN}) EXPECT_TRUE(std::isnan(fQuantile95TwoDof(nu))) << nu;
}

void expectNoFigures(const FixQuality& q) {
    EXPECT_FALSE(q.hasResiduals);
    EXPECT_FALSE(q.hasSpread);
    EXPECT_EQ(q.doubtfulCount, 0u);
    EXPECT_EQ(q.sigmaNm, 0.0);
    EXPECT_EQ(q.ellipse95.semiMajorNm, 0.0);
    EXPECT_EQ(q.ellipse95.semiMinorNm, 0.0);
    for (std::size_t i = 0; i < kMaxQualitySights; ++i) {
        EXPECT_EQ(q.residualNm[i], 0.0);
        EXPECT_EQ(q.check[i], SightCheck::NotChecked);
    }
}

TEST(FixQuality, TwoSightsGiveTheFixButNoCheck) {
    EXPECT_EQ(kTwoSightsNoCheckText, "two sights: no check possible");
    // North line 3 NM north, east line 2 NM west: the fix is their crossing.
    const std::vector<SightLine> lines = {{0.0, 3.0}, {90.0, -2.0}};
    const FixQuality q = assessFix(lines);
    EXPECT_EQ(q.status, FixQualityStatus::TwoSights);
    EXPECT_TRUE(q.hasFix);
    EXPECT_NEAR(q.dlatNm, 3.0, 1e-12);
    EXPECT_NEAR(q.ddepNm, -2.0, 1e-12);
    expectNoFigures(q);
}

TEST(FixQuality, ThreeSightsAreNotCheckedForDoubt) {
    // The worst cocked hat of three still flags nothing: one degree of freedom cannot say which.
    const std::vector<SightLine> lines = {{0.0, 30.0}, {120.0, 0.0}, {240.0, 0.0}};
    const FixQuality q = assessFix(lines);
    ASSERT_EQ(q.status, FixQualityStatus::Assessed);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(q.check[i], SightCheck::NotChecked);
    EXPECT_EQ(q.doubtfulCount, 0u);
}

TEST(FixQuality, BadGeometryGivesNoFigures) {
    struct Case {
        const char* what;
        std::vector<SightLine> lines;
        FixQualityStatus status;
        bool hasFix;
    };
    const std::vector<Case> cases = {
        {"no sight", {}, FixQualityStatus::TooFewSights, false},
        {"one sight", {{45.0, 1.0}}, FixQualityStatus::TooFewSights, false},
        {"two bodies on one bearing",
         {{45.0, 1.0}, {45.0, 2.0}},
         FixQualityStatus::ParallelLines,
         false},
        {"reciprocal bearings",
         {{10.0, 1.0}, {190.0, 2.0}, {10.0, 0.5}},
         FixQualityStatus::ParallelLines,
         false},
        {"two lines 0.05° apart (det 7.6e-7, the core refuses it too)",
         {{0.0, 1.0}, {0.05, 1.0}},
         FixQualityStatus::ParallelLines,
         false},
        {"three lines within 1° (condition 2e4)",
         {{0.0, 1.0}, {0.5, 1.2}, {1.0, 0.9}},
         FixQualityStatus::IllConditioned,
         true},
        {"four lines within 1.5°, two of them reciprocal bearings (condition 1.05e4)",
         {{0.0, 1.0}, {180.5, 1.2}, {1.0, 0.9}, {181.5, 0.8}},
         FixQualityStatus::IllConditioned,
         true},
        {"three lines within 3°, one a reciprocal bearing (condition 2.2e3): still assessed",
         {{0.0, 1.0}, {181.5, 1.2}, {3.0, 0.9}},
         FixQualityStatus::Assessed,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FixQuality q = assessFix(c.lines);
        EXPECT_EQ(q.status, c.status);
        EXPECT_EQ(q.count, c.lines.size());
        EXPECT_EQ(q.hasFix, c.hasFix);
        if (c.status != FixQualityStatus::Assessed) expectNoFigures(q);
        if (!c.hasFix) {
            EXPECT_EQ(q.dlatNm, 0.0);
            EXPECT_EQ(q.ddepNm, 0.0);
        }
    }
}

TEST(FixQuality, TooManySightsAreNotAssessed) {
    // Bodies all round the horizon, one line through the DR each: a good fix for any number.
    const auto around = [](std::size_t count) {
        std::vector<SightLine> lines;
        for (std::size_t i = 0; i < count; ++i)
            lines.push_back({static_cast<double>(i) * 360.0 / static_cast<double>(count), 0.0});
        return lines;
    };
    const FixQuality over = assessFix(around(kMaxQualitySights + 1));
    EXPECT_EQ(over.status, FixQualityStatus::TooManySights);
    EXPECT_EQ(over.count, kMaxQualitySights + 1);
    EXPECT_FALSE(over.hasFix);
    expectNoFigures(over);
    // The largest number allowed is assessed, every sight judged.
    const FixQuality most = assessFix(around(kMaxQualitySights));
    ASSERT_EQ(most.status, FixQualityStatus::Assessed);
    for (SightCheck check : most.check) EXPECT_EQ(check, SightCheck::Consistent);
}

TEST(FixQuality, NonFiniteInputsGiveNoFigures) {
    const std::vector<SightLine> good = {
        {10.0, 1.7}, {80.0, -2.8}, {150.0, -3.1}, {220.0, 0.1}, {290.0, 3.7}};
    struct Case {
        const char* what;
        std::size_t count;  // the first count lines of good
        std::size_t index;  // the one spoilt
        bool azimuth;       // spoil the azimuth, else the intercept
        double value;
    };
    const std::vector<Case> cases = {
        {"NaN azimuth, two sights", 2, 1, true, kNaN},
        {"NaN intercept, three sights", 3, 0, false, kNaN},
        {"infinite azimuth", 4, 2, true, kInf},
        {"minus infinite intercept", 5, 4, false, -kInf},
        {"infinite intercept on the last of five", 5, 4, false, kInf},
        {"intercept so large the sums overflow", 5, 3, false, 1e300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SightLine> lines(good.begin(), good.begin() + c.count);
        (c.azimuth ? lines[c.index].znDeg : lines[c.index].interceptNm) = c.value;
        const FixQuality q = assessFix(lines);
        EXPECT_EQ(q.status, FixQualityStatus::NotFinite);
        EXPECT_FALSE(q.hasFix);
        EXPECT_EQ(q.dlatNm, 0.0);
        EXPECT_EQ(q.ddepNm, 0.0);
        expectNoFigures(q);
    }
}

// A sight whose removal leaves only parallel lines cannot be judged from the others: it stays
// unchecked while the rest are judged.
TEST(FixQuality, SightWhoseOthersAreParallelIsNotChecked) {
    const std::vector<SightLine> lines = {{0.0, 1.0}, {180.0, -1.0}, {0.0, 1.2}, {90.0, 0.5}};
    const FixQuality q = assessFix(lines);
    ASSERT_EQ(q.status, FixQualityStatus::Assessed);
    EXPECT_EQ(q.check[3], SightCheck::NotChecked);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(q.check[i], SightCheck::NotChecked) << i;
}

TEST(FixQuality, DoubtfulTextIsTheCardText) {
    EXPECT_EQ(kDoubtfulSightText, "Doubtful — try Exclude");
}

}  // namespace

// clang-format off
/* The reference computation: save this block as lsq.py and run `python3 lsq.py`.

# Independent check of the fix-quality figures: least squares by modified Gram-Schmidt QR (no
# normal equations), the ellipse from a Jacobi rotation of the covariance, F(2, v) by bisection
# on the numerically integrated F density. Pure python3.
import math
rad = math.radians

def lsq(lines):
    a = [(math.cos(rad(z)), math.sin(rad(z))) for z, _ in lines]
    p = [q for _, q in lines]
    c0 = [r[0] for r in a]; c1 = [r[1] for r in a]
    r00 = math.sqrt(sum(x * x for x in c0)); q0 = [x / r00 for x in c0]
    r01 = sum(x * y for x, y in zip(q0, c1)); v = [y - r01 * x for x, y in zip(q0, c1)]
    r11 = math.sqrt(sum(x * x for x in v)); q1 = [x / r11 for x in v]
    b0 = sum(x * y for x, y in zip(q0, p)); b1 = sum(x * y for x, y in zip(q1, p))
    x1 = b1 / r11; x0 = (b0 - r01 * x1) / r00
    res = [pi - (x0 * ci + x1 * si) for (ci, si), pi in zip(a, p)]
    i00 = 1 / r00; i01 = -r01 / (r00 * r11); i11 = 1 / r11  # R^-1; (R^T R)^-1 = R^-1 R^-T
    cov = [[i00 * i00 + i01 * i01, i01 * i11], [i01 * i11, i11 * i11]]
    return (x0, x1), res, cov

def jacobi(m):  # eigenvalues (large, small) and the large one's axis, degrees from north
    a, b, c = m[0][0], m[0][1], m[1][1]
    th = 0.5 * math.atan2(2 * b, a - c); cs, sn = math.cos(th), math.sin(th)
    l1 = a * cs * cs + 2 * b * sn * cs + c * sn * sn
    l2 = a * sn * sn - 2 * b * sn * cs + c * cs * cs
    if l1 >= l2: return l1, l2, math.degrees(th) % 180
    return l2, l1, (math.degrees(th) + 90) % 180

def fpdf(x, d2):
    lg = math.lgamma
    k = math.exp(lg((2 + d2) / 2) - lg(1) - lg(d2 / 2)) * (2 / d2)
    return k * (1 + 2 * x / d2) ** (-(2 + d2) / 2)

def fcdf(x, d2, n=20000):  # Simpson
    h = x / n; s = fpdf(0, d2) + fpdf(x, d2)
    for k in range(1, n): s += (4 if k % 2 else 2) * fpdf(k * h, d2)
    return s * h / 3

def fq(d2):
    lo, hi = 0.0, 300.0
    for _ in range(60):
        mid = (lo + hi) / 2
        if fcdf(mid, d2) < 0.95: lo = mid
        else: hi = mid
    return lo

def report(name, lines):
    n = len(lines); (x0, x1), res, cov = lsq(lines)
    s2 = sum(r * r for r in res) / (n - 2); k = math.sqrt(2 * fq(n - 2))
    l1, l2, ang = jacobi([[s2 * cov[0][0], s2 * cov[0][1]], [s2 * cov[1][0], s2 * cov[1][1]]])
    print(name, "fix %.9f %.9f" % (x0, x1), "res", ["%.9f" % r for r in res],
          "sigma %.9f" % math.sqrt(s2), "F %.6f" % fq(n - 2),
          "major %.9f minor %.9f dir %.6f" % (k * math.sqrt(l1), k * math.sqrt(l2), ang))
    if n < 4: return
    for i in range(n):
        (y0, y1), r2, _ = lsq(lines[:i] + lines[i + 1:])
        sg = math.sqrt(sum(r * r for r in r2) / (n - 3)); z, p = lines[i]
        d = abs(p - (y0 * math.cos(rad(z)) + y1 * math.sin(rad(z)))); lim = max(2, 3 * sg)
        print("  leave out %d: distance %.6f sigma %.6f limit %.6f -> %s"
              % (i, d, sg, lim, "DOUBTFUL" if d > lim else "ok"))

T = (2.0, -3.0)  # the true position, NM north and east of the DR
def mk(zs, errs):
    return [(z, T[0] * math.cos(rad(z)) + T[1] * math.sin(rad(z)) + e) for z, e in zip(zs, errs)]

for nu in (1, 2, 3, 4, 5, 10, 20, 30, 100): print("F(2,%d)=%.6f" % (nu, fq(nu)))
report("three-symmetric", [(0, 3), (120, 1), (240, 2)])
report("three-skew", [(30, 4.0), (100, -1.5), (200, 2.5)])
zs = [10, 80, 150, 220, 290]
good = mk(zs, [0.3, -0.2, 0.1, -0.3, 0.2])
print("good intercepts", ["%.9f" % p for _, p in good]); report("five-good", good)
bad = mk(zs, [0.3, -0.2, 8.1, -0.3, 0.2])
print("bad intercepts", ["%.9f" % p for _, p in bad]); report("five-outlier", bad)
*/
// clang-format on
