// The compass check: the compass error from a body's true azimuth and its bearing by compass, the
// deviation from the error and the variation, and the true azimuth of a body at its rising or
// setting (its amplitude), which needs no precise time. Plain C++ (no Qt); allocates nothing.
//
// Units: degrees throughout; latitude and declination north positive; errors, variation and
// deviation east positive.
//
// Compass error: True = Compass + error. The error is east when the true bearing is the larger
// (the compass reads low, "compass least, error east"), west when it is the smaller, and is
// folded into (−180°, 180°] so that bearings either side of north compare the short way round:
// true 002°, compass 358° is 4° E. Of the error, the variation is the Earth's and the deviation
// the ship's own: deviation = error − variation, folded the same way (error 2° E, variation 5° W:
// deviation 7° E).
//
// Amplitude: the arc of the horizon from the east point to a rising body, or from the west point
// to a setting one. With the body's centre on the celestial horizon (true altitude 0) the
// triangle gives
//
//     sin A = sin δ / cos φ,
//
// named N or S like the declination: a northern body rises north of east and sets north of west.
// True azimuth: rising Zn = 090° − A (north) or 090° + A (south); setting Zn = 270° + A (north)
// or 270° − A (south).
//
// Not offered (amplitudeAt is absent):
//  - above kAmplitudeSafeLatitudeDeg of latitude, north or south: there the body rises at a
//    shallow slant, and an error in its altitude at the horizon (refraction there is uncertain by
//    several minutes, more in cold air over warm sea) moves its bearing by tan φ / sin Z times as
//    much: nearly three times at 70°, more where it rises far from east, growing without bound
//    toward the pole. amplitudeSafe(latitude) tells this case apart, so that the card says "not
//    safe above 70°" rather than "does not rise";
//  - a body that does not cross the horizon that day (|sin δ / cos φ| > 1): always above it
//    (declination of the latitude's name) or always below.
//
// The visible horizon: the navigator takes the bearing when the Sun's centre is on the visible
// horizon. Its true altitude then is
//
//     h = −(refraction at the horizon 34′ + dip) + the Sun's parallax 0.15′,
//     dip = 1.76′ √(height of eye in metres),
//
// about −0.6° less the dip, and the azimuth there is the exact one of the triangle at altitude h,
//
//     cos Z = (sin δ − sin φ sin h) / (cos φ cos h),   Z measured from north,
//
// Zn = Z at rising, 360° − Z at setting. Below the celestial horizon a rising body stands nearer
// the elevated pole: in 40° N the equinoctial Sun bears 089.5° with its centre on the visible
// horizon, not 090°.
#pragma once

#include <optional>

namespace skyreckon::model {

// Above this latitude, north or south, the amplitude is not offered.
inline constexpr double kAmplitudeSafeLatitudeDeg = 70.0;
// Refraction of a body on the horizon, minutes of arc (the almanac's mean figure).
inline constexpr double kHorizonRefractionArcmin = 34.0;
// Dip of the sea horizon, minutes of arc per √(metre) of height of eye.
inline constexpr double kDipArcminPerSqrtMetre = 1.76;

// True for a finite bearing in [0°, 360°); the caller refuses any other before it is used.
bool validBearing(double bearingDeg) noexcept;

// An angle folded into (−180°, 180°].
double foldSigned(double angleDeg) noexcept;

// The compass error, east positive: trueAzimuth − compassBearing folded into (−180°, 180°].
double compassError(double trueAzimuthDeg, double compassBearingDeg) noexcept;

// The deviation, east positive: compassError − variation folded into (−180°, 180°].
double deviation(double compassErrorDeg, double variationDeg) noexcept;

struct Amplitude {
    double amplitudeDeg = 0.0;  // from the east point (rising) or the west point (setting), >= 0
    bool north = true;          // named like the declination (declination 0: north, A = 0)
    double azimuthDeg = 0.0;    // true azimuth, [0°, 360°)
};

// False above kAmplitudeSafeLatitudeDeg (either hemisphere) and for a latitude that is not a
// number: the amplitude is then not offered.
bool amplitudeSafe(double latDeg) noexcept;

// The body's amplitude and true azimuth with its centre on the celestial horizon. Absent when
// !amplitudeSafe(latDeg), when the body does not rise or set that day, or for a declination that
// is not a number.
std::optional<Amplitude> amplitudeAt(double latDeg, double decDeg, bool rising) noexcept;

// The true azimuth, [0°, 360°), of a body of declination decDeg at true altitude altDeg from
// latitude latDeg, east of the meridian when rising and west of it when setting. Absent when the
// body never reaches that altitude, at the poles (no azimuth), or for figures that are not
// numbers. No latitude limit: this is the triangle, not the navigator's method.
std::optional<double> azimuthAtAltitude(double latDeg, double decDeg, double altDeg,
                                        bool rising) noexcept;

// The true altitude of the Sun's centre on the visible horizon from a height of eye (metres):
// −(kHorizonRefractionArcmin + dip) + kSunParallaxArcmin, degrees. NaN for a negative height
// or one that is not a number.
double sunCentreOnVisibleHorizonDeg(double eyeHeightM) noexcept;

// The Sun's amplitude and true azimuth with its centre on the visible horizon: the true bearing to
// set against the compass bearing taken at the visible sunrise or sunset. The amplitude is
// measured from the east or west point to that azimuth, named N or S by the side it falls.
// Absent when !amplitudeSafe(latDeg), when the Sun's centre does not reach the visible horizon
// that day (it can reach it and not the celestial horizon: a Sun that culminates a few minutes
// below the celestial horizon shows on the visible one near noon), and for a height of eye refused
// by sunCentreOnVisibleHorizonDeg.
std::optional<Amplitude> visibleAmplitude(double latDeg, double decDeg, double eyeHeightM,
                                          bool rising) noexcept;

}  // namespace skyreckon::model
