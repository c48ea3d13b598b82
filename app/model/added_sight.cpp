#include "model/added_sight.h"
#include "units/angle_units.h"

#include "ephemeris/star_catalogue.h"
#include "model/body_reduction.h"
#include "model/utc_calendar.h"

#include <cmath>

namespace skyreckon::model {

using namespace skyreckon::binding;

namespace {

constexpr double kSecondsPerHour = 3600.0;
using units::kArcminPerDeg;

}  // namespace

ephemeris::Body ephemerisBody(AddedBody body) {
    switch (body) {
        case AddedBody::MoonLowerLimb:
        case AddedBody::MoonUpperLimb:
            return ephemeris::Body::Moon;
        case AddedBody::Venus:
            return ephemeris::Body::Venus;
        case AddedBody::Mars:
            return ephemeris::Body::Mars;
        case AddedBody::Jupiter:
            return ephemeris::Body::Jupiter;
        case AddedBody::Saturn:
            return ephemeris::Body::Saturn;
        default:  // the Sun goes through the core, the stars through the catalogue
            break;
    }
    return ephemeris::Body::Sun;
}

namespace {

// The parallax and semi-diameter a sight of the body is corrected for: the Moon and the Sun both,
// Venus and Mars their parallax (up to 0.5′ and 0.4′), Jupiter, Saturn and the stars neither.
DiscFigures discFigures(AddedBody body, const ephemeris::BodyPlace& place) {
    switch (body) {
        case AddedBody::MoonLowerLimb:
        case AddedBody::MoonUpperLimb:
        case AddedBody::SunLowerLimb:
        case AddedBody::SunUpperLimb:
            return {place.horizontalParallax, place.semiDiameter};
        case AddedBody::Venus:
        case AddedBody::Mars:
            return {place.horizontalParallax, 0.0};
        default:
            return {};
    }
}

// The Moon's altitude as the sextant sees it is lower than the geocentric one by its parallax in
// altitude at that (apparent) altitude: found by steps from the geocentric one, each shrinking
// the error some fifty-fold (the parallax changes by sin HP · sin H, under 0.018, of a change in
// altitude), so three leave well under 0.001′.
double surfaceAltitude(double geocentricAltDeg, double hpDeg, double latDeg, double azDeg) {
    double alt = geocentricAltDeg;
    for (int i = 0; i < 3; ++i)
        alt = geocentricAltDeg - moonParallaxInAltitude(hpDeg, latDeg, alt, azDeg);
    return alt;
}

}  // namespace

Limb limbOf(AddedBody body) {
    switch (body) {
        case AddedBody::MoonLowerLimb:
        case AddedBody::SunLowerLimb:
            return Limb::Lower;
        case AddedBody::MoonUpperLimb:
        case AddedBody::SunUpperLimb:
            return Limb::Upper;
        default:
            return Limb::Centre;
    }
}

ephemeris::Instant instantOf(std::int64_t t) {
    const utc::CivilTime c = utc::civilFromUnix(t);
    if (c.year < ephemeris::kFirstYear || c.year > ephemeris::kLastYear)
        throw ephemeris::InstantError("outside the ephemeris's years");
    return ephemeris::Instant::fromUtc(static_cast<int>(c.year), c.month, c.day, c.hour, c.minute,
                                       c.second);
}

ephemeris::BodyPlace AddedSights::bodyPlace(AddedBody body, std::int64_t t) {
    const ephemeris::Instant instant = instantOf(t);
    if (const std::optional<int> index = catalogueIndexOf(body)) {
        const ephemeris::StarPlace star = m_ephemeris.star(*index, instant);
        ephemeris::BodyPlace place;
        place.gha = star.gha;
        place.declination = star.declination;
        return place;
    }
    return m_ephemeris.body(ephemerisBody(body), instant);
}

SkyPlace AddedSights::place(const CoreBinding& core, AddedBody body, std::int64_t t, double latDeg,
                            double lonDeg) {
    if (isSun(body) && almanacAt(t) == Almanac::Compact) {
        const BodyPosition sun = core.skyView(t, latDeg, lonDeg).sun();
        return {sun.gha(), sun.dec(), sun.alt(), sun.az()};
    }
    const ephemeris::BodyPlace p = bodyPlace(body, t);
    const Horizontal h = horizontalPlace(p.gha, p.declination, latDeg, lonDeg);
    const double alt =
        isMoon(body) ? surfaceAltitude(h.altDeg, p.horizontalParallax, latDeg, h.azDeg) : h.altDeg;
    return {p.gha, p.declination, alt, h.azDeg};
}

AddedReduction AddedSights::reduce(const CoreBinding& core, AddedBody body,
                                   const ObserverValues& observer, std::int64_t time, double hsDeg,
                                   std::int64_t referenceTime) {
    AddedReduction result;
    if (isSun(body) && almanacAt(time) == Almanac::Compact) {
        // The core reduces the Sun's lower limb; the upper limb differs by twice the
        // semi-diameter in the correction, and so in Ho, Ho advanced and the intercept.
        ReducedSight::Fields f =
            core.reduceSight(observer, SightInput(0, time, hsDeg), referenceTime).fields();
        if (body == AddedBody::SunUpperLimb) {
            const double upper =
                sunUpperLimbCorrection(f.sd_parallax_arcmin, hsDeg, observer.index_corr_arcmin());
            const double shift = upper - f.sd_parallax_arcmin;
            f.sd_parallax_arcmin = upper;
            f.ho_deg += shift / kArcminPerDeg;
            f.ho_adv_deg += shift / kArcminPerDeg;
            f.intercept_nm += shift;
        }
        f.body = addedBodyCode(body);
        result.sight = ReducedSight(f);
        // Latitude by noon sight: within 20 minutes of the meridian passage the sight is reduced
        // to the meridian exactly, by solving the altitude formula sin Ho = sin φ sin δ +
        // cos φ cos δ cos t for the latitude φ, with the Sun's declination δ at the sight and its
        // hour angle t from the DR longitude: the exact form of the ex-meridian tables' t² term,
        // and at t = 0 the meridian altitude rule φ = δ ± (90° − Ho).
        const BodyPosition sun = core.skyView(time, observer.lat(), observer.lon()).sun();
        const double lha = localHourAngle(sun.gha(), observer.lon());
        if (std::fabs(lha) <= kNoonHourAngleDeg)
            result.latitudeDeg = latitudeFromAltitude(f.ho_deg, sun.dec(), lha, observer.lat());
        return result;
    }

    // Dip and refraction as the core applies them to any sight of this sextant altitude: the
    // core's reduction of a star (the first of its catalogue) taken at the same moment.
    const ReducedSight star = core.reduceSight(observer, SightInput(1, time, hsDeg), time);
    const ephemeris::BodyPlace p = bodyPlace(body, time);
    const Horizontal h = horizontalPlace(p.gha, p.declination, observer.lat(), observer.lon());
    const AltitudeCorrections c = correctAltitude(
        hsDeg, observer.index_corr_arcmin(), star.dip_arcmin(), star.refraction_arcmin(),
        limbOf(body), discFigures(body, p), isMoon(body), observer.lat(), h.azDeg);
    const double hours = static_cast<double>(referenceTime - time) / kSecondsPerHour;
    const double run = runTowardBody(observer.course_deg(), observer.speed_kn(), hours, h.azDeg);

    ReducedSight::Fields f;
    f.body = addedBodyCode(body);
    f.time = time;
    f.hc_deg = h.altDeg;
    f.zn_deg = h.azDeg;
    f.dip_arcmin = c.dipArcmin;
    f.refraction_arcmin = c.refractionArcmin;
    f.sd_parallax_arcmin = c.semiDiameterArcmin + c.parallaxArcmin;
    f.ho_deg = c.hoDeg;
    f.run_arcmin = run;
    f.ho_adv_deg = c.hoDeg + run / kArcminPerDeg;
    f.intercept_nm = (f.ho_adv_deg - f.hc_deg) * kArcminPerDeg;
    result.sight = ReducedSight(f);
    // Latitude by Polaris: the latitude at which Polaris, at its hour angle from the DR
    // longitude, stands at the observed altitude (what the almanac's Polaris tables give as
    // Ho − 1° + a0 + a1 + a2, here without the tables' rounding).
    if (body == AddedBody::Polaris)
        result.latitudeDeg = latitudeFromAltitude(
            c.hoDeg, p.declination, localHourAngle(p.gha, observer.lon()), observer.lat());
    // Latitude by noon sight, as with the compact almanac above.
    if (isSun(body)) {
        const double lha = localHourAngle(p.gha, observer.lon());
        if (std::fabs(lha) <= kNoonHourAngleDeg)
            result.latitudeDeg = latitudeFromAltitude(c.hoDeg, p.declination, lha, observer.lat());
    }
    return result;
}

ReducedSight AddedSights::reduceCoreSight(const CoreBinding& core, const ObserverValues& observer,
                                          int body, std::int64_t time, double hsDeg,
                                          std::int64_t referenceTime) {
    if (almanacAt(time) == Almanac::Compact)
        return core.reduceSight(observer, SightInput(body, time, hsDeg), referenceTime);
    const std::optional<AddedBody> added =
        body == 0 ? std::optional<AddedBody>(AddedBody::SunLowerLimb) : starBody(body - 1);
    if (!added || body < 0 || body > ephemeris::kCoreStarCount)
        return core.reduceSight(observer, SightInput(body, time, hsDeg), referenceTime);
    ReducedSight::Fields f =
        reduce(core, *added, observer, time, hsDeg, referenceTime).sight.fields();
    f.body = body;
    return ReducedSight(f);
}

SkyResult AddedSights::sky(const CoreBinding& core, std::int64_t t, double latDeg, double lonDeg) {
    SkyResult compact = core.skyView(t, latDeg, lonDeg);
    if (almanacAt(t) == Almanac::Compact) return compact;
    const SkyPlace sun = place(core, AddedBody::SunLowerLimb, t, latDeg, lonDeg);
    QList<StarEntry> stars;
    stars.reserve(compact.stars().size());
    for (const StarEntry& star : compact.stars()) {
        const std::optional<AddedBody> body = starBody(star.number() - 1);
        if (!body || star.number() < 1 || star.number() > ephemeris::kCoreStarCount) {
            stars.append(star);
            continue;
        }
        const SkyPlace p = place(core, *body, t, latDeg, lonDeg);
        stars.append(StarEntry(star.number(), star.name(),
                               BodyPosition(p.ghaDeg, p.decDeg, p.altDeg, p.azDeg)));
    }
    return SkyResult(BodyPosition(sun.ghaDeg, sun.decDeg, sun.altDeg, sun.azDeg), std::move(stars));
}

MoonAndPlanets AddedSights::moonAndPlanets(std::int64_t t, double latDeg, double lonDeg) {
    const ephemeris::Instant instant = instantOf(t);
    MoonAndPlanets result;
    const ephemeris::BodyPlace sun = m_ephemeris.body(ephemeris::Body::Sun, instant);
    const ephemeris::BodyPlace moon = m_ephemeris.body(ephemeris::Body::Moon, instant);
    result.moonIlluminated = illuminatedFraction(sun.gha, sun.declination, sun.distance, moon.gha,
                                                 moon.declination, moon.distance);
    for (const ephemeris::Body body :
         {ephemeris::Body::Moon, ephemeris::Body::Venus, ephemeris::Body::Mars,
          ephemeris::Body::Jupiter, ephemeris::Body::Saturn}) {
        const ephemeris::BodyPlace p =
            body == ephemeris::Body::Moon ? moon : m_ephemeris.body(body, instant);
        const Horizontal h = horizontalPlace(p.gha, p.declination, latDeg, lonDeg);
        const double alt = body == ephemeris::Body::Moon
                               ? surfaceAltitude(h.altDeg, p.horizontalParallax, latDeg, h.azDeg)
                               : h.altDeg;
        result.bodies.append(
            {QString::fromLatin1(ephemeris::bodyName(body)), {p.gha, p.declination, alt, h.azDeg}});
    }
    return result;
}

}  // namespace skyreckon::model
