// libnova gives VSOP87 heliocentric longitude, latitude and radius and ELP 2000-82B rectangular
// coordinates in km, both on the mean ecliptic and equinox of J2000; they are turned here into
// the GCRS axes that ERFA's apparent-place routines use.
#include "ephemeris/series.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/earth.h>
#include <libnova/jupiter.h>
#include <libnova/lunar.h>
#include <libnova/mars.h>
#include <libnova/saturn.h>
#include <libnova/venus.h>

namespace skyreckon::ephemeris {

namespace {

constexpr double kKmPerAu = ERFA_DAU / 1000.0;

// Ecliptic of J2000 -> GCRS: the mean equator of J2000 by the obliquity, then the frame bias.
struct EclipticRotation {
    double m[3][3];
    EclipticRotation() {
        double obliquity[3][3];
        eraIr(obliquity);
        eraRx(-eraObl06(ERFA_DJ00, 0.0), obliquity);
        double bias[3][3];
        double precession[3][3];
        double biasPrecession[3][3];
        eraBp06(ERFA_DJ00, 0.0, bias, precession, biasPrecession);
        double biasT[3][3];
        eraTr(bias, biasT);
        eraRxr(biasT, obliquity, m);
    }
};

// ERFA takes its matrices as non-const arrays; it only reads them.
EclipticRotation& eclipticRotation() {
    static EclipticRotation rotation;
    return rotation;
}

}  // namespace

void eclipticToGcrs(const double ecliptic[3], double gcrs[3]) {
    double in[3] = {ecliptic[0], ecliptic[1], ecliptic[2]};
    eraRxp(eclipticRotation().m, in, gcrs);
}

void gcrsToEcliptic(const double gcrs[3], double ecliptic[3]) {
    double in[3] = {gcrs[0], gcrs[1], gcrs[2]};
    eraTrxp(eclipticRotation().m, in, ecliptic);
}

void planetHeliocentric(Planet planet, double tt, double position[3]) {
    ln_helio_posn helio{};
    switch (planet) {
        case Planet::Venus:
            ln_get_venus_helio_coords(tt, &helio);
            break;
        case Planet::Mars:
            ln_get_mars_helio_coords(tt, &helio);
            break;
        case Planet::Jupiter:
            ln_get_jupiter_helio_coords(tt, &helio);
            break;
        case Planet::Saturn:
            ln_get_saturn_helio_coords(tt, &helio);
            break;
    }
    double ecliptic[3];
    eraS2p(helio.L * ERFA_DD2R, helio.B * ERFA_DD2R, helio.R, ecliptic);
    eclipticToGcrs(ecliptic, position);
}

void moonPrecise(double tt, double position[3]) {
    ln_rect_posn moon{};
    ln_get_lunar_geo_posn(tt, &moon, 0.0);
    const double ecliptic[3] = {moon.X / kKmPerAu, moon.Y / kKmPerAu, moon.Z / kKmPerAu};
    eclipticToGcrs(ecliptic, position);
}

void moonShort(double tt, double position[3]) {
    double pv[2][3];
    eraMoon98(tt, 0.0, pv);
    eraCp(pv[0], position);
}

void earthState(double tt, double heliocentric[3], double barycentric[3], double velocity[3]) {
    double pvh[2][3];
    double pvb[2][3];
    eraEpv00(tt, 0.0, pvh, pvb);
    eraCp(pvh[0], heliocentric);
    eraCp(pvb[0], barycentric);
    eraCp(pvb[1], velocity);
}

}  // namespace skyreckon::ephemeris
