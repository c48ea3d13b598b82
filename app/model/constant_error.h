// A constant error in every sight of a fix: an index error misread or not applied, a personal
// error, a wrong height of eye. It moves every line of position the same distance toward its body
// (or away), so with bodies all round the horizon it shows as a cocked hat that no shift of the
// fix can close, and it can be measured. Plain C++ (no Qt); allocates nothing.
//
// Geometry (as the fix's, fix_quality.h): each sight is a line given by the true azimuth Zn of
// its body and its intercept a (NM, positive toward the body) from the DR. With three unknowns,
// the position dlat (NM north), ddep (NM east) and a constant altitude error c (minutes of arc,
// one to a nautical mile), each sight reads
//
//     a_i = dlat cos Zn_i + ddep sin Zn_i + c,
//
// solved by least squares, every sight weighted alike, from the 3 × 3 normal equations.
//
// Sign: an intercept is Ho − Hc, so when every observed altitude reads c too high every intercept
// is c too large toward the body: c > 0 means "the sights read high", c should come off every
// altitude (check the index error); c < 0 that they read low.
//
// When it can be told: only from four or more sights whose bodies stand all round the horizon,
// the largest gap between neighbouring azimuths (going round through north) under
// kMaxAzimuthGapDeg. With every body within a half circle a constant error looks much like a move
// of the fix toward (or away from) the bodies, and the two cannot fairly be told apart; with
// three sights the fix and c use up every sight and nothing is left to judge c by.
//
// Its uncertainty: σ² = RSS / (n − 3), the residuals' sum of squares over the degrees of freedom,
// and u(c) = σ √((N⁻¹)_cc), N the normal matrix. It is significant when
//
//     |c| > kConstantErrorSigmas · u(c)   and   |c| >= kConstantErrorFloorArcmin:
//
// clear of the sights' own scatter, and large enough to be worth looking for on the sextant
// (half a minute is about what an index error can be read to). With four sights σ rests on a
// single degree of freedom and the verdict is a rough guide. When the sights fit exactly (as a
// worked example can; RSS 0, u(c) 0) the first condition holds for any c ≠ 0 and the floor alone
// decides.
#pragma once

#include "model/fix_quality.h"

#include <cstddef>
#include <optional>
#include <span>

namespace skyreckon::model {

inline constexpr std::size_t kMinConstantErrorSights = 4;
// The largest gap between neighbouring azimuths must be less than this, degrees.
inline constexpr double kMaxAzimuthGapDeg = 180.0;
inline constexpr double kConstantErrorSigmas = 2.5;
inline constexpr double kConstantErrorFloorArcmin = 0.5;

struct ConstantError {
    double cArcmin = 0.0;            // every altitude reads this much high (+) or low (−)
    double uncertaintyArcmin = 0.0;  // u(c), its standard uncertainty
    bool significant = false;
    // The fix with the constant error taken out, NM north and east of the DR.
    double dlatNm = 0.0;
    double ddepNm = 0.0;
    double sigmaNm = 0.0;  // √(RSS / (n − 3))
};

// The constant error of these sights, or nothing when it cannot be told from a position error:
// fewer than kMinConstantErrorSights sights, more than kMaxQualitySights, the bodies within a
// half circle (largestAzimuthGapDeg >= kMaxAzimuthGapDeg), a NaN or infinite figure, or normal
// equations too near singular to solve (a determinant under 1e-12 n³, of the order of n³ for
// bodies spread round the horizon).
std::optional<ConstantError> constantError(std::span<const SightLine> sights) noexcept;

// The largest arc of the horizon, degrees, between the azimuths of neighbouring bodies going
// round through north; bodies on one bearing count once. 360 for fewer than two bearings, NaN if
// an azimuth is not a finite number.
double largestAzimuthGapDeg(std::span<const SightLine> sights) noexcept;

}  // namespace skyreckon::model
