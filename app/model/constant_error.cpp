#include "model/constant_error.h"
#include "units/angle_units.h"

#include <array>
#include <cmath>
#include <limits>

namespace skyreckon::model {

namespace {

using units::kRadPerDeg;

// The normal matrix is refused below this determinant, relative to n³ (its size for bodies spread
// round the horizon; four bodies at the cardinal points give 16 / 64).
constexpr double kSingularDeterminant = 1e-12;

double azimuthOnCircle(double znDeg) {
    const double z = std::fmod(znDeg, 360.0);
    return z < 0.0 ? z + 360.0 : z;
}

using Matrix3 = std::array<std::array<double, 3>, 3>;

// The inverse of a symmetric 3 × 3 matrix from its cofactors, with its determinant.
struct Inverse {
    Matrix3 m{};
    double det = 0.0;
};

Inverse invertSymmetric(const Matrix3& a) {
    Inverse inv;
    const double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    const double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    const double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    inv.det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    if (inv.det == 0.0) return inv;
    const double c11 = a[0][0] * a[2][2] - a[0][2] * a[2][0];
    const double c12 = a[0][1] * a[2][0] - a[0][0] * a[2][1];
    const double c22 = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const Matrix3 cof = {{{c00, c01, c02}, {c01, c11, c12}, {c02, c12, c22}}};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) inv.m[i][j] = cof[i][j] / inv.det;
    return inv;
}

}  // namespace

double largestAzimuthGapDeg(std::span<const SightLine> sights) noexcept {
    for (const SightLine& sight : sights)
        if (!std::isfinite(sight.znDeg)) return std::numeric_limits<double>::quiet_NaN();
    // The gap after each bearing is the arc round to the next bearing clockwise; the largest of
    // these is the open arc of the horizon. Without sorting: the nearest other bearing ahead.
    double largest = 0.0;
    bool twoBearings = false;
    for (const SightLine& from : sights) {
        const double z = azimuthOnCircle(from.znDeg);
        double next = 360.0;
        for (const SightLine& to : sights) {
            double ahead = azimuthOnCircle(to.znDeg) - z;
            if (ahead < 0.0) ahead += 360.0;
            if (ahead > 0.0 && ahead < next) next = ahead;
        }
        if (next < 360.0) twoBearings = true;
        if (next > largest) largest = next;
    }
    return twoBearings ? largest : 360.0;
}

std::optional<ConstantError> constantError(std::span<const SightLine> sights) noexcept {
    const std::size_t n = sights.size();
    if (n < kMinConstantErrorSights || n > kMaxQualitySights) return std::nullopt;
    for (const SightLine& sight : sights)
        if (!std::isfinite(sight.znDeg) || !std::isfinite(sight.interceptNm)) return std::nullopt;
    if (!(largestAzimuthGapDeg(sights) < kMaxAzimuthGapDeg)) return std::nullopt;

    // Each sight's row (cos Zn, sin Zn, 1) of the unknowns (dlat, ddep, c).
    std::array<std::array<double, 3>, kMaxQualitySights> rows{};
    Matrix3 normal{};
    std::array<double, 3> rhs{};
    for (std::size_t k = 0; k < n; ++k) {
        const double z = sights[k].znDeg * kRadPerDeg;
        rows[k] = {std::cos(z), std::sin(z), 1.0};
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t j = 0; j < 3; ++j) normal[i][j] += rows[k][i] * rows[k][j];
            rhs[i] += rows[k][i] * sights[k].interceptNm;
        }
    }
    const double size = static_cast<double>(n);
    const Inverse inv = invertSymmetric(normal);
    if (!(std::fabs(inv.det) > kSingularDeterminant * size * size * size)) return std::nullopt;

    std::array<double, 3> x{};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) x[i] += inv.m[i][j] * rhs[j];

    // The residuals from the solution itself rather than from the sums, which would lose the
    // digits of a close fit.
    double sumSquares = 0.0;
    for (std::size_t k = 0; k < n; ++k) {
        const double r =
            sights[k].interceptNm - (x[0] * rows[k][0] + x[1] * rows[k][1] + x[2] * rows[k][2]);
        sumSquares += r * r;
    }

    ConstantError e;
    e.dlatNm = x[0];
    e.ddepNm = x[1];
    e.cArcmin = x[2];
    e.sigmaNm = std::sqrt(sumSquares / (size - 3.0));
    e.uncertaintyArcmin = e.sigmaNm * std::sqrt(inv.m[2][2]);
    e.significant = std::fabs(e.cArcmin) > kConstantErrorSigmas * e.uncertaintyArcmin &&
                    std::fabs(e.cArcmin) >= kConstantErrorFloorArcmin;
    // Intercepts near the edge of the double range can overflow the sums: no figure then.
    if (!std::isfinite(e.cArcmin) || !std::isfinite(e.uncertaintyArcmin) ||
        !std::isfinite(e.dlatNm) || !std::isfinite(e.ddepNm))
        return std::nullopt;
    return e;
}

}  // namespace skyreckon::model
