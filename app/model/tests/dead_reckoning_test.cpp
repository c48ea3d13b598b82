// Dead reckoning: runs along a rhumb line against the sphere's Mercator figures and plain
// sailing, a run and its return, two runs and their sum, the antimeridian and the pole; where a
// position lies on a chart drawn round another, and the distance between them.
#include "model/dead_reckoning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace skyreckon::model;

constexpr double kRadPerDeg = std::numbers::pi / 180.0;

TEST(DeadReckoning, RunsOnKnownCourses) {
    struct Case {
        const char* what;
        GeoPosition from;
        double courseDeg, distanceNm;
        GeoPosition to;
        double toleranceDeg;
    };
    const Case cases[] = {
        {"north, 60 NM: one degree of latitude", {10.0, 20.0}, 0.0, 60.0, {11.0, 20.0}, 1e-12},
        {"south across the equator", {0.5, -30.0}, 180.0, 60.0, {-0.5, -30.0}, 1e-12},
        {"east along 60° N: twice the departure in longitude",
         {60.0, 0.0},
         90.0,
         60.0,
         {60.0, 2.0},
         1e-12},
        {"west along the equator", {0.0, 10.0}, 270.0, 120.0, {0.0, 8.0}, 1e-12},
        {"east across the antimeridian", {0.0, 179.5}, 90.0, 60.0, {0.0, -179.5}, 1e-12},
        {"west across the antimeridian",
         {-20.0, -179.9},
         270.0,
         60.0 * std::cos(20 * kRadPerDeg),
         {-20.0, 179.1},
         1e-12},
        // The sphere's meridional parts: 60.0030′ at 1°, 4527.37′ at 60°; on 045° the difference
        // of longitude equals them.
        {"045° from the equator to 1° N",
         {0.0, 0.0},
         45.0,
         60.0 / std::cos(45 * kRadPerDeg),
         {1.0, 60.0030 / 60.0},
         0.0001 / 60.0},
        {"045° from the equator to 60° N",
         {0.0, 0.0},
         45.0,
         3600.0 / std::cos(45 * kRadPerDeg),
         {60.0, 4527.37 / 60.0},
         0.01 / 60.0},
        {"225° from 60° N back to the equator",
         {60.0, 4527.37 / 60.0},
         225.0,
         3600.0 / std::cos(45 * kRadPerDeg),
         {0.0, 0.0},
         0.01 / 60.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeoPosition to = sailRhumb(c.from, c.courseDeg, c.distanceNm);
        EXPECT_NEAR(to.latDeg, c.to.latDeg, c.toleranceDeg);
        EXPECT_NEAR(to.lonDeg, c.to.lonDeg, c.toleranceDeg);
    }
    // Speed times time is the distance: three hours at 12 knots on 065° is 36 NM on 065°.
    const GeoPosition byTime = runOn({44.0, -20.0}, 65.0, 12.0, 3.0);
    const GeoPosition byDistance = sailRhumb({44.0, -20.0}, 65.0, 36.0);
    EXPECT_EQ(byTime.latDeg, byDistance.latDeg);
    EXPECT_EQ(byTime.lonDeg, byDistance.lonDeg);
}

// Over a few tens of miles the rhumb line and plane sailing with the mean latitude agree to a few
// metres, on every course.
TEST(DeadReckoning, AgreesWithMeanLatitudeSailingOverAFewHours) {
    const GeoPosition from{44.0, -20.0};
    for (double course = 0.0; course < 360.0; course += 15.0) {
        SCOPED_TRACE(course);
        const double distance = 37.0;
        const double dLat = distance * std::cos(course * kRadPerDeg) / 60.0;
        const double meanLat = from.latDeg + dLat / 2.0;
        const double dLon =
            distance * std::sin(course * kRadPerDeg) / (60.0 * std::cos(meanLat * kRadPerDeg));
        const GeoPosition to = sailRhumb(from, course, distance);
        EXPECT_NEAR(to.latDeg, from.latDeg + dLat, 1e-12);
        EXPECT_NEAR((to.lonDeg - from.lonDeg - dLon) * 60.0 * std::cos(meanLat * kRadPerDeg), 0.0,
                    0.002);
    }
}

// A position run back and then on again comes to where it was, and two runs in turn come to one
// run of their sum: the line carried to the fix's time and the fix carried back to the sight's
// time meet.
TEST(DeadReckoning, RunsReturnAndAdd) {
    const GeoPosition starts[] = {{44.0, -20.0}, {-33.5, 151.2}, {0.0, 179.9}, {71.0, -8.0}};
    for (const GeoPosition& from : starts) {
        for (double course : {0.0, 37.0, 90.0, 143.0, 200.0, 270.0, 333.0}) {
            SCOPED_TRACE(std::to_string(from.latDeg) + " " + std::to_string(course));
            const GeoPosition back = runOn(from, course, 12.0, -3.25);
            const GeoPosition again = runOn(back, course, 12.0, 3.25);
            EXPECT_NEAR(again.latDeg, from.latDeg, 1e-9);
            EXPECT_NEAR(std::remainder(again.lonDeg - from.lonDeg, 360.0), 0.0, 1e-9);
            const GeoPosition twice = runOn(runOn(from, course, 12.0, 1.0), course, 12.0, 2.0);
            const GeoPosition once = runOn(from, course, 12.0, 3.0);
            EXPECT_NEAR(twice.latDeg, once.latDeg, 1e-9);
            EXPECT_NEAR(std::remainder(twice.lonDeg - once.lonDeg, 360.0), 0.0, 1e-9);
            EXPECT_GE(once.lonDeg, -180.0);
            EXPECT_LT(once.lonDeg, 180.0);
        }
    }
}

TEST(DeadReckoning, ARunThatWouldPassThePoleStopsAtIt) {
    for (double course : {0.0, 10.0, 350.0}) {
        SCOPED_TRACE(course);
        const GeoPosition to = sailRhumb({89.5, 30.0}, course, 60.0);
        EXPECT_EQ(to.latDeg, 90.0);
        EXPECT_TRUE(std::isfinite(to.lonDeg));
    }
    EXPECT_EQ(sailRhumb({-89.9, 0.0}, 180.0, 60.0).latDeg, -90.0);
    // Leaving the pole every course leads south; the longitude stays as it was.
    for (double course : {180.0, 135.0, 225.0}) {
        SCOPED_TRACE(course);
        const GeoPosition away =
            sailRhumb({90.0, 25.0}, course, -60.0 / std::cos(course * kRadPerDeg));
        EXPECT_NEAR(away.latDeg, 89.0, 1e-12);
        EXPECT_EQ(away.lonDeg, 25.0);
    }
}

TEST(DeadReckoning, ChartOffsetsAndDistances) {
    // The chart drawn round the origin takes the departure at the origin's latitude, the distance
    // at the mean latitude: from 60° S to 60.5° S a degree of longitude is 30 NM on the chart and
    // 29.87 NM on the way.
    struct Case {
        const char* what;
        GeoPosition origin, to;
        double northNm, eastNm, distanceNm;
    };
    const Case cases[] = {
        {"north and east on the equator", {0.0, 0.0}, {0.05, 4.0 / 60.0}, 3.0, 4.0, 5.0},
        {"south and west at 60° S",
         {-60.0, 10.0},
         {-60.5, 9.0},
         -30.0,
         -30.0,
         std::hypot(30.0, 60.0 * std::cos(60.25 * kRadPerDeg))},
        {"the short way across the antimeridian", {60.0, 179.5}, {60.0, -179.5}, 0.0, 30.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChartOffset offset = chartOffset(c.origin, c.to);
        EXPECT_NEAR(offset.northNm, c.northNm, 1e-6);
        EXPECT_NEAR(offset.eastNm, c.eastNm, 1e-6);
        EXPECT_NEAR(distanceNm(c.origin, c.to), c.distanceNm, 1e-6);
        EXPECT_NEAR(distanceNm(c.to, c.origin), c.distanceNm, 1e-6);
    }
}

}  // namespace
