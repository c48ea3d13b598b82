// The nodes of a day and their interpolation. The three nodes are half a day apart in TT; over
// that span the Earth's and the planets' heliocentric motion and the precession-nutation matrix
// are quadratics to far below 0.01″.
#include "ephemeris/day_nodes.h"

#include <erfa.h>

#include "ephemeris/time_scale.h"

namespace skyreckon::ephemeris {

namespace {

// Sets both the node times and the scale of u in at(), so the nodes fall at u = -1, 0 and 1.
constexpr double kNodeSpacing = 0.5;  // days

// Longitude and latitude come out in radians, longitude within -π..π, distance in the input's unit
// (au here).
void eclipticSpherical(const double gcrs[3], double& longitude, double& latitude,
                       double& distance) {
    double ecliptic[3];
    gcrsToEcliptic(gcrs, ecliptic);
    eraP2s(ecliptic, &longitude, &latitude, &distance);
}

}  // namespace

DayNodes::DayNodes(int dayNumber) : m_dayNumber(dayNumber) {
    const double ttStart = ttOfUtcDayStart(dayNumber);
    m_ttMid = ttStart + kNodeSpacing;
    for (int node = 0; node < 3; ++node) {
        const double tt = ttStart + node * kNodeSpacing;
        auto& values = m_nodes[node];
        // Each call fills three consecutive values, so the Earth's vectors take indices 0-2, 3-5
        // and 6-8.
        earthState(tt, &values[kEarth], &values[kEarth + 3], &values[kEarth + 6]);
        // p runs in the order of the Planet enum, which planet() relies on to find the same slot;
        // Saturn ends at index 20, just before kMatrix.
        for (int p = 0; p < 4; ++p)
            planetHeliocentric(static_cast<Planet>(p), tt, &values[kPlanets + 3 * p]);
        double matrix[3][3];
        eraPnm06a(tt, 0.0, matrix);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) values[kMatrix + 3 * i + j] = matrix[i][j];
    }
    double precise[3];
    double shortSeries[3];
    moonPrecise(m_ttMid, precise);
    moonShort(m_ttMid, shortSeries);
    double lonP = 0.0, latP = 0.0, distP = 0.0, lonS = 0.0, latS = 0.0, distS = 0.0;
    eclipticSpherical(precise, lonP, latP, distP);
    eclipticSpherical(shortSeries, lonS, latS, distS);
    // Wrapped into -π..π because the two longitudes can straddle the ±π cut: 3.14 - (-3.14) = 6.28
    // becomes about -0.003.
    m_moonLongitude = eraAnpm(lonP - lonS);
    m_moonLatitude = latP - latS;
    m_moonDistance = distP - distS;
}

// Passes exactly through the nodes and extrapolates beyond them: two hours before the day's start
// u is about -1.17. Node values 1, 2, 5 at u = 0.5 give 2 + 1 + 0.25 = 3.25.
double DayNodes::at(double tt, int index) const {
    const double u = (tt - m_ttMid) / kNodeSpacing;
    const double f0 = m_nodes[0][index];
    const double f1 = m_nodes[1][index];
    const double f2 = m_nodes[2][index];
    return f1 + u * (f2 - f0) * 0.5 + u * u * (f2 - 2.0 * f1 + f0) * 0.5;
}

void DayNodes::earth(double tt, double heliocentric[3], double barycentric[3],
                     double velocity[3]) const {
    for (int i = 0; i < 3; ++i) {
        heliocentric[i] = at(tt, kEarth + i);
        barycentric[i] = at(tt, kEarth + 3 + i);
        velocity[i] = at(tt, kEarth + 6 + i);
    }
}

void DayNodes::planet(Planet planet, double tt, double heliocentric[3]) const {
    // Jupiter, enum value 2, starts at 9 + 6 = 15.
    const int base = kPlanets + 3 * static_cast<int>(planet);
    for (int i = 0; i < 3; ++i) heliocentric[i] = at(tt, base + i);
}

// Elements are interpolated independently, so the result is a rotation only to within the
// interpolation error.
void DayNodes::precessionNutation(double tt, double matrix[3][3]) const {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) matrix[i][j] = at(tt, kMatrix + 3 * i + j);
}

void DayNodes::moon(double tt, double position[3]) const {
    double shortSeries[3];
    moonShort(tt, shortSeries);
    double longitude = 0.0, latitude = 0.0, distance = 0.0;
    eclipticSpherical(shortSeries, longitude, latitude, distance);
    double ecliptic[3];
    // The sum may pass ±π without harm, as only its sine and cosine are used. At m_ttMid this
    // reproduces moonPrecise to rounding.
    eraS2p(longitude + m_moonLongitude, latitude + m_moonLatitude, distance + m_moonDistance,
           ecliptic);
    eclipticToGcrs(ecliptic, position);
}

}  // namespace skyreckon::ephemeris
