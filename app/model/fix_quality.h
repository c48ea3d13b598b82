// How far the lines of position of a fix agree: each line's residual, the 95 % error ellipse of
// the least-squares fix, and which sight disagrees with the others. Plain C++ (no Qt), computed
// in the application from the same lines the core's fix uses; allocates nothing.
//
// Geometry (the core's fix): every sight is a line of position given by the true azimuth Zn of
// its body (degrees) and its intercept p (nautical miles, positive toward the body), both from the
// dead-reckoning position. With u = (cos Zn, sin Zn) in (north, east), the line is the set of
// points x (NM north, NM east of the DR) where u·x = p. The fix is the least-squares point of all
// lines: (AᵀA) x = Aᵀp, with the rows of A the vectors u.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace skyreckon::model {

// The largest number of sights assessed (the results live in fixed arrays of this size).
inline constexpr std::size_t kMaxQualitySights = 64;

// What the fix card shows for two sights, and beside a sight that disagrees.
inline constexpr std::string_view kTwoSightsNoCheckText = "two sights: no check possible";
inline constexpr std::string_view kDoubtfulSightText = "Doubtful — try Exclude";

// The core refuses a normal matrix whose determinant is at most this (nm²): parallel lines.
inline constexpr double kParallelDeterminant = 1e-6;

// The largest condition number (largest over smallest eigenvalue) of the normal matrix AᵀA for
// which a spread is given. For two directions crossing at an angle θ the condition number is
// cot²(θ/2): 10⁴ is a cut of 1.15°. Below it an error of 0.1 NM across the lines moves the fix
// some 5 NM along them, and the lines' own rounding (Zn to 0.1°) rather than the sights decides
// the figure; the ellipse would look like a measurement when it is mostly geometry.
inline constexpr double kMaxNormalCondition = 1e4;

// One sight's line of position.
struct SightLine {
    double znDeg = 0.0;        // true azimuth of the body, degrees
    double interceptNm = 0.0;  // intercept, nautical miles, positive toward the body
};

enum class FixQualityStatus {
    Assessed,        // three or more sights: residuals, spread and (from four) the doubtful check
    TwoSights,       // the fix exists, but two lines always meet: kTwoSightsNoCheckText
    TooFewSights,    // fewer than two sights: no fix
    TooManySights,   // more than kMaxQualitySights: not assessed
    NotFinite,       // a NaN or infinite azimuth or intercept, or a result out of range
    ParallelLines,   // |det AᵀA| <= kParallelDeterminant: the core gives no fix either
    IllConditioned,  // a fix, but cond(AᵀA) > kMaxNormalCondition: no spread, no check
};

// The verdict on one sight from the fix of all the others.
enum class SightCheck {
    NotChecked,  // fewer than four sights, or the other lines alone do not cross well
    Consistent,  // its line lies within max(2 NM, 3 σ) of the others' fix
    Doubtful,    // farther: kDoubtfulSightText
};

// The 95 % error ellipse of the fix, centred on it.
struct ErrorEllipse {
    double semiMajorNm = 0.0;
    double semiMinorNm = 0.0;
    double majorAxisDeg = 0.0;  // true direction of the major axis, [0, 180); 0 for a circle
};

struct FixQuality {
    FixQualityStatus status = FixQualityStatus::TooFewSights;
    std::size_t count = 0;  // the sights given

    // The least-squares fix, NM north and east of the DR. Set for Assessed, TwoSights and
    // IllConditioned (the same point as the core's fix); zero otherwise.
    bool hasFix = false;
    double dlatNm = 0.0;
    double ddepNm = 0.0;

    // Only for Assessed (three or more sights). residualNm[i] is the signed distance from the fix
    // to line i, measured along the body's azimuth: p_i − (dlat·cos Zn_i + ddep·sin Zn_i). It is
    // positive when the line lies beyond the fix toward the body, negative when it lies on the
    // far side (away from the body). Entries from count on are zero.
    bool hasResiduals = false;
    std::array<double, kMaxQualitySights> residualNm{};

    // Only for Assessed. σ = √(Σ r² / (n − 2)), NM; the ellipse is the region
    // √(2·F₀.₉₅(2, n − 2)) · σ · (AᵀA)^(−1/2).
    bool hasSpread = false;
    double sigmaNm = 0.0;
    ErrorEllipse ellipse95;

    // Only for Assessed with four or more sights; otherwise every entry is NotChecked.
    std::array<SightCheck, kMaxQualitySights> check{};
    std::size_t doubtfulCount = 0;
};

// The residuals, spread and doubtful sights of the least-squares fix of these lines. Never
// throws; every failure is a status with no figures beside it.
FixQuality assessFix(std::span<const SightLine> sights) noexcept;

// The upper 5 % point of Fisher's F distribution with 2 and ν degrees of freedom:
// ν/2 · (0.05^(−2/ν) − 1), from its distribution function 1 − (1 + 2x/ν)^(−ν/2). ν = +∞ gives
// the limit −ln 0.05 (χ²₂ / 2); ν <= 0 or NaN gives NaN.
double fQuantile95TwoDof(double nu) noexcept;

}  // namespace skyreckon::model
