#include "model/dead_reckoning.h"

#include "units/angle_units.h"

#include <cmath>
#include <numbers>

namespace skyreckon::model {

using units::kArcminPerDeg;
using units::kRadPerDeg;

namespace {

// Below this difference of latitude (radians, some 6 mm) the ratio of the difference of latitude
// to that of the meridional parts loses its digits: the run counts as due east or west there.
constexpr double kEastWestRad = 1e-9;

// The meridional part of a latitude (radians), in radians of the equator.
double meridionalPart(double latRad) {
    return std::log(std::tan(std::numbers::pi / 4.0 + latRad / 2.0));
}

double wrapLongitude(double lonDeg) {
    double lon = std::fmod(lonDeg + 180.0, 360.0);
    if (lon < 0.0) lon += 360.0;
    return lon - 180.0;
}

}  // namespace

GeoPosition sailRhumb(GeoPosition from, double courseDeg, double distanceNm) {
    const double course = courseDeg * kRadPerDeg;
    const double lat = from.latDeg + distanceNm * std::cos(course) / kArcminPerDeg;
    if (std::fabs(lat) >= 90.0) return {std::copysign(90.0, lat), wrapLongitude(from.lonDeg)};
    // Leaving a pole every meridian is the course: the longitude stays as it was.
    if (std::fabs(from.latDeg) >= 90.0) return {lat, wrapLongitude(from.lonDeg)};
    const double phi1 = from.latDeg * kRadPerDeg;
    const double phi2 = lat * kRadPerDeg;
    const double dPhi = phi2 - phi1;
    const double q = std::fabs(dPhi) > kEastWestRad
                         ? dPhi / (meridionalPart(phi2) - meridionalPart(phi1))
                         : std::cos((phi1 + phi2) / 2.0);
    return {lat, wrapLongitude(from.lonDeg + distanceNm * std::sin(course) / kArcminPerDeg / q)};
}

GeoPosition runOn(GeoPosition from, double courseDeg, double speedKn, double hours) {
    return sailRhumb(from, courseDeg, speedKn * hours);
}

ChartOffset chartOffset(GeoPosition origin, GeoPosition to) {
    const double dLonDeg = std::remainder(to.lonDeg - origin.lonDeg, 360.0);
    return {(to.latDeg - origin.latDeg) * kArcminPerDeg,
            dLonDeg * kArcminPerDeg * std::cos(origin.latDeg * kRadPerDeg)};
}

double distanceNm(GeoPosition a, GeoPosition b) {
    const double meanLat = (a.latDeg + b.latDeg) / 2.0;
    const double north = (b.latDeg - a.latDeg) * kArcminPerDeg;
    const double east =
        std::remainder(b.lonDeg - a.lonDeg, 360.0) * kArcminPerDeg * std::cos(meanLat * kRadPerDeg);
    return std::hypot(north, east);
}

}  // namespace skyreckon::model
