#include "model/body_reduction.h"
#include "units/angle_units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace skyreckon::model {

namespace {

using units::kArcminPerDeg;
using units::kRadPerDeg;

double sinDeg(double x) {
    return std::sin(x * kRadPerDeg);
}
double cosDeg(double x) {
    return std::cos(x * kRadPerDeg);
}

double limbSign(Limb limb) {
    switch (limb) {
        case Limb::Lower:
            return 1.0;
        case Limb::Upper:
            return -1.0;
        case Limb::Centre:
            break;
    }
    return 0.0;
}

}  // namespace

double augmentedSemiDiameter(double sdDeg, double hpDeg, double haDeg) {
    return sdDeg / (1.0 - sinDeg(hpDeg) * sinDeg(haDeg));
}

namespace {
// The Earth's radius at the observer's latitude, in equatorial radii, is 1 − f sin² φ to first
// order: a body's horizontal parallax is that much smaller away from the equator.
double parallaxAtLatitude(double hpDeg, double latDeg) {
    const double s = sinDeg(latDeg);
    return hpDeg * (1.0 - kEarthFlattening * s * s);
}
}  // namespace

double moonParallaxInAltitude(double hpDeg, double latDeg, double haDeg, double azDeg) {
    const double hpHere = parallaxAtLatitude(hpDeg, latDeg);
    const double parallax = std::asin(sinDeg(hpHere) * cosDeg(haDeg)) / kRadPerDeg;
    // The observer's radius leans from the plumb line toward the equator by f sin 2φ: seen from
    // the Earth's centre the Moon lies that much, times its parallax, further toward the
    // equator: lower when it bears toward the equator, higher when it bears toward the pole.
    const double tilt = kEarthFlattening * sinDeg(2.0 * latDeg);
    return parallax + hpDeg * tilt * cosDeg(azDeg) * sinDeg(haDeg);
}

AltitudeCorrections correctAltitude(double hsDeg, double indexCorrArcmin, double dipArcmin,
                                    double refractionArcmin, Limb limb, DiscFigures figures,
                                    bool moon, double latitudeDeg, double azimuthDeg) {
    AltitudeCorrections c;
    c.dipArcmin = dipArcmin;
    c.refractionArcmin = refractionArcmin;
    // The limb's apparent altitude: the sextant's, after the index correction, the dip and the
    // refraction (the core's, evaluated as for any sight of this altitude).
    const double limbApparent =
        hsDeg + (indexCorrArcmin - dipArcmin - refractionArcmin) / kArcminPerDeg;
    const double sign = limbSign(limb);
    double semiDiameter = figures.semiDiameterDeg;
    double hp = figures.horizontalParallaxDeg;
    if (moon) {
        // The augmentation goes with the observer's own distance from the Earth's centre.
        hp = parallaxAtLatitude(hp, latitudeDeg);
        // The augmentation needs the altitude of the centre; the limb's, moved by the plain
        // semi-diameter, is within 16′ of it, which changes the augmentation by under 0.01′.
        semiDiameter =
            augmentedSemiDiameter(figures.semiDiameterDeg, hp, limbApparent + sign * semiDiameter);
    }
    c.semiDiameterArcmin = sign * semiDiameter * kArcminPerDeg;
    const double centreApparent = limbApparent + c.semiDiameterArcmin / kArcminPerDeg;
    if (moon) {
        c.parallaxArcmin = moonParallaxInAltitude(figures.horizontalParallaxDeg, latitudeDeg,
                                                  centreApparent, azimuthDeg) *
                           kArcminPerDeg;
    } else {
        c.parallaxArcmin = hp * cosDeg(centreApparent) * kArcminPerDeg;
    }
    c.hoDeg = centreApparent + c.parallaxArcmin / kArcminPerDeg;
    return c;
}

