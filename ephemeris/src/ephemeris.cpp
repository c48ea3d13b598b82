// Apparent places, each body as an almanac reduces it:
// - Sun and planets: the body's position at the time its light left it (light time iterated)
//   seen from the Earth's centre, then annual aberration from the Earth's barycentric velocity
//   (eraAb), then the bias-precession-nutation matrix to the true equator and equinox of date.
// - Moon: its geocentric position at the light-time-retarded instant, no annual aberration
//   (the Moon shares the Earth's orbital motion; the two effects cancel to well below 0.1″).
// - Stars: ERFA's ICRS-to-CIRS transformation (proper motion, parallax, light deflection by the
//   Sun, aberration) with the day's interpolated Earth and precession-nutation.
// GHA = GAST - RA, GAST from the Earth rotation angle at UT1 = UTC and the equation of the
// origins (eraGst06).
#include "ephemeris/ephemeris.h"

#include <erfa.h>
#include <erfam.h>
#include <cmath>

namespace skyreckon::ephemeris {

namespace {

constexpr double kEarthEquatorialRadiusAu = 6378.137e3 / ERFA_DAU;
constexpr double kMoonRadiusRatio = 0.2725076;  // Moon's radius in Earth equatorial radii (IAU)
constexpr double kSunSemiDiameterAt1Au = 959.63 * ERFA_DAS2R;  // radians, as the almanacs use

struct Apparent {
    double ra = 0.0;  // true equinox of date, radians
    double dec = 0.0;
    double distance = 0.0;  // au
};

Apparent toTrueEquator(double gcrs[3], double pn[3][3], double distance) {
    double out[3];
    eraRxp(pn, gcrs, out);
    Apparent apparent;
    eraC2s(out, &apparent.ra, &apparent.dec);
    apparent.distance = distance;
    return apparent;
}

// Direction with annual aberration applied; earthVelocity in au/day, sunDistance in au.
void aberrate(double direction[3], const double earthVelocity[3], double sunDistance,
              double out[3]) {
    double unit[3];
    double length = 0.0;
    eraPn(direction, &length, unit);
    double v[3];
    for (int i = 0; i < 3; ++i) v[i] = earthVelocity[i] / ERFA_DC;
    const double bm1 = std::sqrt(1.0 - eraPdp(v, v));
    eraAb(unit, v, sunDistance, bm1, out);
}

}  // namespace

const char* bodyName(Body body) {
    switch (body) {
        case Body::Sun:
            return "Sun";
        case Body::Moon:
            return "Moon";
        case Body::Venus:
            return "Venus";
        case Body::Mars:
            return "Mars";
        case Body::Jupiter:
            return "Jupiter";
        case Body::Saturn:
            return "Saturn";
    }
    return "";
}

const DayNodes& Ephemeris::nodes(const Instant& instant) {
    for (const auto& day : m_days)
        if (day && day->dayNumber() == instant.dayNumber()) return *day;
    auto& slot = m_days[m_next];
    m_next = (m_next + 1) % static_cast<int>(m_days.size());
    slot.emplace(instant.dayNumber());
    return *slot;
}

BodyPlace Ephemeris::body(Body body, const Instant& instant) {
    const DayNodes& day = nodes(instant);
    const double tt = instant.tta() + instant.ttb();
    double earthHelio[3], earthBary[3], earthVelocity[3];
    day.earth(tt, earthHelio, earthBary, earthVelocity);
    const double sunDistance = eraPm(earthHelio);

    double geocentric[3] = {0.0, 0.0, 0.0};
    double distance = 0.0;
    double tau = 0.0;  // light time, days
    for (int iteration = 0; iteration < 3; ++iteration) {
        const double emitted = tt - tau;
        if (body == Body::Moon) {
            day.moon(emitted, geocentric);
        } else {
            // The Sun's barycentric position at emission, then the body's.
            double helio[3], bary[3], velocity[3];
            day.earth(emitted, helio, bary, velocity);
            double source[3];
            for (int i = 0; i < 3; ++i) source[i] = bary[i] - helio[i];  // the Sun
            if (body != Body::Sun) {
                double planet[3];
                day.planet(static_cast<Planet>(static_cast<int>(body) - 2), emitted, planet);
                for (int i = 0; i < 3; ++i) source[i] += planet[i];
            }
            for (int i = 0; i < 3; ++i) geocentric[i] = source[i] - earthBary[i];
        }
        distance = eraPm(geocentric);
        tau = distance / ERFA_DC;
    }

    double pn[3][3];
    day.precessionNutation(tt, pn);
    double direction[3];
    if (body == Body::Moon)
        eraCp(geocentric, direction);
    else
        aberrate(geocentric, earthVelocity, sunDistance, direction);
    const Apparent apparent = toTrueEquator(direction, pn, distance);

    const double gast = eraGst06(instant.ut1a(), instant.ut1b(), instant.tta(), instant.ttb(), pn);
    BodyPlace place;
    place.gha = eraAnp(gast - apparent.ra) * ERFA_DR2D;
    place.declination = apparent.dec * ERFA_DR2D;
    place.distance = distance;
    const double sinHp = kEarthEquatorialRadiusAu / distance;
    place.horizontalParallax = std::asin(sinHp) * ERFA_DR2D;
    if (body == Body::Moon)
        place.semiDiameter = std::asin(kMoonRadiusRatio * sinHp) * ERFA_DR2D;
    else if (body == Body::Sun)
        place.semiDiameter = std::asin(std::sin(kSunSemiDiameterAt1Au) / distance) * ERFA_DR2D;
    return place;
}

StarPlace Ephemeris::star(int index, const Instant& instant) {
    if (index < 0 || index >= kStarCount) throw std::out_of_range("no such catalogue star");
    const CatalogueStar& star = catalogueStars()[index];
    const DayNodes& day = nodes(instant);
    const double tt = instant.tta() + instant.ttb();
    double earthPv[2][3], earthHelio[3];
    day.earth(tt, earthHelio, earthPv[0], earthPv[1]);
    double pn[3][3];
    day.precessionNutation(tt, pn);
    double x = 0.0, y = 0.0;
    eraBpn2xy(pn, &x, &y);
    const double s = eraS06(instant.tta(), instant.ttb(), x, y);
    eraASTROM astrom;
    eraApci(instant.tta(), instant.ttb(), earthPv, earthHelio, x, y, s, &astrom);

    const double dec = star.decDegrees * ERFA_DD2R;
    const double pmRa = star.pmRaCosDec / std::cos(dec) * ERFA_DMAS2R;
    double ri = 0.0, di = 0.0;
    eraAtciq(star.raHours * 15.0 * ERFA_DD2R, dec, pmRa, star.pmDec * ERFA_DMAS2R,
             star.parallax / 1000.0, star.radialVelocity, &astrom, &ri, &di);
    // CIRS right ascension is counted from the CIO: GHA = ERA - RA(CIRS); the true-equinox RA
    // is RA(CIRS) - equation of the origins.
    const double era = eraEra00(instant.ut1a(), instant.ut1b());
    const double eo = eraEors(pn, s);
    StarPlace place;
    place.gha = eraAnp(era - ri) * ERFA_DR2D;
    place.sha = eraAnp(-(ri - eo)) * ERFA_DR2D;
    place.declination = di * ERFA_DR2D;
    return place;
}

double Ephemeris::ghaAries(const Instant& instant) {
    const DayNodes& day = nodes(instant);
    double pn[3][3];
    day.precessionNutation(instant.tta() + instant.ttb(), pn);
    return eraGst06(instant.ut1a(), instant.ut1b(), instant.tta(), instant.ttb(), pn) * ERFA_DR2D;
}

}  // namespace skyreckon::ephemeris
