#include "model/compass_check.h"
#include "model/body_reduction.h"
#include "units/angle_units.h"

#include <cmath>
#include <limits>

namespace skyreckon::model {

namespace {

using units::kArcminPerDeg;
using units::kDegPerRad;
using units::kRadPerDeg;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool withinRightAngle(double deg) {
    return std::fabs(deg) <= 90.0;  // false for NaN
}

// The azimuth angle Z from north (0° .. 180°, east or west) of a body at true altitude altDeg:
// cos Z = (sin δ − sin φ sin h) / (cos φ cos h). Absent when the body never stands at that
// altitude, and at the pole or the zenith, where the triangle gives no direction.
std::optional<double> azimuthAngle(double latDeg, double decDeg, double altDeg) {
    if (!withinRightAngle(latDeg) || !withinRightAngle(decDeg) || !withinRightAngle(altDeg))
        return std::nullopt;
    const double lat = latDeg * kRadPerDeg;
    const double alt = altDeg * kRadPerDeg;
    const double across = std::cos(lat) * std::cos(alt);
    if (!(across > 1e-12)) return std::nullopt;
    const double cosZ = (std::sin(decDeg * kRadPerDeg) - std::sin(lat) * std::sin(alt)) / across;
    if (!(std::fabs(cosZ) <= 1.0)) return std::nullopt;
    return std::acos(cosZ) * kDegPerRad;
}

// A rising body bears Z east of north, a setting one Z west of it.
double trueAzimuth(double zDeg, bool rising) {
    const double zn = rising ? zDeg : 360.0 - zDeg;
    return zn >= 360.0 ? zn - 360.0 : zn;
}

}  // namespace

bool validBearing(double bearingDeg) noexcept {
    return bearingDeg >= 0.0 && bearingDeg < 360.0;  // false for NaN and the infinities
}

double foldSigned(double angleDeg) noexcept {
    double a = std::fmod(angleDeg, 360.0);
    if (a <= -180.0) a += 360.0;
    if (a > 180.0) a -= 360.0;
    return a;
}

double compassError(double trueAzimuthDeg, double compassBearingDeg) noexcept {
    return foldSigned(trueAzimuthDeg - compassBearingDeg);
}

double deviation(double compassErrorDeg, double variationDeg) noexcept {
    return foldSigned(compassErrorDeg - variationDeg);
}

bool amplitudeSafe(double latDeg) noexcept {
    return std::fabs(latDeg) <= kAmplitudeSafeLatitudeDeg;  // false for NaN
}

std::optional<Amplitude> amplitudeAt(double latDeg, double decDeg, bool rising) noexcept {
    if (!amplitudeSafe(latDeg) || !withinRightAngle(decDeg)) return std::nullopt;
    const double sinA = std::sin(decDeg * kRadPerDeg) / std::cos(latDeg * kRadPerDeg);
    if (!(std::fabs(sinA) <= 1.0)) return std::nullopt;
    Amplitude amplitude;
    amplitude.amplitudeDeg = std::asin(std::fabs(sinA)) * kDegPerRad;
    amplitude.north = decDeg >= 0.0;
    // Measured from east at rising, from west at setting, toward the declination's side.
    const double z =
        amplitude.north ? 90.0 - amplitude.amplitudeDeg : 90.0 + amplitude.amplitudeDeg;
    amplitude.azimuthDeg = trueAzimuth(z, rising);
    return amplitude;
}

std::optional<double> azimuthAtAltitude(double latDeg, double decDeg, double altDeg,
                                        bool rising) noexcept {
    const std::optional<double> z = azimuthAngle(latDeg, decDeg, altDeg);
    if (!z) return std::nullopt;
    return trueAzimuth(*z, rising);
}

double sunCentreOnVisibleHorizonDeg(double eyeHeightM) noexcept {
    if (!(eyeHeightM >= 0.0) || std::isinf(eyeHeightM)) return kNaN;
    const double dipArcmin = kDipArcminPerSqrtMetre * std::sqrt(eyeHeightM);
    return (-(kHorizonRefractionArcmin + dipArcmin) + kSunParallaxArcmin) / kArcminPerDeg;
}

std::optional<Amplitude> visibleAmplitude(double latDeg, double decDeg, double eyeHeightM,
                                          bool rising) noexcept {
    if (!amplitudeSafe(latDeg)) return std::nullopt;
    const double altDeg = sunCentreOnVisibleHorizonDeg(eyeHeightM);
    const std::optional<double> z = azimuthAngle(latDeg, decDeg, altDeg);
    if (!z) return std::nullopt;
    // Z from north is 90° − A for a northern amplitude, rising or setting.
    Amplitude amplitude;
    amplitude.amplitudeDeg = std::fabs(90.0 - *z);
    amplitude.north = *z <= 90.0;
    amplitude.azimuthDeg = trueAzimuth(*z, rising);
    return amplitude;
}

}  // namespace skyreckon::model