double sunUpperLimbCorrection(double lowerLimbCorrectionArcmin, double hsDeg,
                              double indexCorrArcmin) {
    const double parallax = kSunParallaxArcmin * cosDeg(hsDeg + indexCorrArcmin / kArcminPerDeg);
    const double semiDiameter = lowerLimbCorrectionArcmin - parallax;
    return parallax - semiDiameter;
}

Horizontal horizontalPlace(double ghaDeg, double decDeg, double latDeg, double lonDeg) {
    const double t = (ghaDeg + lonDeg) * kRadPerDeg;
    const double lat = latDeg * kRadPerDeg;
    const double dec = decDeg * kRadPerDeg;
    const double sinAlt =
        std::sin(lat) * std::sin(dec) + std::cos(lat) * std::cos(dec) * std::cos(t);
    Horizontal h;
    h.altDeg = std::asin(std::clamp(sinAlt, -1.0, 1.0)) / kRadPerDeg;
    // Azimuth from north through east: the body's direction projected on the horizon.
    const double east = -std::cos(dec) * std::sin(t);
    const double north =
        std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(t);
    double az = std::atan2(east, north) / kRadPerDeg;
    if (az < 0.0) az += 360.0;
    if (az >= 360.0) az -= 360.0;
    h.azDeg = az;
    return h;
}

double localHourAngle(double ghaDeg, double lonDeg) {
    double t = std::fmod(ghaDeg + lonDeg, 360.0);
    if (t <= -180.0) t += 360.0;
    if (t > 180.0) t -= 360.0;
    return t;
}

double runTowardBody(double courseDeg, double speedKn, double hours, double znDeg) {
    return std::cos((courseDeg - znDeg) * kRadPerDeg) * hours * speedKn;
}

std::optional<double> latitudeFromAltitude(double hoDeg, double decDeg, double lhaDeg,
                                           double nearLatDeg) {
    // sin Ho = A sin φ + B cos φ = R sin(φ + θ), with A = sin δ, B = cos δ cos t,
    // R = √(A² + B²) and θ = atan2(B, A): φ = asin(sin Ho / R) − θ or π − asin(sin Ho / R) − θ.
    const double a = sinDeg(decDeg);
    const double b = cosDeg(decDeg) * cosDeg(lhaDeg);
    const double r = std::hypot(a, b);
    if (!(r > 0.0)) return std::nullopt;
    const double s = sinDeg(hoDeg) / r;
    if (!(std::fabs(s) <= 1.0)) return std::nullopt;
    const double theta = std::atan2(b, a);
    const double base = std::asin(s);
    std::optional<double> best;
    for (const double phi : {base - theta, std::numbers::pi - base - theta}) {
        // Into (−π, π], then only the latitudes: |φ| ≤ 90°.
        const double folded = std::remainder(phi, 2.0 * std::numbers::pi) / kRadPerDeg;
        if (std::fabs(folded) > 90.0 + 1e-9) continue;
        const double latitude = std::clamp(folded, -90.0, 90.0);
        if (!best || std::fabs(latitude - nearLatDeg) < std::fabs(*best - nearLatDeg))
            best = latitude;
    }
    return best;
}

double illuminatedFraction(double sunGhaDeg, double sunDecDeg, double sunDistance,
                           double moonGhaDeg, double moonDecDeg, double moonDistance) {
    const double cosElongation =
        sinDeg(sunDecDeg) * sinDeg(moonDecDeg) +
        cosDeg(sunDecDeg) * cosDeg(moonDecDeg) * cosDeg(sunGhaDeg - moonGhaDeg);
    const double elongation = std::acos(std::clamp(cosElongation, -1.0, 1.0));
    // The phase angle at the Moon, between the directions to the Sun and to the Earth.
    const double phase = std::atan2(sunDistance * std::sin(elongation),
                                    moonDistance - sunDistance * std::cos(elongation));
    return (1.0 + std::cos(phase)) / 2.0;
}

}  // namespace skyreckon::model
