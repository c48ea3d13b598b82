/*
 * Builds one snapshot of the sky by placing each body through the shared AddedSights and pairing
 * that place with a magnitude. Stars take theirs from the catalogue, planets and the Moon get one
 * computed from the geometry of Sun, Earth and body, and the Sun has a constant. The Sun's
 * ephemeris place is fetched before the planets because their phase angles, and later the Moon's
 * lit fraction, depend on it.
 */
#include "model/sky_survey.h"
#include "units/angle_units.h"

#include "model/added_sight.h"
#include "model/body_reduction.h"

#include <algorithm>
#include <cmath>

namespace skyreckon::model {

namespace {

using units::kDegPerRad;
using units::kRadPerDeg;

constexpr double kSunMagnitude = -26.7;
constexpr double kFullMoonMagnitude = -12.7;

struct Vec3 {
    double x, y, z;
};

// The body's direction and distance as a vector in the frame of the hour angles.
Vec3 vectorOf(double ghaDeg, double decDeg, double distance) {
    // GHA grows westward, so this frame is mirrored against the usual east-positive one. That is
    // harmless while only lengths of differences are taken from it.
    const double h = ghaDeg * kRadPerDeg, d = decDeg * kRadPerDeg;
    return {distance * std::cos(d) * std::cos(h), distance * std::cos(d) * std::sin(h),
            distance * std::sin(d)};
}

double lengthOf(const Vec3& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

// Both distances must be positive for the logarithm. Jupiter at 5.2 from the Sun and 4.2 from the
// Earth with phase angle 0 gives 5 log10(21.84) = 6.70, so about -2.70.
double planetMagnitude(AddedBody planet, double sunDistance, double earthDistance,
                       double phaseAngleDeg) {
    const double i = phaseAngleDeg;
    const double distances = 5.0 * std::log10(sunDistance * earthDistance);
    switch (planet) {
        case AddedBody::Venus:
            return -4.40 + distances + 0.0009 * i + 0.000239 * i * i - 0.00000065 * i * i * i;
        case AddedBody::Mars:
            return -1.52 + distances + 0.016 * i;
        case AddedBody::Jupiter:
            return -9.40 + distances + 0.005 * i;
        // Saturn, but also whatever else is passed in: there is no error for a body that is not a
        // planet.
        default:
            return -8.88 + distances + 0.044 * i;
    }
}

QString azimuthText(double deg) {
    // The remainder comes after rounding, so 359.6 becomes 360 and then 000° rather than 360°.
    const int whole = int(std::lround(deg)) % 360;
    return QStringLiteral("%1°").arg(whole, 3, 10, QLatin1Char('0'));
}

// Constructor and destructor are defined here because the header only forward-declares
// AddedSights, and unique_ptr needs the complete type to delete it.
SkySurvey::SkySurvey() : m_sights(std::make_unique<AddedSights>()) {}
SkySurvey::~SkySurvey() = default;

SkySnapshot SkySurvey::at(const binding::CoreBinding& core, std::int64_t t, double latDeg,
                          double lonDeg) {
    SkySnapshot sky;
    // Six more than the stars: four planets, the Moon and the Sun.
    sky.bodies.reserve(ephemeris::kStarCount + 6);
    auto add = [&](AddedBody body, SkyBodyKind kind, double magnitude) {
        const SkyPlace p = m_sights->place(core, body, t, latDeg, lonDeg);
        sky.bodies.append({addedBodyShortName(body), kind, p.altDeg, p.azDeg, magnitude, body});
    };
    const auto& stars = ephemeris::catalogueStars();
    // The loop index serves both starBody and the magnitude table, so the two must keep the same
    // star order.
    for (int s = 0; s < ephemeris::kStarCount; ++s)
        add(*starBody(s), SkyBodyKind::Star, stars[size_t(s)].magnitude);

    ephemeris::Ephemeris& eph = m_sights->ephemeris();
    const ephemeris::Instant instant = instantOf(t);
    // Used for the phase geometry only; the Sun's plotted place comes from add below.
    const ephemeris::BodyPlace sun = eph.body(ephemeris::Body::Sun, instant);
    const Vec3 sunVector = vectorOf(sun.gha, sun.declination, sun.distance);
    for (const AddedBody planet :
         {AddedBody::Venus, AddedBody::Mars, AddedBody::Jupiter, AddedBody::Saturn}) {
        const ephemeris::BodyPlace p = eph.body(ephemerisBody(planet), instant);
        const Vec3 v = vectorOf(p.gha, p.declination, p.distance);
        const double r = lengthOf({v.x - sunVector.x, v.y - sunVector.y, v.z - sunVector.z});
        // The phase angle: at the planet, between the Sun and the Earth.
        const double cosPhase = (r * r + p.distance * p.distance - sun.distance * sun.distance) /
                                (2.0 * r * p.distance);
        // Rounding can push the cosine just past 1 when the three bodies are nearly in line, and
        // acos would then return NaN.
        const double phase = std::acos(std::clamp(cosPhase, -1.0, 1.0)) * kDegPerRad;
        add(planet, SkyBodyKind::Planet, planetMagnitude(planet, r, p.distance, phase));
    }

    const ephemeris::BodyPlace moon = eph.body(ephemeris::Body::Moon, instant);
    sky.moonIlluminated = illuminatedFraction(sun.gha, sun.declination, sun.distance, moon.gha,
                                              moon.declination, moon.distance);
    // East of the Sun (a smaller GHA, by less than half a turn) the Moon is waxing.
    sky.moonWaxing = std::remainder(sun.gha - moon.gha, 360.0) > 0.0;
    // The phase angle from the illuminated fraction k = (1 + cos i) / 2, and the magnitude's
    // usual fit to it.
    const double moonPhase =
        std::acos(std::clamp(2.0 * sky.moonIlluminated - 1.0, -1.0, 1.0)) * kDegPerRad;
    // At full the phase angle is 0 and the result -12.7; at 90° it is -12.7 + 2.34 + 0.26, about
    // -10.1.
    add(AddedBody::MoonLowerLimb, SkyBodyKind::Moon,
        kFullMoonMagnitude + 0.026 * moonPhase + 4e-9 * std::pow(moonPhase, 4));
    add(AddedBody::SunLowerLimb, SkyBodyKind::Sun, kSunMagnitude);
    return sky;
}

}  // namespace skyreckon::model
