// Which body was just shot, from a rough altitude and a bearing: the distances on the sky against
// closed forms, the bodies listed against a sky of every kind of body, and the compass bearing
// brought to true.
#include "model/body_identification.h"
#include "units/angle_units.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace skyreckon::model;

namespace {

using skyreckon::units::kDegPerRad;
using skyreckon::units::kRadPerDeg;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Two bodies at one altitude h and azimuths Δz apart: sin(d/2) = cos h · sin(Δz/2), the haversine
// formula with the altitude terms equal.
double sameAltitudeDeg(double hDeg, double dzDeg) {
    return 2.0 * std::asin(std::cos(hDeg * kRadPerDeg) * std::sin(0.5 * dzDeg * kRadPerDeg)) *
           kDegPerRad;
}

TEST(SkyDistance, AgreesWithTheClosedForms) {
    struct Case {
        const char* what;
        double alt1, az1, alt2, az2;
        double distance;
        double tolerance;
    };
    const std::vector<Case> cases = {
        {"one bearing: the altitudes' difference", 20.0, 135.0, 47.5, 135.0, 27.5, 1e-12},
        {"on the horizon: the azimuths' difference", 0.0, 10.0, 0.0, 73.0, 63.0, 1e-12},
        {"359° and 1° on the horizon", 0.0, 359.0, 0.0, 1.0, 2.0, 1e-12},
        {"1° and 359° the other way", 0.0, 1.0, 0.0, 359.0, 2.0, 1e-12},
        {"north given as 360°", 30.0, 360.0, 30.0, 0.0, 0.0, 1e-12},
        {"at 40°, 4° of azimuth", 40.0, 100.0, 40.0, 104.0, sameAltitudeDeg(40.0, 4.0), 1e-12},
        {"at 40°, 4° of azimuth across north", 40.0, 358.0, 40.0, 2.0, sameAltitudeDeg(40.0, 4.0),
         1e-12},
        {"at 89° on opposite bearings: over the zenith", 89.0, 10.0, 89.0, 190.0, 2.0, 1e-12},
        {"80° north and 70° south: 180° − 80° − 70°", 80.0, 0.0, 70.0, 180.0, 30.0, 1e-12},
        {"the zenith on any bearing: 90° less the altitude", 90.0, 123.0, 35.0, 300.0, 55.0, 1e-12},
        {"a point and its opposite", 30.0, 10.0, -30.0, 190.0, 180.0, 1e-12},
        // An arc cosine of the dot product loses these: cos 1e-6° is 1 − 1.5e-16, which rounds to
        // a double whose arc cosine is 0.85e-6° (or 1.2e-6°).
        {"a hair apart on the horizon", 0.0, 0.0, 0.0, 1e-6, 1e-6, 1e-15},
        {"a hair apart in altitude", 0.0, 200.0, 1e-6, 200.0, 1e-6, 1e-15},
        {"a hair short of opposite", 0.0, 0.0, 0.0, 179.999999, 179.999999, 1e-12},
        {"the same place", 33.3, 271.0, 33.3, 271.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(skyDistanceDeg(c.alt1, c.az1, c.alt2, c.az2), c.distance, c.tolerance);
        EXPECT_NEAR(skyDistanceDeg(c.alt2, c.az2, c.alt1, c.az1), c.distance, c.tolerance);
    }
    for (double bad : {kNaN, kInf}) {
        EXPECT_TRUE(std::isnan(skyDistanceDeg(bad, 10.0, 20.0, 30.0)));
        EXPECT_TRUE(std::isnan(skyDistanceDeg(10.0, bad, 20.0, 30.0)));
        EXPECT_TRUE(std::isnan(skyDistanceDeg(10.0, 20.0, 20.0, bad)));
    }
}

// A sky of every kind of body. Procyon is listed before Sirius so that the nearest, not the first,
// must come first.
enum { Procyon, Sirius, Jupiter, Moon, Sun, Vega, Polaris, Kochab, SkySize };
const std::array<SkyCandidate, SkySize>& sky() {
    static const std::array<SkyCandidate, SkySize> bodies = {{
        {43.0, 102.0, 0.34},   // Procyon
        {40.0, 100.0, -1.46},  // Sirius
        {25.0, 200.0, -2.5},   // Jupiter
        {55.0, 140.0, -11.0},  // the Moon
        {10.0, 250.0, -26.7},  // the Sun, low
        {88.0, 10.0, 0.03},    // Vega, near the zenith
        {45.0, 359.5, 2.0},    // Polaris, just west of north
        {48.0, 3.0, 2.1},      // Kochab, east of north
    }};
    return bodies;
}

using Found = std::vector<std::pair<int, double>>;  // (body, distance), nearest first

Found identify(double altDeg, double azDeg, std::size_t room = 8,
               double withinDeg = kIdentifyWithinDeg) {
    std::array<Candidate, 8> out{};
    const int count =
        identifyBodies(sky(), altDeg, azDeg, std::span<Candidate>(out.data(), room), withinDeg);
    Found found;
    for (int k = 0; k < count; ++k) found.emplace_back(out[k].index, out[k].distanceDeg);
    return found;
}

// Each expected distance is from a closed form where one applies (one altitude, one bearing,
// opposite bearings) and otherwise from unit vectors and 2 asin(chord / 2), worked separately in
// Python to twelve places.
TEST(IdentifyBodies, ListsTheBodiesNearThePlaceNearestFirst) {
    struct Case {
        const char* what;
        double alt, az;
        Found found;
    };
    const std::vector<Case> cases = {
        // 2 asin(cos 40° sin 2°) = 3.064°; Procyon, 3° higher and 2° round, is 3.353° off. On a
        // flat chart of altitude against azimuth Sirius would be 4° off and Procyon 3.6°.
        {"a star, on a bearing 4° out",
         40.0,
         104.0,
         {{Sirius, 3.063920599273}, {Procyon, 3.352897555907}}},
        {"a star, on its bearing but 1° low",
         39.0,
         100.0,
         {{Sirius, 1.0}, {Procyon, 4.274952929418}}},
        {"the Moon", 54.0, 143.0, {{Moon, 2.008470179019}}},
        {"the Sun, low", 10.5, 247.0, {{Sun, 2.994144461142}}},
        {"a planet", 26.0, 197.0, {{Jupiter, 2.886402270280}}},
        // 180° − 87.5° − 88°: the bearing is the wrong way round, and so near the zenith it hardly
        // matters.
        {"near the zenith, bearing reversed", 87.5, 190.0, {{Vega, 4.5}}},
        {"across north", 45.0, 1.0, {{Polaris, 1.060645026221}, {Kochab, 3.300507683407}}},
        {"an empty patch of the sky", 30.0, 300.0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Found found = identify(c.alt, c.az);
        ASSERT_EQ(found.size(), c.found.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].first, c.found[k].first) << k;
            EXPECT_NEAR(found[k].second, c.found[k].second, 1e-9) << k;
        }
    }
}

// Sirius 3.064° and Procyon 3.353° from the place: out keeps the nearest that fit, the limit cuts
// between them.
TEST(IdentifyBodies, KeepsTheNearestThatFitWithinTheLimit) {
    struct Case {
        const char* what;
        std::size_t room;
        double withinDeg;
        std::vector<int> bodies;
    };
    const std::vector<Case> cases = {
        {"room for both", 8, kIdentifyWithinDeg, {Sirius, Procyon}},
        {"room for exactly both", 2, kIdentifyWithinDeg, {Sirius, Procyon}},
        {"room for one: the nearest, though listed second", 1, kIdentifyWithinDeg, {Sirius}},
        {"no room", 0, kIdentifyWithinDeg, {}},
        {"within 3.2°: Sirius alone", 8, 3.2, {Sirius}},
        {"within 3°: nothing", 8, 3.0, {}},
        {"a negative limit", 8, -1.0, {}},
        {"no limit given", 8, kNaN, {}},
        {"all the sky", 8, 180.0, {Sirius, Procyon, Moon, Vega, Kochab, Polaris, Jupiter, Sun}},
        {"all the sky, room for three", 3, 180.0, {Sirius, Procyon, Moon}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Found found = identify(40.0, 104.0, c.room, c.withinDeg);
        ASSERT_EQ(found.size(), c.bodies.size());
        for (std::size_t k = 0; k < found.size(); ++k) EXPECT_EQ(found[k].first, c.bodies[k]) << k;
    }
}

TEST(IdentifyBodies, EqualDistancesKeepTheListOrderAndBadFiguresAreSkipped) {
    // 4° either side of the place at one altitude: the same distance to the last bit.
    const std::vector<SkyCandidate> twins = {
        {kNaN, 100.0, 1.0}, {40.0, 104.0, 1.0}, {40.0, kInf, 1.0}, {40.0, 96.0, 1.0}};
    std::array<Candidate, 4> out{};
    ASSERT_EQ(identifyBodies(twins, 40.0, 100.0, out), 2);
    EXPECT_EQ(out[0].index, 1);
    EXPECT_EQ(out[1].index, 3);
    EXPECT_EQ(out[0].distanceDeg, out[1].distanceDeg);
    EXPECT_NEAR(out[0].distanceDeg, sameAltitudeDeg(40.0, 4.0), 1e-12);
    EXPECT_EQ(identifyBodies(twins, kNaN, 100.0, out), 0);
    EXPECT_EQ(identifyBodies(twins, 40.0, kNaN, out), 0);
}

// True = Compass + deviation + variation, east positive, west negative.
TEST(TrueBearing, AppliesDeviationAndVariationWithTheirSigns) {
    struct Case {
        const char* what;
        double compass, variation, deviation;
        double bearing;
    };
    const std::vector<Case> cases = {
        {"variation 5° W, deviation 2° E", 100.0, -5.0, 2.0, 97.0},
        {"variation 20° W, deviation 3° E", 180.0, -20.0, 3.0, 163.0},
        {"variation 12° E, deviation 1.5° W", 45.0, 12.0, -1.5, 55.5},
        {"no correction", 271.3, 0.0, 0.0, 271.3},
        {"easterly corrections through north", 355.0, 10.0, 0.0, 5.0},
        {"westerly corrections through north", 3.0, -5.0, -2.0, 356.0},
        {"exactly round to north", 358.0, 2.0, 0.0, 0.0},
        {"compass 360°", 360.0, 0.0, 0.0, 0.0},
        {"compass past a full turn", 720.5, 0.0, 0.0, 0.5},
        {"a hair west of north is north, not 360°", 0.0, -1e-17, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double bearing = trueBearing(c.compass, c.variation, c.deviation);
        EXPECT_NEAR(bearing, c.bearing, 1e-12);
        EXPECT_GE(bearing, 0.0);
        EXPECT_LT(bearing, 360.0);
    }
    EXPECT_TRUE(std::isnan(trueBearing(kNaN, 0.0, 0.0)));
    EXPECT_TRUE(std::isnan(trueBearing(100.0, kInf, 0.0)));
}

}  // namespace
