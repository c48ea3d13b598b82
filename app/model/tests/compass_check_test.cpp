// The compass check against published worked examples of compass error, deviation and amplitude,
// hand-worked cases (their working beside them), and the azimuths of the core's own horizontal
// place formula, which reaches them from the hour angle by a different road.
#include "model/compass_check.h"
#include "model/body_reduction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using namespace skyreckon::model;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

double dm(double degrees, double minutes) {
    return degrees + std::copysign(minutes / 60.0, degrees);
}

// ---------------------------------------------------------------------------------------------
// Compass error and deviation.

// True = Compass + error: east when the compass reads low. The marine-examination example is
// "Exercise 29: rising/setting azimuth of the Sun" (marinegyaan.com): true azimuth 079.7°,
// compass 090.0°, error 10.3° W, variation 5° W, deviation 5.3° W.
TEST(CompassError, EastWhenTheCompassReadsLow) {
    struct Case {
        const char* what;
        double trueDeg, compassDeg, errorDeg;
    };
    const std::vector<Case> cases = {
        {"compass low: east", 100.0, 98.0, 2.0},
        {"compass high: west", 98.0, 100.0, -2.0},
        {"through north, compass low", 2.0, 358.0, 4.0},
        {"through north, compass high", 358.0, 2.0, -4.0},
        {"a tenth either side of north", 359.9, 0.1, -0.2},
        {"no error", 231.5, 231.5, 0.0},
        {"marinegyaan exercise 29: 10.3° W", 79.7, 90.0, -10.3},
        {"opposite bearings fold to +180", 90.0, 270.0, 180.0},
        {"opposite bearings the other way also +180", 270.0, 90.0, 180.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(compassError(c.trueDeg, c.compassDeg), c.errorDeg, 1e-9);
    }
}

TEST(CompassError, DeviationIsTheErrorLessTheVariation) {
    struct Case {
        const char* what;
        double errorDeg, variationDeg, deviationDeg;
    };
    const std::vector<Case> cases = {
        {"error 2° E, variation 5° W: deviation 7° E", 2.0, -5.0, 7.0},
        {"marinegyaan exercise 29: error 10.3° W, variation 5° W", -10.3, -5.0, -5.3},
        {"error all variation", 3.0, 3.0, 0.0},
        {"error 1° W, variation 4° E: deviation 5° W", -1.0, 4.0, -5.0},
        {"folded: 179° E less 3° W", 179.0, -3.0, -178.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(deviation(c.errorDeg, c.variationDeg), c.deviationDeg, 1e-9);
    }
    // The whole check: true 100°, compass 098°, variation 5° W.
    EXPECT_NEAR(deviation(compassError(100.0, 98.0), -5.0), 7.0, 1e-9);
}

TEST(CompassError, FoldingAndValidBearings) {
    struct Fold {
        double in, out;
    };
    for (const Fold& f :
         {Fold{0.0, 0.0}, Fold{180.0, 180.0}, Fold{-180.0, 180.0}, Fold{190.0, -170.0},
          Fold{-190.0, 170.0}, Fold{540.0, 180.0}, Fold{-725.0, -5.0}, Fold{359.0, -1.0}}) {
        SCOPED_TRACE(f.in);
        EXPECT_NEAR(foldSigned(f.in), f.out, 1e-9);
    }
    EXPECT_TRUE(std::isnan(foldSigned(kNaN)));
    EXPECT_TRUE(std::isnan(foldSigned(kInf)));

    struct Bearing {
        double deg;
        bool valid;
    };
    for (const Bearing& b : {Bearing{0.0, true}, Bearing{180.0, true}, Bearing{359.99, true},
                             Bearing{360.0, false}, Bearing{-0.1, false}, Bearing{400.0, false},
                             Bearing{kNaN, false}, Bearing{kInf, false}, Bearing{-kInf, false}}) {
        SCOPED_TRACE(b.deg);
        EXPECT_EQ(validBearing(b.deg), b.valid);
    }
}

// ---------------------------------------------------------------------------------------------
// Amplitudes on the celestial horizon.

// U.S. Navy, Quartermaster training manual (NAVEDTRA 14220 and 14221), chapter 9, "Amplitude of
// the Sun": DR latitude 51°04.6′ N, the setting Sun's declination 19°00.4′ N; Bowditch's amplitude
// table entered at 51° and 19° gives 31.2°, W 31.2° N, so Zn = 270° + 31.2° = 301.2°; the bearing
// observed was 300.0°, an error of 1.2° E. The exact formula gives 31.22° at the example's own
// figures: 0.05° covers the table's rounding.
TEST(Amplitude, QuartermasterSettingSunExample) {
    const std::optional<Amplitude> a = amplitudeAt(dm(51, 4.6), dm(19, 0.4), false);
    ASSERT_TRUE(a.has_value());
    EXPECT_NEAR(a->amplitudeDeg, 31.2, 0.05);
    EXPECT_TRUE(a->north);
    EXPECT_NEAR(a->azimuthDeg, 301.2, 0.05);
    EXPECT_NEAR(compassError(a->azimuthDeg, 300.0), 1.2, 0.05);
}

// Hand-worked: latitude 30° N, declination 20° N: sin A = sin 20° / cos 30° = 0.342020 /
// 0.866025 = 0.394931, A = 23.2617°, named N. The four quadrants follow from the naming rules
// (rising from east, setting from west, toward the declination's side); the latitude's name does
// not enter (cos φ is the same north or south).
TEST(Amplitude, HandWorkedInEveryQuadrant) {
    constexpr double kA = 23.261661;
    struct Case {
        const char* what;
        double lat, dec;
        bool rising, north;
        double azimuth;
    };
    const std::vector<Case> cases = {
        {"30° N, 20° N, rising: E 23.26° N", 30.0, 20.0, true, true, 90.0 - kA},
        {"30° N, 20° N, setting: W 23.26° N", 30.0, 20.0, false, true, 270.0 + kA},
        {"30° N, 20° S, rising: E 23.26° S", 30.0, -20.0, true, false, 90.0 + kA},
        {"30° N, 20° S, setting: W 23.26° S", 30.0, -20.0, false, false, 270.0 - kA},
        {"30° S, 20° N, rising", -30.0, 20.0, true, true, 90.0 - kA},
        {"30° S, 20° S, setting", -30.0, -20.0, false, false, 270.0 - kA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Amplitude> a = amplitudeAt(c.lat, c.dec, c.rising);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(a->amplitudeDeg, kA, 1e-6);
        EXPECT_EQ(a->north, c.north);
        EXPECT_NEAR(a->azimuthDeg, c.azimuth, 1e-6);
    }
}

// On the equator the amplitude is the declination; at the equinox the Sun rises due east and
// sets due west from every latitude the method serves.
TEST(Amplitude, EquatorAndEquinox) {
    for (const double dec : {0.0, 10.0, -23.44, 23.44}) {
        SCOPED_TRACE(dec);
        const std::optional<Amplitude> a = amplitudeAt(0.0, dec, true);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(a->amplitudeDeg, std::fabs(dec), 1e-9);
        EXPECT_EQ(a->north, dec >= 0.0);
    }
    for (const double lat : {-70.0, -45.0, 0.0, 20.0, 69.9}) {
        SCOPED_TRACE(lat);
        const std::optional<Amplitude> rise = amplitudeAt(lat, 0.0, true);
        const std::optional<Amplitude> set = amplitudeAt(lat, 0.0, false);
        ASSERT_TRUE(rise.has_value() && set.has_value());
        EXPECT_NEAR(rise->amplitudeDeg, 0.0, 1e-12);
        EXPECT_NEAR(rise->azimuthDeg, 90.0, 1e-12);
        EXPECT_NEAR(set->azimuthDeg, 270.0, 1e-12);
    }
}

// Nothing is offered above 70° (and amplitudeSafe says why), nor for a body that does not cross
// the horizon. 60° N with declination 31° N: sin δ / cos φ = 0.5150 / 0.5 > 1, it never sets;
// 65° N with 26° S: −0.4384 / 0.4226 < −1, it never rises. Both latitudes are safe, so the card
// can tell "does not rise or set" from "not safe".
TEST(Amplitude, RefusedAbove70DegreesAndForBodiesThatDoNotCross) {
    struct Case {
        const char* what;
        double lat, dec;
        bool safe, offered;
    };
    const std::vector<Case> cases = {
        {"70° N exactly: still offered", 70.0, 5.0, true, true},
        {"70.5° N, a Sun that rises and sets", 70.5, 5.0, false, false},
        {"71° S", -71.0, -5.0, false, false},
        {"the pole", 90.0, 0.0, false, false},
        {"60° N, 31° N: never sets", 60.0, 31.0, true, false},
        {"65° N, 26° S: never rises", 65.0, -26.0, true, false},
        {"60° S, 31° S: never sets", -60.0, -31.0, true, false},
        {"latitude not a number", kNaN, 10.0, false, false},
        {"declination not a number", 30.0, kNaN, true, false},
        {"declination past the pole", 30.0, 91.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(amplitudeSafe(c.lat), c.safe);
        for (const bool rising : {true, false}) {
            EXPECT_EQ(amplitudeAt(c.lat, c.dec, rising).has_value(), c.offered);
            EXPECT_EQ(visibleAmplitude(c.lat, c.dec, 3.0, rising).has_value(), c.offered && c.safe);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The azimuth at an altitude, and the visible horizon.

// The core's horizontal place gives the altitude and azimuth of a body from its hour angle
// (atan2 of the direction's components); the azimuth at that altitude, from the latitude and
// declination alone, must agree. East of the meridian is the rising side. Hour angles near the
// meridian are left out: there the azimuth hardly depends on the altitude.
TEST(AzimuthAtAltitude, AgreesWithTheHorizontalPlace) {
    for (const double lat : {-60.0, -20.0, 0.0, 35.0, 65.0, 80.0}) {
        for (const double dec : {-23.0, 0.0, 15.0, 40.0}) {
            for (const double lha : {-150.0, -100.0, -75.0, -30.0, 30.0, 75.0, 100.0, 150.0}) {
                SCOPED_TRACE(testing::Message() << lat << " " << dec << " " << lha);
                const Horizontal h = horizontalPlace(lha, dec, lat, 0.0);
                if (std::fabs(h.altDeg) > 60.0) continue;
                const std::optional<double> zn =
                    azimuthAtAltitude(lat, dec, h.altDeg, h.azDeg < 180.0);
                ASSERT_TRUE(zn.has_value());
                EXPECT_NEAR(*zn, h.azDeg, 1e-6);
            }
        }
    }
}

TEST(AzimuthAtAltitude, OnTheCelestialHorizonItIsTheAmplitudesAzimuth) {
    for (const double lat : {-70.0, -35.0, 0.0, 51.0, 70.0}) {
        for (const double dec : {-23.4, -5.0, 0.0, 12.0, 19.0}) {
            for (const bool rising : {true, false}) {
                SCOPED_TRACE(testing::Message() << lat << " " << dec << " " << rising);
                const std::optional<Amplitude> a = amplitudeAt(lat, dec, rising);
                const std::optional<double> zn = azimuthAtAltitude(lat, dec, 0.0, rising);
                // Both absent for the Sun at 23.4° from 70° (sin δ / cos φ = 1.16).
                ASSERT_EQ(a.has_value(), zn.has_value());
                if (a) {
                    EXPECT_NEAR(*zn, a->azimuthDeg, 1e-9);
                }
            }
        }
    }
}

TEST(AzimuthAtAltitude, AbsentWhereTheTriangleHasNoAnswer) {
    // In 40° N a body of declination 10° N is highest on the meridian at 90° − 40° + 10° = 60°
    // and lowest below the pole at 10° + 40° − 90° = −40°.
    EXPECT_FALSE(azimuthAtAltitude(40.0, 10.0, 70.0, true).has_value());
    EXPECT_FALSE(azimuthAtAltitude(40.0, 10.0, -45.0, true).has_value());
    EXPECT_TRUE(azimuthAtAltitude(40.0, 10.0, 59.0, true).has_value());
    EXPECT_FALSE(azimuthAtAltitude(90.0, 10.0, 10.0, true).has_value());  // at the pole
    EXPECT_FALSE(azimuthAtAltitude(40.0, 10.0, 90.0, true).has_value());  // in the zenith
    EXPECT_FALSE(azimuthAtAltitude(kNaN, 10.0, 10.0, true).has_value());
    EXPECT_FALSE(azimuthAtAltitude(40.0, 10.0, kInf, true).has_value());
}

// The Sun's centre on the visible horizon: −(34′ + 1.76′ √h) + 0.15′. From the water (0 m)
// −33.85′; from 4 m, dip 3.52′, −37.37′; from 9 m, dip 5.28′, −39.13′.
TEST(VisibleAmplitude, TheSunsCentreOnTheVisibleHorizon) {
    struct Case {
        double eyeM, altArcmin;
    };
    for (const Case& c : {Case{0.0, -33.85}, Case{4.0, -37.37}, Case{9.0, -39.13}}) {
        SCOPED_TRACE(c.eyeM);
        EXPECT_NEAR(sunCentreOnVisibleHorizonDeg(c.eyeM) * 60.0, c.altArcmin, 1e-9);
    }
    for (const double bad : {-1.0, kNaN, kInf}) {
        SCOPED_TRACE(bad);
        EXPECT_TRUE(std::isnan(sunCentreOnVisibleHorizonDeg(bad)));
        EXPECT_FALSE(visibleAmplitude(30.0, 10.0, bad, true).has_value());
    }
}

// Hand-worked: 40° N, the equinoctial Sun (δ 0), eye 4 m, h = −37.37′: cos Z = −sin φ sin h /
// (cos φ cos h) = tan 40° · tan 37.37′ = 0.839100 × 0.010871 = 0.009122, Z = 89.477°: E 0.52° N
// at rising (089.48°), W 0.52° N at setting (270.52°). In 40° S the same, toward the south.
TEST(VisibleAmplitude, HandWorkedEquinoxIn40Degrees) {
    struct Case {
        const char* what;
        double lat;
        bool rising, north;
        double azimuth;
    };
    const std::vector<Case> cases = {
        {"40° N rising", 40.0, true, true, 89.477353},
        {"40° N setting", 40.0, false, true, 270.522647},
        {"40° S rising", -40.0, true, false, 90.522647},
        {"40° S setting", -40.0, false, false, 269.477353},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<Amplitude> a = visibleAmplitude(c.lat, 0.0, 4.0, c.rising);
        ASSERT_TRUE(a.has_value());
        EXPECT_NEAR(a->amplitudeDeg, 0.522647, 1e-6);
        EXPECT_EQ(a->north, c.north);
        EXPECT_NEAR(a->azimuthDeg, c.azimuth, 1e-6);
    }
}

// Seen on the visible horizon the Sun is still below the celestial one, on the side of the
// elevated pole: the navigator's rule is that the correction to the celestial horizon is applied
// away from the elevated pole. The shift is some tan φ · 0.6° / sin Z: under 3° up to 65° of
// latitude with the Sun's declinations.
TEST(VisibleAmplitude, LiesTowardTheElevatedPole) {
    for (const double lat : {-65.0, -30.0, -5.0, 5.0, 30.0, 65.0}) {
        for (const double dec : {-20.0, 0.0, 20.0}) {
            for (const bool rising : {true, false}) {
                SCOPED_TRACE(testing::Message() << lat << " " << dec << " " << rising);
                const std::optional<Amplitude> celestial = amplitudeAt(lat, dec, rising);
                const std::optional<Amplitude> visible = visibleAmplitude(lat, dec, 3.0, rising);
                ASSERT_TRUE(celestial.has_value() && visible.has_value());
                // Northward is toward 0° from the east, toward 360° from the west.
                const double northward =
                    (rising ? -1.0 : 1.0) * (visible->azimuthDeg - celestial->azimuthDeg);
                if (lat > 0.0) {
                    EXPECT_GT(northward, 0.0);
                } else {
                    EXPECT_LT(northward, 0.0);
                }
                EXPECT_LT(std::fabs(northward), 3.0);
            }
        }
    }
}

// 60° N, the Sun at 30.3° S culminates 0.3° below the celestial horizon: it never rises there,
// yet from the water its centre touches the visible horizon (−33.85′) near noon, bearing
// Z = 172.77° (cos Z = (sin δ − sin φ sin h) / (cos φ cos h) = −0.99205).
TEST(VisibleAmplitude, SeenOnlyOnTheVisibleHorizon) {
    EXPECT_FALSE(amplitudeAt(60.0, -30.3, true).has_value());
    const std::optional<Amplitude> a = visibleAmplitude(60.0, -30.3, 0.0, true);
    ASSERT_TRUE(a.has_value());
    EXPECT_NEAR(a->azimuthDeg, 172.769964, 1e-5);
    EXPECT_FALSE(a->north);
    EXPECT_NEAR(a->amplitudeDeg, 82.769964, 1e-5);
}

}  // namespace
