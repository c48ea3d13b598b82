// The added bodies' altitude corrections and spherical figures against published worked examples
// and, where no example was found, against cases that follow from the geometry (each derivation
// is stated beside its case). Every example is fed its own almanac figures (HP, apparent altitude,
// refraction where it gives one) so only the reduction itself is under test.
#include "model/body_reduction.h"
#include "units/angle_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

using namespace skyreckon::model;

namespace {

using skyreckon::units::kRadPerDeg;

double dm(double degrees, double minutes) {
    return degrees + std::copysign(minutes / 60.0, degrees == 0.0 ? minutes : degrees);
}

// Mean refraction by Bennett's formula, R = cot(H + 7.31 / (H + 4.4)) minutes of arc, H the
// apparent altitude in degrees (G. G. Bennett, The Journal of Navigation 35, 1982): the
// refraction of the almanac's tables to 0.1′ above 10°. Used where an example gives its total
// correction from the almanac's tables but not the refraction inside it.
double bennettArcmin(double hDeg) {
    return 1.0 / std::tan((hDeg + 7.31 / (hDeg + 4.4)) * kRadPerDeg);
}

// The Moon's geocentric semi-diameter from its horizontal parallax, SD = 0.2724 HP, the relation
// the Nautical Almanac's own worked examples use (Nautical Almanac 2013, pp. 259 and 281, as
// quoted by Stan K, NavList, "Moon altitude correction question", 2013 Aug 17).
double moonSdArcmin(double hpArcmin) {
    return 0.2724 * hpArcmin;
}

DiscFigures moonFigures(double hpArcmin) {
    return {hpArcmin / 60.0, moonSdArcmin(hpArcmin) / 60.0};
}

// The total correction (Ho − Ha, minutes of arc) of a Moon limb at apparent altitude haDeg with
// no index error and no dip, at the equator (the almanac's Moon tables make no allowance for the
// observer's latitude).
double moonCorrection(double haDeg, double hpArcmin, Limb limb, double refractionArcmin) {
    const AltitudeCorrections c = correctAltitude(haDeg, 0.0, 0.0, refractionArcmin, limb,
                                                  moonFigures(hpArcmin), true, 0.0, 180.0);
    return (c.hoDeg - haDeg) * 60.0;
}

// ---------------------------------------------------------------------------------------------
// The Moon: published sights.

struct MoonExample {
    const char* name;
    const char* source;
    double haDeg;             // apparent altitude of the limb (after index correction and dip)
    double hpArcmin;          // horizontal parallax of the almanac's daily page
    double refractionArcmin;  // the example's own, or Bennett's where it gives none (< 0)
    Limb limb;
    double correctionArcmin;  // Ho − Ha of the example
    double toleranceArcmin;
};

// Tolerances: the Nautical Almanac's Moon tables are printed to 0.1′ and read by interpolation
// (0.1′), their refraction is a mean one for 10 °C and 1010 hPa (Bennett's formula is within
// 0.05′ of it above 30°): 0.2′ for sights reduced with the tables. Stan K's figures are computed
// from the formulas of the almanac's own examples, rounded to 0.1′ (0.05′), and leave out the
// augmentation, which the parallax taken at the limb rather than the centre cancels to 0.02′
// (David Iwancio, NavList, "Moon corrections: how computation order affects the result",
// 2020 Sep 1): 0.1′.
const MoonExample kMoonExamples[] = {
    // Gary LaPook, NavList, "Re: Moon sight?", 2014 Oct 4: Ha 31°01.9′, HP 59.3′; the Nautical
    // Almanac's Moon table gives +58.5′ and the lower-limb HP correction +6.8′, Ho 32°07.2′.
    {"LaPook2014LowerLimb", "NavList 2014-10-04 (Gary LaPook)", dm(31, 1.9), 59.3, -1.0,
     Limb::Lower, 58.5 + 6.8, 0.2},
    // Sean C, NavList, "Lunarian Apprenticeship", 2017 Jan 9 (an artificial horizon: no dip):
    // Ha 34°35.7′, HP 58.4′; main correction +56.7′, lower limb +5.9′ (total +62.6′), upper limb
    // +4.1′ less the table's 30′ (total +30.8′).
    {"SeanC2017LowerLimb", "NavList 2017-01-09 (Sean C)", dm(34, 35.7), 58.4, -1.0, Limb::Lower,
     56.7 + 5.9, 0.2},
    {"SeanC2017UpperLimb", "NavList 2017-01-09 (Sean C)", dm(34, 35.7), 58.4, -1.0, Limb::Upper,
     56.7 + 4.1 - 30.0, 0.2},
    // Stan K, NavList, "Moon altitude correction question", 2013 Aug 17: Ha 80°, HP 60.3′ by the
    // formulas of the almanac's examples: refraction −0.175′, parallax +10.471′, semi-diameter
    // ±16.426′: lower limb +26.7′, upper limb −6.1′.
    {"StanK2013LowerLimbHigh", "NavList 2013-08-17 (Stan K)", 80.0, 60.3, 0.175, Limb::Lower, 26.7,
     0.1},
    {"StanK2013UpperLimbHigh", "NavList 2013-08-17 (Stan K)", 80.0, 60.3, 0.175, Limb::Upper, -6.1,
     0.1},
};

class MoonPublished : public ::testing::TestWithParam<MoonExample> {};

TEST_P(MoonPublished, CorrectionMatchesTheExample) {
    const MoonExample& e = GetParam();
    const double refraction =
        e.refractionArcmin < 0.0 ? bennettArcmin(e.haDeg) : e.refractionArcmin;
    EXPECT_NEAR(moonCorrection(e.haDeg, e.hpArcmin, e.limb, refraction), e.correctionArcmin,
                e.toleranceArcmin)
        << e.source;
}

INSTANTIATE_TEST_SUITE_P(Examples, MoonPublished, ::testing::ValuesIn(kMoonExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Sean C's example also gives the centre: the mean of the two limbs' corrections less 15′,
// Ho 35°22.4′, and 35°22.3′ by computing refraction and parallax directly.
TEST(MoonPublished, TheTwoLimbsBracketTheCentre) {
    const double ha = dm(34, 35.7);
    const double r = bennettArcmin(ha);
    const double lower = moonCorrection(ha, 58.4, Limb::Lower, r);
    const double upper = moonCorrection(ha, 58.4, Limb::Upper, r);
    const double centre = moonCorrection(ha, 58.4, Limb::Centre, r);
    EXPECT_NEAR(ha + centre / 60.0, dm(35, 22.3), 0.2 / 60.0);
    // The limbs lie a semi-diameter (about 15.9′ here) either side of the centre.
    EXPECT_NEAR(lower - centre, moonSdArcmin(58.4), 0.2);
    EXPECT_NEAR(centre - upper, moonSdArcmin(58.4), 0.2);
}

// ---------------------------------------------------------------------------------------------
// The Moon: the parts of the correction.

// The semi-diameter's sign follows the limb: the lower limb is below the centre (add), the upper
// above (subtract), a centre sight has none; its size is the semi-diameter as the observer sees
// it, larger than the geocentric one.
TEST(MoonCorrections, TheSemiDiameterTakesTheLimbsSign) {
    const DiscFigures f = moonFigures(57.0);
    const double sd = moonSdArcmin(57.0);
    for (const double hs : {5.0, 30.0, 60.0, 85.0}) {
        SCOPED_TRACE(hs);
        const auto lower = correctAltitude(hs, 0.0, 0.0, 1.0, Limb::Lower, f, true, 0.0, 180.0);
        const auto upper = correctAltitude(hs, 0.0, 0.0, 1.0, Limb::Upper, f, true, 0.0, 180.0);
        const auto centre = correctAltitude(hs, 0.0, 0.0, 1.0, Limb::Centre, f, true, 0.0, 180.0);
        EXPECT_GE(lower.semiDiameterArcmin, sd);
        EXPECT_LT(lower.semiDiameterArcmin, sd + 0.31);
        EXPECT_LE(upper.semiDiameterArcmin, -sd);
        EXPECT_GT(upper.semiDiameterArcmin, -sd - 0.31);
        EXPECT_EQ(centre.semiDiameterArcmin, 0.0);
        EXPECT_GT(lower.hoDeg, centre.hoDeg);
        EXPECT_LT(upper.hoDeg, centre.hoDeg);
    }
}

// The augmentation: the observer is nearer the Moon than the Earth's centre by up to one Earth
// radius (the Moon overhead), so its disc looks larger by SD · sin HP · sin H, nothing on the
// horizon and about 0.3′ overhead. Norie's augmentation table gives 0.3′ at 88° with HP 61.5′
// (Eric Fernandez, NavList, "Moon corrections: how computation order affects the result",
// 2020 Aug 31); at 30° it is half the overhead value (sin 30°).
struct AugmentationCase {
    double hDeg;
    double expectedArcmin;
    double toleranceArcmin;
};

TEST(MoonCorrections, TheAugmentationGrowsFromNothingOnTheHorizonToAThirdOfAMinuteOverhead) {
    const double hp = 61.5, sd = moonSdArcmin(61.5);
    // 0.30′ to first order in sin HP; the second-order term, SD sin² HP, is 0.005′.
    const double overhead = sd * std::sin(hp / 60.0 * kRadPerDeg);
    const AugmentationCase cases[] = {
        {0.0, 0.0, 1e-9},
        {30.0, overhead / 2.0, 0.01},
        {88.0, 0.3, 0.02},
        {90.0, overhead, 0.01},
    };
    for (const AugmentationCase& c : cases) {
        SCOPED_TRACE(c.hDeg);
        const double augmented = augmentedSemiDiameter(sd / 60.0, hp / 60.0, c.hDeg) * 60.0;
        EXPECT_NEAR(augmented - sd, c.expectedArcmin, c.toleranceArcmin);
    }
}

// A lower-limb and an upper-limb sight of the same Moon are the same centre: the limbs the
// observer sees lie the augmented semi-diameter below and above the centre's apparent altitude,
// and the two must reduce to one Ho (a wrong sign of the augmentation, or of the limb, splits
// them by 0.6′ or 32′).
TEST(MoonCorrections, BothLimbsOfOneMoonGiveOneObservedAltitude) {
    for (const double hp : {54.0, 61.4}) {
        for (const double centre : {3.0, 25.0, 50.0, 75.0, 88.0}) {
            SCOPED_TRACE(testing::Message() << "HP " << hp << " centre " << centre);
            const DiscFigures f = moonFigures(hp);
            const double sdSeen =
                augmentedSemiDiameter(f.semiDiameterDeg, f.horizontalParallaxDeg, centre);
            const auto lower =
                correctAltitude(centre - sdSeen, 0.0, 0.0, 0.0, Limb::Lower, f, true, 0.0, 180.0);
            const auto upper =
                correctAltitude(centre + sdSeen, 0.0, 0.0, 0.0, Limb::Upper, f, true, 0.0, 180.0);
            EXPECT_NEAR(lower.hoDeg * 60.0, upper.hoDeg * 60.0, 0.01);
            // And the parallax in altitude of that centre: sin p = sin HP cos H.
            const double p =
                std::asin(std::sin(hp / 60.0 * kRadPerDeg) * std::cos(centre * kRadPerDeg)) /
                kRadPerDeg * 60.0;
            EXPECT_NEAR(lower.parallaxArcmin, p, 0.01);
            EXPECT_NEAR(upper.parallaxArcmin, p, 0.01);
        }
    }
}

// The Earth's flattening. The Nautical Almanac's sight reduction procedure adds to the Moon's
// parallax in altitude OB = −0.0032° sin² φ cos H + 0.0032° sin 2φ cos Z sin H (Lars Bergman,
// NavList, "Oblateness correction", 2010 Nov 30, quoting the almanac; George Huxtable's reply
// of the same day on its symmetry between the hemispheres), 0.0032° being f · HP for a mean HP
// of 57.3′. The first term: away from the equator the observer is nearer the Earth's axis and
// the parallax smaller (0.2′ near the pole with the Moon low). The second: the plumb line misses
// the Earth's centre, so the Moon high on the meridian at middle latitudes is 0.2′ lower (bearing
// toward the equator) or higher (toward the pole) than the spherical Earth puts it. Nothing at
// the equator; east or west (Z 090°, 270°) only the first term.
struct OblatenessCase {
    double latDeg;
    double haDeg;
    double azDeg;
};

TEST(MoonCorrections, TheFlatteningOfTheEarthAsTheAlmanacCorrectsForIt) {
    const double hp = 57.3;
    const OblatenessCase cases[] = {
        {0.0, 20.0, 180.0}, {30.0, 20.0, 90.0},   {60.0, 10.0, 270.0}, {-60.0, 10.0, 90.0},
        {80.0, 5.0, 90.0},  {80.0, 70.0, 270.0},  {45.0, 80.0, 180.0}, {45.0, 80.0, 0.0},
        {-45.0, 80.0, 0.0}, {-45.0, 80.0, 180.0}, {30.0, 45.0, 135.0}, {-20.0, 60.0, 330.0},
    };
    for (const OblatenessCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.latDeg << " " << c.haDeg << " " << c.azDeg);
        const auto atEquator = correctAltitude(c.haDeg, 0.0, 0.0, 0.0, Limb::Lower, moonFigures(hp),
                                               true, 0.0, c.azDeg);
        const auto atLatitude = correctAltitude(c.haDeg, 0.0, 0.0, 0.0, Limb::Lower,
                                                moonFigures(hp), true, c.latDeg, c.azDeg);
        const double s = std::sin(c.latDeg * kRadPerDeg);
        const double h = (atEquator.hoDeg - atEquator.parallaxArcmin / 60.0) * kRadPerDeg;
        const double ob =
            -0.0032 * s * s * std::cos(h) + 0.0032 * std::sin(2.0 * c.latDeg * kRadPerDeg) *
                                                std::cos(c.azDeg * kRadPerDeg) * std::sin(h);
        EXPECT_NEAR((atLatitude.hoDeg - atEquator.hoDeg) * 60.0, ob * 60.0, 0.01);
    }
}

// The sextant's own corrections: the index correction is added, dip and refraction subtracted,
// whatever the body; a planet or star sight (not the Moon) takes the semi-diameter only when a
// limb is observed and the parallax as HP cos H.
// "Finding (Ho) of stars" (nauticalinformation.blogspot.com, 2007 Oct 30): Antares, 28 February
// 1981, Hs 38°18.7′, index error 2.4′ on the arc (index correction −2.4′), height of eye 40 ft
// (dip −6.1′), Ha 38°10.2′, the almanac's stars-and-planets correction −1.2′: Ho 38°09.0′.
TEST(SextantCorrections, AStarSightOfThePublishedExample) {
    const auto r =
        correctAltitude(dm(38, 18.7), -2.4, 6.1, 1.2, Limb::Centre, {}, false, 30.0, 200.0);
    EXPECT_NEAR(r.hoDeg * 60.0, dm(38, 9.0) * 60.0, 1e-6);
    EXPECT_EQ(r.parallaxArcmin, 0.0);
    EXPECT_EQ(r.semiDiameterArcmin, 0.0);
}

TEST(SextantCorrections, IndexDipAndRefractionEnterWithTheirSigns) {
    const auto base = correctAltitude(40.0, 0.0, 0.0, 0.0, Limb::Centre, {}, false, 0.0, 180.0);
    EXPECT_DOUBLE_EQ(base.hoDeg, 40.0);
    const auto corrected =
        correctAltitude(40.0, 2.5, 5.3, 1.2, Limb::Centre, {}, false, 0.0, 180.0);
    EXPECT_NEAR((corrected.hoDeg - 40.0) * 60.0, 2.5 - 5.3 - 1.2, 1e-9);
    EXPECT_DOUBLE_EQ(corrected.dipArcmin, 5.3);
    EXPECT_DOUBLE_EQ(corrected.refractionArcmin, 1.2);
}

// Mars and Venus: their horizontal parallax is the Sun's 0.15′ divided by their distance in
// astronomical units; Mars at 1.77 AU has HP 0.08′, which the navigator adds as 0.1′ (Frank
// Reed, NavList, "Mars sight reduction", 2014 Nov 19). The parallax in altitude is HP cos H:
// all of it on the horizon, none overhead. Venus near inferior conjunction (0.27 AU) has 0.56′.
struct PlanetCase {
    double hpArcmin;
    double haDeg;
};

TEST(PlanetCorrections, TheParallaxIsTheHorizontalParallaxTimesCosH) {
    const PlanetCase cases[] = {{0.15 / 1.77, 0.0},
                                {0.15 / 1.77, 45.0},
                                {0.15 / 1.77, 90.0},
                                {0.15 / 0.27, 10.0},
                                {0.15 / 0.27, 60.0}};
    for (const PlanetCase& c : cases) {
        SCOPED_TRACE(c.haDeg);
        const auto r = correctAltitude(c.haDeg, 0.0, 0.0, 0.0, Limb::Centre,
                                       {c.hpArcmin / 60.0, 0.0}, false, 50.0, 180.0);
        EXPECT_NEAR(r.parallaxArcmin, c.hpArcmin * std::cos(c.haDeg * kRadPerDeg), 1e-6);
        EXPECT_EQ(r.semiDiameterArcmin, 0.0);
        // Not the Moon: no allowance for the latitude.
        const auto atEquator = correctAltitude(c.haDeg, 0.0, 0.0, 0.0, Limb::Centre,
                                               {c.hpArcmin / 60.0, 0.0}, false, 0.0, 180.0);
        EXPECT_DOUBLE_EQ(r.hoDeg, atEquator.hoDeg);
    }
    // Mars at 1.77 AU, low in the sky: the 0.1′ of the rule of thumb.
    const auto mars = correctAltitude(15.0, 0.0, 0.0, 0.0, Limb::Centre, {0.15 / 1.77 / 60.0, 0.0},
                                      false, 0.0, 180.0);
    EXPECT_NEAR(mars.parallaxArcmin, 0.1, 0.05);
}

// ---------------------------------------------------------------------------------------------
// The Sun's upper limb.

// Astro Navigation Demystified, "Unit 3 Part 2 – Altitude Correction tables for the Sun, Stars
// and Planets" (astronavigationdemystified.com): 12 February, sextant altitude 14°35.5′, index
// error −2.3′, height of eye 4.2 m (dip −3.6′), Ha 14°29.6′; the almanac's Sun table (October to
// March, semi-diameter 16.15′) gives +12.6′ for the lower limb (Ho 14°42.2′) and −19.7′ for the
// upper limb (Ho 14°09.9′). The core's lower-limb correction without refraction is SD + 0.15′
// cos H; the upper limb's must be 2 SD = 32.3′ less, whatever the refraction.
TEST(SunUpperLimb, IsTheLowerLimbLessTwiceTheSemiDiameter) {
    const double hs = dm(14, 35.5), ic = -2.3, sd = 16.15;
    const double h = hs + ic / 60.0;
    const double lowerNoRefraction = sd + 0.15 * std::cos(h * kRadPerDeg);
    const double upperNoRefraction = sunUpperLimbCorrection(lowerNoRefraction, hs, ic);
    EXPECT_NEAR(upperNoRefraction - lowerNoRefraction, -19.7 - 12.6, 0.05);
    // The example's two observed altitudes from the one apparent altitude.
    const double ha = dm(14, 29.6);
    const double hoLower = ha + 12.6 / 60.0;
    EXPECT_NEAR((hoLower + (upperNoRefraction - lowerNoRefraction) / 60.0 - dm(14, 9.9)) * 60.0,
                0.0, 0.05);
}

// The same rule across the year's semi-diameters (15.8′ in July, 16.3′ in January) and from the
// horizon to the zenith; and what remains when both limbs are averaged is the parallax alone,
// 0.15′ cos H (the centre of the disc has no semi-diameter).
TEST(SunUpperLimb, AcrossTheYearAndTheSky) {
    for (const double sd : {15.8, 16.3}) {
        for (const double hs : {0.5, 20.0, 45.0, 70.0, 89.5}) {
            for (const double ic : {-3.0, 0.0, 2.0}) {
                SCOPED_TRACE(testing::Message() << sd << " " << hs << " " << ic);
                const double parallax = 0.15 * std::cos((hs + ic / 60.0) * kRadPerDeg);
                const double lower = sd + parallax;
                const double upper = sunUpperLimbCorrection(lower, hs, ic);
                EXPECT_NEAR(upper - lower, -2.0 * sd, 1e-9);
                EXPECT_NEAR((upper + lower) / 2.0, parallax, 1e-9);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Computed altitude and azimuth; the local hour angle.

struct PlaceCase {
    const char* why;
    double gha, dec, lat, lon;
    double alt, az;
};

// Cases whose answer follows from the figure: on the meridian the altitude is 90° − |φ − δ| and
// the body bears south when the observer is north of it; at the equator a body six hours from
// the meridian is on the horizon at azimuth 90° − δ east (LHA 270°) or 270° + δ west (LHA 90°),
// which puts one case in each quadrant; at the pole the altitude is the declination.
const PlaceCase kPlaces[] = {
    {"meridian, observer north of the body", 0.0, 10.0, 40.0, 0.0, 60.0, 180.0},
    {"meridian, observer south of the body", 0.0, 10.0, -20.0, 0.0, 60.0, 0.0},
    {"meridian, west longitude", 75.0, -5.0, 30.0, -75.0, 55.0, 180.0},
    {"lower transit below the pole", 180.0, 80.0, 50.0, 0.0, 40.0, 0.0},
    {"north-east quadrant", 270.0, 45.0, 0.0, 0.0, 0.0, 45.0},
    {"south-east quadrant", 350.0, -45.0, 0.0, -80.0, 0.0, 135.0},
    {"south-west quadrant", 10.0, -45.0, 0.0, 80.0, 0.0, 225.0},
    {"north-west quadrant", 90.0, 45.0, 0.0, 0.0, 0.0, 315.0},
    {"east on the equator", 270.0, 0.0, 0.0, 0.0, 0.0, 90.0},
    {"west on the equator", 45.0, 0.0, 0.0, 45.0, 0.0, 270.0},
    {"at the pole the altitude is the declination", 123.0, 23.5, 90.0, 0.0, 23.5, -1.0},
};

TEST(HorizontalPlace, AltitudeAndAzimuthInEveryQuadrant) {
    for (const PlaceCase& c : kPlaces) {
        SCOPED_TRACE(c.why);
        const Horizontal h = horizontalPlace(c.gha, c.dec, c.lat, c.lon);
        EXPECT_NEAR(h.altDeg, c.alt, 1e-9);
        if (c.az >= 0.0) {
            EXPECT_NEAR(h.azDeg, c.az, 1e-9);
        }
        EXPECT_GE(h.azDeg, 0.0);
        EXPECT_LT(h.azDeg, 360.0);
    }
}

// Off the special cases: the azimuth must point where the altitude rises fastest. A step of
// 1′ of latitude toward the azimuth (cos Zn) and of longitude (sin Zn / cos φ) raises the
// altitude by 1′, to first order.
TEST(HorizontalPlace, TheAzimuthPointsUpTheAltitudeSlope) {
    for (const double lha : {-150.0, -100.0, -45.0, -10.0, 10.0, 60.0, 120.0}) {
        for (const double lat : {-50.0, -10.0, 25.0, 55.0}) {
            for (const double dec : {-20.0, 5.0, 28.0}) {
                SCOPED_TRACE(testing::Message() << lha << " " << lat << " " << dec);
                const Horizontal h = horizontalPlace(lha, dec, lat, 0.0);
                if (h.altDeg < 1.0 || h.altDeg > 85.0) continue;
                const double step = 1.0 / 60.0 / 100.0;  // 0.01′ toward the body
                const double z = h.azDeg * kRadPerDeg;
                const Horizontal moved =
                    horizontalPlace(lha, dec, lat + step * std::cos(z),
                                    step * std::sin(z) / std::cos(lat * kRadPerDeg));
                EXPECT_NEAR((moved.altDeg - h.altDeg) / step, 1.0, 1e-3);
            }
        }
    }
}

TEST(LocalHourAngle, FoldsIntoPlusMinus180WestPositive) {
    struct Case {
        double gha, lon, lha;
    };
    const Case cases[] = {
        {350.0, -80.0, -90.0},  // 270° west of the meridian is 90° east of it
        {10.0, 175.0, -175.0}, {190.0, 0.0, -170.0}, {180.0, 0.0, 180.0}, {0.0, -180.0, 180.0},
        {45.0, 45.0, 90.0},    {359.5, 0.0, -0.5},   {0.5, -1.0, -0.5},   {720.0, 30.0, 30.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gha << " " << c.lon);
        EXPECT_NEAR(localHourAngle(c.gha, c.lon), c.lha, 1e-9);
    }
}

// The run toward the body: the whole run when the course is the azimuth, none across it, all of
// it away on the reciprocal.
TEST(RunTowardBody, IsTheRunResolvedAlongTheAzimuth) {
    EXPECT_NEAR(runTowardBody(90.0, 10.0, 0.5, 90.0), 5.0, 1e-9);
    EXPECT_NEAR(runTowardBody(0.0, 10.0, 0.5, 90.0), 0.0, 1e-9);
    EXPECT_NEAR(runTowardBody(270.0, 10.0, 0.5, 90.0), -5.0, 1e-9);
    EXPECT_NEAR(runTowardBody(350.0, 12.0, 1.0, 50.0), 6.0, 1e-9);   // 60° off: half of 12
    EXPECT_NEAR(runTowardBody(90.0, 10.0, -0.5, 90.0), -5.0, 1e-9);  // a sight after the time
}

// ---------------------------------------------------------------------------------------------
// The latitude from one altitude.

struct LatitudeCase {
    const char* why;
    double ho, dec, lha, nearLat;
    std::optional<double> lat;
    double toleranceDeg;
};

// Ernest Gallaudet Draper, "Lectures in Navigation" (1919), latitude by meridian altitude: the
// Sun at meridian altitude 60° (zenith distance 30°) with declination 10° N and the observer
// north of it: latitude 40° N; zenith distance 10° with the Sun 20° S and the observer north of
// it: latitude 10° S. The other cases follow from φ = δ ± (90° − Ho) on the meridian and from
// the triangle (no latitude sees a body 60° from the meridian higher than 30° when δ = 0).
const LatitudeCase kLatitudes[] = {
    {"Draper: meridian, observer north of the Sun", 60.0, 10.0, 0.0, 35.0, 40.0, 1e-9},
    {"Draper: zenith distance 10°, Sun 20° S", 80.0, -20.0, 0.0, -5.0, -10.0, 1e-9},
    {"meridian, observer south of the Sun", 60.0, 10.0, 0.0, -15.0, -20.0, 1e-9},
    {"meridian, southern Sun and southern observer", 70.0, -23.0, 0.0, -40.0, -43.0, 1e-9},
    {"below the pole (lower transit)", 40.0, 80.0, 180.0, 45.0, 50.0, 1e-9},
    {"the Sun in the zenith", 90.0, 15.0, 0.0, 14.0, 15.0, 1e-6},
    {"too high for its hour angle: no latitude", 80.0, 0.0, 60.0, 20.0, std::nullopt, 0.0},
    {"on the meridian with declination 0 no latitude sees it below the horizon", -5.0, 0.0, 0.0,
     20.0, std::nullopt, 0.0},
};

TEST(LatitudeFromAltitude, BranchesAndTheNoSolutionCase) {
    for (const LatitudeCase& c : kLatitudes) {
        SCOPED_TRACE(c.why);
        const std::optional<double> lat = latitudeFromAltitude(c.ho, c.dec, c.lha, c.nearLat);
        ASSERT_EQ(lat.has_value(), c.lat.has_value());
        if (lat) {
            EXPECT_NEAR(*lat, *c.lat, c.toleranceDeg);
        }
    }
}

// Reduction to the meridian: Greg Rudzinski, "Ex-Meridian by Formula" (gregrudzinski.blogspot.com,
// 2011 Jan 7), latitude 34° N, declination 20° S, the Sun observed 20 min 30 s before noon
// (meridian angle 5.125° east): the factor a = 1.89 gives 13.24′ to add to Ho for the meridian
// altitude, 36°00′ here (90° − 34° − 20°). So the sight read Ho = 36° − 13.24′, and solving the
// triangle exactly must give 34° back. The table's second-order neglect is 0.1′ at this hour
// angle.
TEST(LatitudeFromAltitude, ExMeridianSightOfThePublishedExample) {
    const double ho = 36.0 - 13.24 / 60.0;
    const std::optional<double> lat = latitudeFromAltitude(ho, -20.0, -5.125, 34.2);
    ASSERT_TRUE(lat.has_value());
    EXPECT_NEAR(*lat * 60.0, 34.0 * 60.0, 0.1);
}

// Polaris. The almanac's Polaris tables (a0 + a1 + a2 − 1°) are built on the second-order
// expansion of the triangle for a small polar distance p and hour angle h of Polaris (The
// American Practical Navigator, 1977 edition, article 2027, quoted by Ron Jones, NavList,
// "Latitude by Polaris", 2016 Mar 26; derived by Frank Reed, NavList, "Re: Polaris", 2009
// Jun 24): Lat = Ho − p cos h + (p/2) sin p sin² h tan(Lat), Polaris being above the pole
// (latitude Ho − p) at h = 0 and below it (Ho + p) at h = 180°. The exact solution must agree
// with it to its third-order remainder, under 0.02′ for p under 0.7°.
TEST(LatitudeFromAltitude, PolarisAgreesWithTheAlmanacsTableFormula) {
    for (const double dec : {89.3, 89.36}) {
        const double p = (90.0 - dec) * kRadPerDeg;
        for (const double ho : {15.0, 40.0, 65.0}) {
            for (const double h : {0.0, 40.0, 90.0, 135.0, 180.0, 250.0, 300.0}) {
                SCOPED_TRACE(testing::Message() << dec << " " << ho << " " << h);
                double lat = ho;  // the table's latitude argument, by iteration
                for (int i = 0; i < 5; ++i)
                    lat = ho + (-p * std::cos(h * kRadPerDeg) +
                                p / 2.0 * std::sin(p) * std::pow(std::sin(h * kRadPerDeg), 2) *
                                    std::tan(lat * kRadPerDeg)) /
                                   kRadPerDeg;
                const std::optional<double> exact =
                    latitudeFromAltitude(ho, dec, localHourAngle(h, 0.0), ho);
                ASSERT_TRUE(exact.has_value());
                EXPECT_NEAR(*exact * 60.0, lat * 60.0, 0.02);
            }
        }
    }
}

// The southern sky is the northern one reflected in the equator: the same altitude of a body
// at −δ gives −φ.
TEST(LatitudeFromAltitude, TheSouthernSkyMirrorsTheNorthern) {
    for (const double ho : {20.0, 45.0, 70.0}) {
        for (const double lha : {-4.0, 0.0, 3.0, 170.0}) {
            for (const double dec : {-15.0, 10.0, 88.5}) {
                SCOPED_TRACE(testing::Message() << ho << " " << lha << " " << dec);
                const auto north = latitudeFromAltitude(ho, dec, lha, 30.0);
                const auto south = latitudeFromAltitude(ho, -dec, lha, -30.0);
                ASSERT_EQ(north.has_value(), south.has_value());
                if (north) {
                    EXPECT_NEAR(*north, -*south, 1e-9);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The Moon's phase.

// Jean Meeus, Astronomical Algorithms, 2nd edition (1998), example 48.a, 1992 April 12 at 0h TD:
// the Sun at α₀ 20.6579°, δ₀ +8.6964°, R 149 971 520 km; the Moon at α 134.6885°, δ +13.7684°,
// Δ 368 410 km: elongation 110.7929°, phase angle 69.0756°, illuminated fraction k = 0.6786.
// GHA is GHA Aries less the right ascension, so the right ascensions enter with their signs
// changed. Then new (conjunction), full (opposition) and the quarters (elongation 90°: the phase
// angle is 90° less the Moon's distance over the Sun's, 0.15°, so k is 0.501).
TEST(IlluminatedFraction, MeeusExampleAndThePhases) {
    EXPECT_NEAR(illuminatedFraction(-20.6579, 8.6964, 149971520.0, -134.6885, 13.7684, 368410.0),
                0.6786, 0.0005);
    const double sunAu = 1.0, moonAu = 0.00257;
    EXPECT_NEAR(illuminatedFraction(100.0, 20.0, sunAu, 100.0, 20.0, moonAu), 0.0, 1e-9);
    EXPECT_NEAR(illuminatedFraction(100.0, 20.0, sunAu, 280.0, -20.0, moonAu), 1.0, 1e-9);
    const double quarter = (1.0 + std::sin(moonAu / sunAu)) / 2.0;
    EXPECT_NEAR(illuminatedFraction(100.0, 0.0, sunAu, 190.0, 0.0, moonAu), quarter, 1e-6);
    EXPECT_NEAR(illuminatedFraction(100.0, 0.0, sunAu, 10.0, 0.0, moonAu), quarter, 1e-6);
    // Five days either side of new: the same fraction, waxing or waning.
    EXPECT_NEAR(illuminatedFraction(0.0, 5.0, sunAu, 60.0, 0.0, moonAu),
                illuminatedFraction(0.0, 5.0, sunAu, -60.0, 0.0, moonAu), 1e-12);
}

}  // namespace
