// "Best three" and "best four": the bodies to shoot at twilight so that their lines of position
// cross well. Lines cut best when the bodies stand evenly round the horizon, three bodies 120°
// apart or four 90° apart; a constant error in every altitude (of the dip or the index) then
// leaves the fix where it was and only widens the cocked hat round it. Plain C++ (no Qt);
// allocates nothing.
//
// Which bodies are considered: those in the good band, altitude from kGoodBandLowDeg to
// kGoodBandHighDeg inclusive. Lower, refraction is large and uncertain; higher, the sextant is
// hard to swing and the azimuth changes fast. Bodies with a NaN or infinite figure are skipped.
// If more than kMaxSetCandidates bodies are in the band, the brightest of them are searched.
//
// The score of a set of n bodies (n = 3 or 4, ideal spread I = 360°/n): sort the set by true
// azimuth, take the n gaps between neighbours going round through east (gap i from body i to body
// i + 1, the last from the last body on through north back to the first), and add up the squares
// of each gap's difference from I:
//
//     score = Σ (gap_i − I)²   in degrees²; 0 for a perfect spread.
//
// For example three bodies at 008°, 131° and 247° have gaps 123°, 116° and 121° and score
// 3² + 4² + 1² = 26 deg².
//
// A set qualifies only if every one of its gaps lies from I/2 to 3I/2 inclusive: for three bodies
// from 60° to 180°, for four from 45° to 135°. Outside that two bodies nearly share a bearing, or
// stand nearly opposite, so that their lines cross at a shallow angle, or the set crowds into one
// side of the sky, where a constant altitude error moves the fix.
//
// The chosen set is the qualifying set of lowest score, except that every qualifying set whose
// score is within kScoreTieDeg2 of that lowest score counts as equally well spread, and among those
// the one with the smallest sum of magnitudes (the brightest set, the easiest to find in the
// twilight) is chosen; at an equal sum of magnitudes the lower score wins, and after that the set
// met first going round from north (its bodies compared one by one in azimuth order).
//
// There is no good set when fewer than n bodies are in the band or when no set of n of them
// qualifies; the caller then says so.
#pragma once

#include "model/sky_candidate.h"

#include <array>
#include <optional>
#include <span>

namespace skyreckon::model {

// The good band of altitude, degrees, both ends included.
inline constexpr double kGoodBandLowDeg = 15.0;
inline constexpr double kGoodBandHighDeg = 70.0;

// The most bodies of the band searched: more than the 57 navigational stars, the four planets, the
// Sun and the Moon together. A fuller band is cut to its brightest. C(64, 4) = 635 376 sets at
// most.
inline constexpr int kMaxSetCandidates = 64;

// Scores closer than this (degrees²) are the same spread to the navigator. It is less than moving
// one body of a perfect spread by a degree adds (2 deg²: one gap a degree wider, its neighbour a
// degree narrower), and the azimuths themselves move by a degree or more in the quarter of an hour
// of twilight the sights take. Brightness decides between such sets.
inline constexpr double kScoreTieDeg2 = 1.0;

// The chosen bodies in order of true azimuth from the smallest.
struct BestSet {
    int count = 0;                   // n, 3 or 4
    std::array<int, 4> index{};      // positions in the list given; −1 past count
    std::array<double, 4> gapDeg{};  // gap i from body i to body i + 1, the last through north
    double score = 0.0;              // Σ (gap − 360°/n)², degrees²
    double magnitudeSum = 0.0;       // the set's magnitudes added
};

// The best set of n (3 or 4) bodies of the sky to shoot, or nothing when there is no good set
// (or n is not 3 or 4).
std::optional<BestSet> bestSightSet(std::span<const SkyCandidate> sky, int n) noexcept;

}  // namespace skyreckon::model
