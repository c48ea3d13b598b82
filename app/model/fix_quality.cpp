#include "model/fix_quality.h"
#include "units/angle_units.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace skyreckon::model {

namespace {

using units::kRadPerDeg;
// A line that far from the others' fix (NM) is doubtful whatever the σ: below it the difference
// is within what a careful sextant sight and a good DR give anyway.
constexpr double kDoubtfulFloorNm = 2.0;
constexpr double kDoubtfulSigmas = 3.0;

// The azimuth of each line as (cos Zn, sin Zn), worked out once.
struct Direction {
    double c;
    double s;
};

// The normal equations of the lines, leaving out one line (skip) or none (skip = count).
struct Normal {
    double a = 0.0;  // Σ cos²
    double b = 0.0;  // Σ sin·cos
    double c = 0.0;  // Σ sin²
    double d = 0.0;  // Σ p·cos
    double e = 0.0;  // Σ p·sin
};

Normal normalEquations(std::span<const SightLine> sights, const Direction* dir, std::size_t skip) {
    Normal n;
    for (std::size_t i = 0; i < sights.size(); ++i) {
        if (i == skip) continue;
        const double c = dir[i].c;
        const double s = dir[i].s;
        const double p = sights[i].interceptNm;
        n.a += c * c;
        n.b += s * c;
        n.c += s * s;
        n.d += p * c;
        n.e += p * s;
    }
    return n;
}

// The eigenvalues of the normal matrix [[a, b], [b, c]], largest first. The smaller one comes from
// the determinant so that it keeps its digits when the lines are nearly parallel.
struct Eigen {
    double det;
    double large;
    double small;
};

Eigen eigen(const Normal& n) {
    const double det = n.a * n.c - n.b * n.b;
    const double large = 0.5 * (n.a + n.c) + std::hypot(0.5 * (n.a - n.c), n.b);
    return {det, large, large > 0.0 ? det / large : 0.0};
}

// Same refusal as the core: a determinant not above the threshold (or NaN) determines no point.
bool determinesPoint(const Eigen& e) {
    return std::fabs(e.det) > kParallelDeterminant;
}

bool wellConditioned(const Eigen& e) {
    return e.small > 0.0 && e.large <= kMaxNormalCondition * e.small;
}

struct Point {
    double dlat;
    double ddep;
};

Point solve(const Normal& n, double det) {
    return {(n.d * n.c - n.e * n.b) / det, (n.e * n.a - n.d * n.b) / det};
}

double lineOffset(const SightLine& sight, const Direction& dir, const Point& x) {
    return sight.interceptNm - (x.dlat * dir.c + x.ddep * dir.s);
}

bool allFinite(const FixQuality& q) {
    bool finite = std::isfinite(q.dlatNm) && std::isfinite(q.ddepNm) && std::isfinite(q.sigmaNm) &&
                  std::isfinite(q.ellipse95.semiMajorNm) &&
                  std::isfinite(q.ellipse95.semiMinorNm) && std::isfinite(q.ellipse95.majorAxisDeg);
    for (std::size_t i = 0; i < q.count; ++i) finite = finite && std::isfinite(q.residualNm[i]);
    return finite;
}

FixQuality refused(std::size_t count, FixQualityStatus status) {
    FixQuality q;
    q.count = count;
    q.status = status;
    return q;
}

}  // namespace

double fQuantile95TwoDof(double nu) noexcept {
    constexpr double kLnAlpha = -2.995732273553991;  // ln 0.05
    if (!(nu > 0.0)) return std::numeric_limits<double>::quiet_NaN();
    if (std::isinf(nu)) return -kLnAlpha;
    // ν/2 · (e^(−(2/ν)·ln 0.05) − 1), with expm1 so that large ν keeps its digits.
    return 0.5 * nu * std::expm1(-2.0 / nu * kLnAlpha);
}

