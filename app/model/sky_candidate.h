// One body in the sky at an instant, as the navigator would find it from the deck: its altitude,
// its true azimuth and how bright it is. The planning screens (the best sights to take, which body
// was just shot) work from a list of these for every body above the horizon. Plain C++ (no Qt).
#pragma once

#include <cmath>

namespace skyreckon::model {

struct SkyCandidate {
    double altDeg = 0.0;     // altitude above the horizon, degrees
    double azDeg = 0.0;      // true azimuth, degrees from north through east, [0, 360)
    double magnitude = 0.0;  // visual magnitude: the smaller, the brighter (the Sun about −27)
};

// A direction in degrees brought into [0, 360): 360 is north again, −10 is 350. NaN and infinities
// give NaN.
inline double normalizedAzimuthDeg(double deg) noexcept {
    double r = std::fmod(deg, 360.0);
    if (r < 0.0) r += 360.0;
    // A tiny negative remainder plus 360 rounds to 360 itself, which is north.
    return r >= 360.0 ? 0.0 : r;
}

}  // namespace skyreckon::model
