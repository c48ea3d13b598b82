// A run of shots of one body: two to nine sextant altitudes taken a minute or so apart and worked
// as one sight. Plain C++ (no Qt); allocates nothing.
//
// While a body rises or sets its altitude changes by up to 15′ a minute, so the raw altitudes of a
// run cannot simply be averaged against some other time. The run is fitted by the slope method:
// the caller gives the rate at which the body's altitude changes at the DR, s (minutes of arc per
// second, positive while it rises), and the run's line is the line of that slope through the mean
// time and mean altitude of the shots used:
//
//     line(t) = ā + s (t − t̄),   t̄, ā the means of the shots used.
//
// The slope is the body's own motion, never fitted to the shots: a free fit through two or three
// shots would follow their errors. The fitted altitude is the line at t̄ (the run's sight time);
// at another time T it is fittedAltitudeArcmin + s (T − meanTimeS).
//
// Each shot's distance from a line is the shot less the line at its time (minutes of arc,
// positive when the shot reads above the line). The scatter of n used shots about their line is
//
//     σ = √(Σ r² / (n − 1))     (one degree of freedom goes to the line's height; 0 when n = 1)
//
// and the uncertainty of the fitted altitude from that scatter is σ / √n.
//
// Which shots are used:
//  - a shot the navigator left out (leftOutByHand) is never used; that wins over keptByHand;
//  - while three or more shots are in use, each is judged against the line through the OTHER
//    shots in use (so a bad shot cannot pull the line toward itself): its distance from that line
//    against the limit max(kShotFloorArcmin, kShotSigmas · σ₋), σ₋ the scatter of those others
//    about their own line (n − 1 others, n − 2 degrees of freedom, so at least two others). Of the
//    shots beyond their limit, the one farthest beyond it (the largest distance over limit; the
//    earlier one on a tie) is left out, unless the navigator kept it (keptByHand), and the
//    shots left in use are judged again, until none is beyond its limit. Because judging needs
//    three shots in use, the rule never leaves fewer than two of the shots not left out by hand;
//  - with two shots in use nothing is judged: the card says only whether they disagree, their
//    distances from their line differing by more than kTwoShotsDisagreeArcmin (the body's motion
//    between them taken out).
//
// Two bad shots of like size in one run can shelter each other, each widening the other's limit;
// the distances on the card still show them to the navigator.
#pragma once

#include <array>
#include <cstddef>
#include <span>

namespace skyreckon::model {

// The most shots in one run: the results live in fixed arrays of this size. A longer run is
// refused whole (RunStatus::TooManyShots) rather than cut, so no shot is dropped unseen.
inline constexpr std::size_t kMaxRunShots = 9;
// A shot within this of the others' line (minutes of arc) is kept whatever their scatter: a
// careful sextant altitude is good to a minute or so.
inline constexpr double kShotFloorArcmin = 1.5;
inline constexpr double kShotSigmas = 3.0;
// Two shots whose distances from their line differ by more than this disagree.
inline constexpr double kTwoShotsDisagreeArcmin = 1.5;

// One sextant altitude of the run. Times in seconds from any origin, altitudes in minutes of arc
// (the caller converts).
struct Shot {
    double timeS = 0.0;
    double altitudeArcmin = 0.0;
    bool keptByHand = false;     // the navigator put it back: never left out by the rule
    bool leftOutByHand = false;  // the navigator left it out
};

enum class RunStatus {
    Fitted,            // at least one shot in use
    NoShots,           // an empty run
    AllLeftOutByHand,  // every shot left out by the navigator: nothing to fit
    TooManyShots,      // more than kMaxRunShots: not fitted
    NotFinite,         // a NaN or infinite time, altitude or slope
};

// Why a shot is, or is not, in use.
enum class ShotReason {
    InUse,          // used: within its limit, or not judged
    KeptByHand,     // used: the navigator kept it (its figures show if it is beyond its limit)
    LeftOutByHand,  // left out by the navigator
    OffTheLine,     // left out by the rule: farther from the others' line than its limit
};

struct ShotJudgement {
    // The shot less the final line at its time, minutes of arc, for every shot (used or not)
    // when there is a line; 0 otherwise.
    double distanceArcmin = 0.0;
    bool leftOut = false;
    ShotReason reason = ShotReason::InUse;
    // The figures the rule judged it by: for a shot left out by the rule those of the pass that
    // left it out, for a shot in use those of the last pass (none when the run ended with two
    // shots in use). Distance from the line of the others, and its limit.
    bool judged = false;
    double othersDistanceArcmin = 0.0;
    double limitArcmin = 0.0;
};

struct RunFit {
    RunStatus status = RunStatus::NoShots;
    std::size_t count = 0;  // the shots given
    // The mean time of the shots used and the line there; NaN unless Fitted.
    double meanTimeS = 0.0;
    double fittedAltitudeArcmin = 0.0;
    double sigmaArcmin = 0.0;            // σ of the shots used about the line; 0 for one shot
    double expectedScatterArcmin = 0.0;  // σ / √used: the uncertainty of the fitted altitude
    int used = 0;
    std::array<ShotJudgement, kMaxRunShots> shots{};  // entries from count on keep their defaults
    bool twoDisagree = false;                         // exactly two shots in use and they disagree
};

// The run's line and the verdict on each shot. Never throws. Any status but Fitted comes with
// used 0 and meanTimeS and fittedAltitudeArcmin NaN; the shots' entries keep their defaults,
// except for AllLeftOutByHand, where each shot given shows leftOut and LeftOutByHand.
RunFit fitRun(std::span<const Shot> shots, double slopeArcminPerS) noexcept;

}  // namespace skyreckon::model
