#include "model/body_identification.h"
#include "units/angle_units.h"

#include <cmath>
#include <cstddef>

namespace skyreckon::model {

using units::kDegPerRad;
using units::kRadPerDeg;

double trueBearing(double compassDeg, double variationDeg, double deviationDeg) noexcept {
    // Compass + deviation is the magnetic bearing; + variation is the true one.
    return normalizedAzimuthDeg(compassDeg + deviationDeg + variationDeg);
}

double skyDistanceDeg(double alt1Deg, double az1Deg, double alt2Deg, double az2Deg) noexcept {
    const double h1 = alt1Deg * kRadPerDeg;
    const double h2 = alt2Deg * kRadPerDeg;
    // The azimuths' difference brought near zero first, so 359° and 1° are 2° apart exactly.
    const double dz = std::remainder(az2Deg - az1Deg, 360.0) * kRadPerDeg;
    const double sin1 = std::sin(h1), cos1 = std::cos(h1);
    const double sin2 = std::sin(h2), cos2 = std::cos(h2);
    const double sinDz = std::sin(dz), cosDz = std::cos(dz);
    // The cross product's length (from its two components in a frame turned to the first
    // direction) and the dot product of the two unit directions.
    const double across = cos2 * sinDz;
    const double along = cos1 * sin2 - sin1 * cos2 * cosDz;
    const double dot = sin1 * sin2 + cos1 * cos2 * cosDz;
    return std::atan2(std::hypot(across, along), dot) * kDegPerRad;
}

int identifyBodies(std::span<const SkyCandidate> sky, double altDeg, double azDeg,
                   std::span<Candidate> out, double withinDeg) noexcept {
    const std::size_t room = out.size();
    std::size_t found = 0;
    for (std::size_t i = 0; i < sky.size(); ++i) {
        const double d = skyDistanceDeg(altDeg, azDeg, sky[i].altDeg, sky[i].azDeg);
        if (!(d <= withinDeg)) continue;  // also a NaN place
        // Insertion into the nearest kept so far, after any at the same distance.
        std::size_t at = found;
        while (at > 0 && out[at - 1].distanceDeg > d) --at;
        if (at >= room) continue;
        const std::size_t last = found < room ? found : room - 1;
        for (std::size_t k = last; k > at; --k) out[k] = out[k - 1];
        out[at] = {static_cast<int>(i), d};
        if (found < room) ++found;
    }
    return static_cast<int>(found);
}

}  // namespace skyreckon::model
