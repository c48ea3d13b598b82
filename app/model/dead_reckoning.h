// Dead reckoning: a position run on (or back) along a course at a speed for a time, and where one
// position lies from another on a chart drawn round it. Plain C++ (no Qt); allocates nothing.
//
// Units: degrees for latitude (north positive), longitude (east positive) and the course (true,
// clockwise from north); nautical miles and knots; one minute of latitude is one nautical mile
// (the sphere the core reduces sights on).
//
// The run is Mercator sailing: the ship holds its course, so it follows the rhumb line, on which
//
//     Δφ = d cos C,     Δλ = d sin C / q,     q = Δφ / Δψ,
//
// with Δψ the difference of the meridional parts ψ = ln tan(45° + φ/2) (q = cos φ on a course
// due east or west, where Δφ is nought). Running d on and then d back returns to the start, and
// two runs in turn come to one run of their sum: a line carried from a morning sight to noon and
// the position carried back from noon to the sight agree.
#pragma once

namespace skyreckon::model {

struct GeoPosition {
    double latDeg = 0.0;
    double lonDeg = 0.0;
};

// Where one position lies from another on a chart drawn round the other: nautical miles north,
// and east as departure (the difference of longitude times the cosine of the other's latitude,
// as the core's fix measures it). The difference of longitude is taken the short way round.
struct ChartOffset {
    double northNm = 0.0;
    double eastNm = 0.0;
};

// The position reached from `from` by sailing `distanceNm` on `courseDeg` (a negative distance
// sails back along the same rhumb line). The longitude comes back in [−180°, 180°). A run that
// would pass a pole stops at it.
GeoPosition sailRhumb(GeoPosition from, double courseDeg, double distanceNm);

// The position reached from `from` after `hours` (negative: earlier) on `courseDeg` at `speedKn`.
GeoPosition runOn(GeoPosition from, double courseDeg, double speedKn, double hours);

// Where `to` lies from `origin` on a chart drawn round `origin`.
ChartOffset chartOffset(GeoPosition origin, GeoPosition to);

// The distance between two positions a few hundred miles apart at most, nautical miles (plane
// sailing with the mean latitude).
double distanceNm(GeoPosition a, GeoPosition b);

}  // namespace skyreckon::model