FixQuality assessFix(std::span<const SightLine> sights) noexcept {
    const std::size_t n = sights.size();
    if (n < 2) return refused(n, FixQualityStatus::TooFewSights);
    if (n > kMaxQualitySights) return refused(n, FixQualityStatus::TooManySights);
    for (const SightLine& sight : sights)
        if (!std::isfinite(sight.znDeg) || !std::isfinite(sight.interceptNm))
            return refused(n, FixQualityStatus::NotFinite);

    std::array<Direction, kMaxQualitySights> dir;
    for (std::size_t i = 0; i < n; ++i) {
        const double z = sights[i].znDeg * kRadPerDeg;
        dir[i] = {std::cos(z), std::sin(z)};
    }

    const Normal all = normalEquations(sights, dir.data(), n);
    const Eigen eig = eigen(all);
    if (!determinesPoint(eig)) return refused(n, FixQualityStatus::ParallelLines);

    FixQuality q = refused(n, FixQualityStatus::Assessed);
    const Point fix = solve(all, eig.det);
    q.hasFix = true;
    q.dlatNm = fix.dlat;
    q.ddepNm = fix.ddep;
    if (n == 2) {
        q.status = FixQualityStatus::TwoSights;
    } else if (!wellConditioned(eig)) {
        q.status = FixQualityStatus::IllConditioned;
    } else {
        // Residuals and σ with n − 2 degrees of freedom (two unknowns).
        double sumSquares = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            q.residualNm[i] = lineOffset(sights[i], dir[i], fix);
            sumSquares += q.residualNm[i] * q.residualNm[i];
        }
        q.hasResiduals = true;
        q.sigmaNm = std::sqrt(sumSquares / static_cast<double>(n - 2));

        // Covariance σ²(AᵀA)⁻¹: its axes are σ/√λ along the normal matrix's eigenvectors, the
        // major one along the eigenvector of the smaller eigenvalue (the lines' common direction).
        const double scale = std::sqrt(2.0 * fQuantile95TwoDof(static_cast<double>(n - 2)));
        q.ellipse95.semiMajorNm = scale * q.sigmaNm / std::sqrt(eig.small);
        q.ellipse95.semiMinorNm = scale * q.sigmaNm / std::sqrt(eig.large);
        const double spread = std::hypot(0.5 * (all.a - all.c), all.b);
        if (spread > 1e-12 * (all.a + all.c)) {
            // Angle of the large eigenvalue's eigenvector from north toward east; the major
            // axis is square to it.
            const double minorDeg = 0.5 * std::atan2(2.0 * all.b, all.a - all.c) / kRadPerDeg;
            double majorDeg = std::fmod(minorDeg + 90.0, 180.0);
            if (majorDeg < 0.0) majorDeg += 180.0;
            q.ellipse95.majorAxisDeg = majorDeg >= 180.0 ? 0.0 : majorDeg;
        }
        q.hasSpread = true;

        // Each sight against the fix of the others, when there is a σ left to judge by
        // (n − 3 >= 1 degrees of freedom) and the others cross well.
        if (n >= 4) {
            for (std::size_t i = 0; i < n; ++i) {
                const Normal others = normalEquations(sights, dir.data(), i);
                const Eigen othersEig = eigen(others);
                if (!determinesPoint(othersEig) || !wellConditioned(othersEig)) continue;
                const Point othersFix = solve(others, othersEig.det);
                double othersSquares = 0.0;
                for (std::size_t j = 0; j < n; ++j) {
                    if (j == i) continue;
                    const double r = lineOffset(sights[j], dir[j], othersFix);
                    othersSquares += r * r;
                }
                const double othersSigma = std::sqrt(othersSquares / static_cast<double>(n - 3));
                const double distance = std::fabs(lineOffset(sights[i], dir[i], othersFix));
                const double limit = std::max(kDoubtfulFloorNm, kDoubtfulSigmas * othersSigma);
                if (!std::isfinite(distance) || !std::isfinite(limit)) continue;
                q.check[i] = distance > limit ? SightCheck::Doubtful : SightCheck::Consistent;
                if (q.check[i] == SightCheck::Doubtful) ++q.doubtfulCount;
            }
        }
    }
    // Intercepts near the edge of the double range can overflow the sums: no figure then.
    if (!allFinite(q)) return refused(n, FixQualityStatus::NotFinite);
    return q;
}

}  // namespace skyreckon::model
