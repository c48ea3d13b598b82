// "What did I just shoot?": the navigator took a sight of a body without naming it and gives its
// rough altitude and the bearing it stood on; the bodies of the sky near that place are listed,
// nearest first, with how far each lies from it. Also the bearing taken by the steering or hand
// bearing compass brought to a true bearing. Plain C++ (no Qt); allocates nothing.
//
// Distances are angles on the sky between two directions given by altitude and true azimuth,
// measured along the great circle through both, in degrees (0 to 180). Near the zenith the
// azimuth counts for little: two bodies at altitude 89° on opposite bearings are 2° apart.
#pragma once

#include "model/sky_candidate.h"

#include <span>

namespace skyreckon::model {

// How far from the place given a body may lie and still be listed, degrees: a rough altitude from
// the sextant before its corrections and a bearing taken by eye over the compass are good to a few
// degrees.
inline constexpr double kIdentifyWithinDeg = 5.0;

// One body near the place given.
struct Candidate {
    int index = -1;            // its position in the sky's list
    double distanceDeg = 0.0;  // its angle from the place given, degrees
};

// The true bearing of a compass bearing, in [0, 360): True = Compass + deviation + variation, each
// correction east positive, west negative (compass 100°, deviation 2° E, variation 5° W give
// 97° T).
double trueBearing(double compassDeg, double variationDeg, double deviationDeg) noexcept;

// The angle on the sky between (alt1, az1) and (alt2, az2), degrees in [0, 180]. Taken as the
// atan2 of the cross and dot products of the two directions, so that it keeps its digits for
// bodies a hair apart and for bodies nearly opposite. NaN when any figure is not finite.
double skyDistanceDeg(double alt1Deg, double az1Deg, double alt2Deg, double az2Deg) noexcept;

// Fills out with the bodies of the sky within withinDeg (inclusive) of the place (altDeg, azDeg),
// nearest first, equal distances in list order, and returns how many. When more bodies are that
// near than out holds, out holds the nearest. Bodies with a NaN or infinite place are skipped.
int identifyBodies(std::span<const SkyCandidate> sky, double altDeg, double azDeg,
                   std::span<Candidate> out, double withinDeg = kIdentifyWithinDeg) noexcept;

}  // namespace skyreckon::model
