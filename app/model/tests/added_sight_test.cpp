// The added bodies' sights through the real core and the ephemeris, by synthetic sights: at an
// instant and a true position the sextant altitude a navigator there would read is built from
// the body's geocentric place (the ephemeris's), the observer's place on the WGS 84 ellipsoid,
// the limb the observer sees and the core's own dip and refraction; reduced from a DR a few
// miles off, the intercept must be the distance from the DR toward the body, and Polaris's and
// the noon Sun's latitude the true one.
#include "model/added_sight.h"
#include "units/angle_units.h"

#include "model/body_reduction.h"
#include "model/utc_calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>

using namespace skyreckon;
using namespace skyreckon::binding;
using namespace skyreckon::model;

namespace {

using skyreckon::units::kRadPerDeg;
constexpr double kFlattening = 1.0 / 298.257223563;  // WGS 84
constexpr double kEccentricity2 = kFlattening * (2.0 - kFlattening);

std::int64_t unixTime(int year, int month, int day, int hour, int minute) {
    return utc::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

struct Vec {
    double x, y, z;
    Vec operator-(const Vec& o) const { return {x - o.x, y - o.y, z - o.z}; }
    double dot(const Vec& o) const { return x * o.x + y * o.y + z * o.z; }
    double norm() const { return std::sqrt(dot(*this)); }
};

// Earth-fixed vectors in equatorial Earth radii: a body at a Greenwich hour angle (its
// geographical position at longitude −GHA) and distance, and the observer at sea level on the
// ellipsoid at a geodetic latitude.
Vec bodyVector(double ghaDeg, double decDeg, double distance) {
    const double lon = -ghaDeg * kRadPerDeg, dec = decDeg * kRadPerDeg;
    return {distance * std::cos(dec) * std::cos(lon), distance * std::cos(dec) * std::sin(lon),
            distance * std::sin(dec)};
}
Vec observerVector(double latDeg, double lonDeg) {
    const double lat = latDeg * kRadPerDeg, lon = lonDeg * kRadPerDeg;
    const double n = 1.0 / std::sqrt(1.0 - kEccentricity2 * std::sin(lat) * std::sin(lat));
    return {n * std::cos(lat) * std::cos(lon), n * std::cos(lat) * std::sin(lon),
            n * (1.0 - kEccentricity2) * std::sin(lat)};
}

// Where a body is at an instant: the ephemeris's place (a star of the catalogue, Polaris among
// them, at no distance that matters). The Sun's sights are the core's, reduced against the core's
// own Sun, whose place differs from the ephemeris's by up to 0.4′ (measured over 2026); so the
// Sun's GHA and declination here are the core's, its distance and semi-diameter the ephemeris's.
ephemeris::BodyPlace truePlace(const CoreBinding& core, ephemeris::Ephemeris& eph, AddedBody body,
                               std::int64_t t) {
    const ephemeris::Instant instant = instantOf(t);
    if (isSun(body)) {
        ephemeris::BodyPlace p = eph.body(ephemeris::Body::Sun, instant);
        const BodyPosition sun = core.skyView(t, 0.0, 0.0).sun();
        p.gha = sun.gha();
        p.declination = sun.dec();
        return p;
    }
    if (const std::optional<int> star = catalogueIndexOf(body)) {
        const ephemeris::StarPlace s = eph.star(*star, instant);
        ephemeris::BodyPlace p;
        p.gha = s.gha;
        p.declination = s.declination;
        return p;
    }
    ephemeris::Body b = ephemeris::Body::Sun;
    switch (body) {
        case AddedBody::MoonLowerLimb:
        case AddedBody::MoonUpperLimb:
            b = ephemeris::Body::Moon;
            break;
        case AddedBody::Venus:
            b = ephemeris::Body::Venus;
            break;
        case AddedBody::Mars:
            b = ephemeris::Body::Mars;
            break;
        case AddedBody::Jupiter:
            b = ephemeris::Body::Jupiter;
            break;
        case AddedBody::Saturn:
            b = ephemeris::Body::Saturn;
            break;
        default:
            break;
    }
    return eph.body(b, instant);
}

// The geometric altitude (no refraction) of the limb the sextant brings to the horizon, as seen
// from the observer's place on the ellipsoid: the centre's direction from the observer, less or
// plus the semi-diameter the observer sees (the geocentric one scaled by the two distances).
double limbAltitudeSeen(const ephemeris::BodyPlace& p, Limb limb, double latDeg, double lonDeg) {
    const double distance = p.horizontalParallax > 0.0
                                ? 1.0 / std::sin(p.horizontalParallax * kRadPerDeg)
                                : 1e12;  // a star
    const Vec centre = bodyVector(p.gha, p.declination, distance);
    const Vec seen = centre - observerVector(latDeg, lonDeg);
    const double lat = latDeg * kRadPerDeg, lon = lonDeg * kRadPerDeg;
    const Vec up{std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    const double alt = std::asin(seen.dot(up) / seen.norm()) / kRadPerDeg;
    const double sd =
        std::asin(std::sin(p.semiDiameter * kRadPerDeg) * centre.norm() / seen.norm()) / kRadPerDeg;
    switch (limb) {
        case Limb::Lower:
            return alt - sd;
        case Limb::Upper:
            return alt + sd;
        case Limb::Centre:
            break;
    }
    return alt;
}

// The sextant altitude whose index correction, the core's dip and the core's refraction (at the
// sextant altitude after the index correction) bring it to the geometric altitude seen.
double sextantAltitude(const CoreBinding& core, const ObserverValues& observer, std::int64_t t,
                       double geometricDeg) {
    double hs = geometricDeg;
    for (int i = 0; i < 8; ++i) {
        const ReducedSight star = core.reduceSight(observer, SightInput(1, t, hs), t);
        hs = geometricDeg +
             (star.dip_arcmin() + star.refraction_arcmin() - observer.index_corr_arcmin()) / 60.0;
    }
    return hs;
}

struct Position {
    const char* name;
    double lat, lon;
};

// Four oceans, both hemispheres; the DR is 3 NM south and 4 NM west of the true position.
const Position kPositions[] = {
    {"NorthAtlantic", 47.0, -30.0},
    {"TasmanSea", -38.0, 158.0},
    {"Caribbean", 14.0, -72.0},
    {"NorwegianSea", 66.0, 4.0},
};
constexpr double kDrSouthNm = 3.0, kDrWestNm = 4.0;
constexpr double kEyeM = 3.0, kIndexArcmin = -1.4;

ObserverValues drOf(const Position& p) {
    return ObserverValues(p.lat - kDrSouthNm / 60.0,
                          p.lon - kDrWestNm / 60.0 / std::cos(p.lat * kRadPerDeg), kEyeM,
                          kIndexArcmin, 0.0, 0.0);
}

class AddedSightReduction : public ::testing::Test {
protected:
    const CoreBinding& core = CoreBinding::instance();
    AddedSights sights;
    ephemeris::Ephemeris eph;

    // From 2026-03-20 00:00 UTC, the first of the next two days' 20-minute steps at which the
    // body stands between minAlt and maxAlt at the position (nullopt: none).
    std::optional<std::int64_t> timeWithAltitude(AddedBody body, const Position& p, double minAlt,
                                                 double maxAlt) {
        const std::int64_t start = unixTime(2026, 3, 20, 0, 0);
        for (std::int64_t t = start; t < start + 2 * 86400; t += 1200) {
            const ephemeris::BodyPlace place = truePlace(core, eph, body, t);
            const double alt = horizontalPlace(place.gha, place.declination, p.lat, p.lon).altDeg;
            if (alt >= minAlt && alt <= maxAlt) return t;
        }
        return std::nullopt;
    }

    // The sight of `body` a navigator at the true position reads at t, reduced from the DR:
    // returns the intercept's error, NM (the intercept less the distance from the DR toward the
    // body, both along the computed azimuth).
    double interceptError(AddedBody body, const Position& p, std::int64_t t) {
        const ObserverValues dr = drOf(p);
        const ephemeris::BodyPlace place = truePlace(core, eph, body, t);
        const double hs =
            sextantAltitude(core, dr, t, limbAltitudeSeen(place, limbOf(body), p.lat, p.lon));
        const AddedReduction r = sights.reduce(core, body, dr, t, hs, t);
        const double hcTrue = horizontalPlace(place.gha, place.declination, p.lat, p.lon).altDeg;
        const double hcDr =
            horizontalPlace(place.gha, place.declination, dr.lat(), dr.lon()).altDeg;
        EXPECT_EQ(r.sight.body(), addedBodyCode(body));
        return r.sight.intercept_nm() - (hcTrue - hcDr) * 60.0;
    }
};

// Every added body (every star of the catalogue among them), wherever it stands between 15° and
// 75° at four positions: the intercept is the distance toward the body within 0.1 NM (the
// sextant's own precision is 0.1′; the reduction must not add to it).
TEST_F(AddedSightReduction, TheInterceptIsTheDistanceTowardTheBody) {
    for (int i = 0; i < kAddedBodyCount; ++i) {
        const AddedBody body = *addedBodyAt(i);
        for (const Position& p : kPositions) {
            SCOPED_TRACE(addedBodyName(body).toStdString() + " " + p.name);
            const std::optional<std::int64_t> t = timeWithAltitude(body, p, 15.0, 75.0);
            if (!t) {
                // Only a star can be missing, one that culminates under 15° there (Polaris in the
                // Tasman Sea and, near 14°, in the Caribbean; Miaplacidus in the Norwegian Sea).
                const std::optional<int> star = catalogueIndexOf(body);
                ASSERT_TRUE(star.has_value());
                const double dec =
                    truePlace(core, eph, body, unixTime(2026, 3, 20, 0, 0)).declination;
                EXPECT_LT(90.0 - std::fabs(p.lat - dec), 15.5);
                continue;
            }
            EXPECT_NEAR(interceptError(body, p, *t), 0.0, 0.1);
        }
    }
}

// The Moon high on the meridian at middle latitudes is where the Earth's flattening moves its
// parallax most: the plumb line there misses the Earth's centre by up to 0.19° of arc, which at
// the Moon's distance is 0.2′ along the meridian.
TEST_F(AddedSightReduction, TheMoonHighOnTheMeridianAtMiddleLatitudes) {
    for (const AddedBody body : {AddedBody::MoonLowerLimb, AddedBody::MoonUpperLimb}) {
        for (const Position& p : {kPositions[0], kPositions[1]}) {
            SCOPED_TRACE(addedBodyName(body).toStdString() + " " + p.name);
            // Its highest over half a month (its declination's swing), in 10-minute steps.
            const std::int64_t start = unixTime(2026, 3, 24, 0, 0);
            std::int64_t best = start;
            double bestAlt = -90.0;
            for (std::int64_t t = start; t < start + 14 * 86400; t += 600) {
                const ephemeris::BodyPlace place = truePlace(core, eph, body, t);
                const double alt =
                    horizontalPlace(place.gha, place.declination, p.lat, p.lon).altDeg;
                if (alt > bestAlt) bestAlt = alt, best = t;
            }
            ASSERT_GT(bestAlt, 60.0);
            EXPECT_NEAR(interceptError(body, p, best), 0.0, 0.1);
        }
    }
}

// Polaris: the latitude the sight gives on its own is the true one, whatever the hour angle,
// from a DR 3′ off in latitude (0.1′: the exact triangle, no tables). The hour angle comes from
// the DR's longitude: one wrong by 4 NM at 66° N moves the latitude by up to 0.11′ (p sin h
// times the error), which is the method's, not the reduction's; so the DR's longitude is right.
TEST_F(AddedSightReduction, PolarisGivesTheTrueLatitude) {
    for (const Position& p : {kPositions[0], kPositions[2], kPositions[3]}) {
        const std::int64_t start = unixTime(2026, 3, 20, 0, 0);
        for (std::int64_t t = start; t < start + 86400; t += 3 * 3600) {
            SCOPED_TRACE(testing::Message() << p.name << " " << t);
            const ObserverValues dr(p.lat - kDrSouthNm / 60.0, p.lon, kEyeM, kIndexArcmin, 0.0,
                                    0.0);
            const ephemeris::BodyPlace place = truePlace(core, eph, AddedBody::Polaris, t);
            const double hs =
                sextantAltitude(core, dr, t, limbAltitudeSeen(place, Limb::Centre, p.lat, p.lon));
            const AddedReduction r = sights.reduce(core, AddedBody::Polaris, dr, t, hs, t);
            ASSERT_TRUE(r.latitudeDeg.has_value());
            EXPECT_NEAR(*r.latitudeDeg * 60.0, p.lat * 60.0, 0.1);
        }
    }
}

// The Sun within 20 minutes of meridian passage gives the latitude (reduced to the meridian),
// outside it none. The DR is 3′ off in latitude only: the noon latitude takes the hour angle
// from the DR's longitude, and at 20 minutes a wrong longitude moves it (by 0.5′ for 4 NM at 47°).
TEST_F(AddedSightReduction, TheNoonSunGivesTheLatitudeNearTheMeridianOnly) {
    for (const AddedBody body : {AddedBody::SunLowerLimb, AddedBody::SunUpperLimb}) {
        for (const Position& p : {kPositions[0], kPositions[1], kPositions[2]}) {
            const ObserverValues dr(p.lat - kDrSouthNm / 60.0, p.lon, kEyeM, kIndexArcmin, 0.0,
                                    0.0);
            // Meridian passage at the position, to the minute.
            const std::int64_t day = unixTime(2026, 6, 10, 0, 0);
            std::int64_t noon = day;
            double least = 360.0;
            for (std::int64_t t = day; t < day + 86400; t += 60) {
                const double lha =
                    std::fabs(localHourAngle(core.skyView(t, p.lat, p.lon).sun().gha(), p.lon));
                if (lha < least) least = lha, noon = t;
            }
            for (const int minutes : {-25, -19, -8, 0, 1, 12, 19, 22}) {
                SCOPED_TRACE(addedBodyName(body).toStdString() + " " + p.name + " " +
                             std::to_string(minutes));
                const std::int64_t t = noon + minutes * 60;
                const ephemeris::BodyPlace place = truePlace(core, eph, body, t);
                const double hs = sextantAltitude(
                    core, dr, t, limbAltitudeSeen(place, limbOf(body), p.lat, p.lon));
                const AddedReduction r = sights.reduce(core, body, dr, t, hs, t);
                if (std::abs(minutes) <= 19) {
                    ASSERT_TRUE(r.latitudeDeg.has_value());
                    EXPECT_NEAR(*r.latitudeDeg * 60.0, p.lat * 60.0, 0.1);
                } else {
                    EXPECT_FALSE(r.latitudeDeg.has_value());
                }
            }
        }
    }
}

// Outside the ephemeris's years the bodies it computes cannot be reduced; the Sun, which the
// core computes, still can.
TEST_F(AddedSightReduction, OutsideTheEphemerisYearsOnlyTheSunReduces) {
    const ObserverValues dr = drOf(kPositions[0]);
    for (const std::int64_t t : {unixTime(1949, 7, 1, 12, 0), unixTime(2101, 1, 15, 12, 0)}) {
        SCOPED_TRACE(t);
        for (const AddedBody body :
             {AddedBody::MoonLowerLimb, AddedBody::Venus, AddedBody::Saturn, AddedBody::Polaris}) {
            EXPECT_THROW(sights.reduce(core, body, dr, t, 30.0, t), ephemeris::InstantError);
            EXPECT_THROW(sights.place(core, body, t, 47.0, -30.0), ephemeris::InstantError);
        }
        EXPECT_THROW(sights.moonAndPlanets(t, 47.0, -30.0), ephemeris::InstantError);
        for (const AddedBody body : {AddedBody::SunLowerLimb, AddedBody::SunUpperLimb}) {
            EXPECT_NO_THROW(sights.reduce(core, body, dr, t, 30.0, t));
            EXPECT_NO_THROW(sights.place(core, body, t, 47.0, -30.0));
        }
    }
    // The first and last days inside.
    EXPECT_NO_THROW(sights.reduce(core, AddedBody::MoonLowerLimb, dr, unixTime(1950, 1, 1, 0, 0),
                                  30.0, unixTime(1950, 1, 1, 0, 0)));
    EXPECT_NO_THROW(sights.reduce(core, AddedBody::Saturn, dr, unixTime(2100, 12, 31, 23, 0), 30.0,
                                  unixTime(2100, 12, 31, 23, 0)));
}

// The run to the reference time: the same sight taken an hour before the fix's time, on a course
// straight toward the body at 6 knots, is advanced by 6 NM.
TEST_F(AddedSightReduction, TheSightIsRunToTheReferenceTime) {
    const Position& p = kPositions[0];
    const std::optional<std::int64_t> t = timeWithAltitude(AddedBody::Jupiter, p, 20.0, 60.0);
    ASSERT_TRUE(t.has_value());
    const ObserverValues still = drOf(p);
    const AddedReduction at = sights.reduce(core, AddedBody::Jupiter, still, *t, 35.0, *t);
    const double zn = at.sight.zn_deg();
    const ObserverValues moving(still.lat(), still.lon(), kEyeM, kIndexArcmin, zn, 6.0);
    const AddedReduction run = sights.reduce(core, AddedBody::Jupiter, moving, *t, 35.0, *t + 3600);
    EXPECT_NEAR(run.sight.run_arcmin(), 6.0, 1e-9);
    EXPECT_NEAR(run.sight.intercept_nm() - at.sight.intercept_nm(), 6.0, 1e-9);
    EXPECT_DOUBLE_EQ(run.sight.ho_deg(), at.sight.ho_deg());
}

// The Position tab's Moon: its altitude as seen from the surface of the ellipsoid (the parallax
// taken off, with the flattening's 0.3′), not the geocentric one 1° higher.
TEST_F(AddedSightReduction, TheMoonsPlaceIsAsSeenFromTheSurface) {
    for (const Position& p : kPositions) {
        SCOPED_TRACE(p.name);
        const std::optional<std::int64_t> t =
            timeWithAltitude(AddedBody::MoonLowerLimb, p, 10.0, 80.0);
        ASSERT_TRUE(t.has_value());
        const ephemeris::BodyPlace place = truePlace(core, eph, AddedBody::MoonLowerLimb, *t);
        const SkyPlace shown = sights.place(core, AddedBody::MoonLowerLimb, *t, p.lat, p.lon);
        const double seen = limbAltitudeSeen(place, Limb::Centre, p.lat, p.lon);
        EXPECT_NEAR(shown.altDeg * 60.0, seen * 60.0, 0.05);
    }
}

}  // namespace
