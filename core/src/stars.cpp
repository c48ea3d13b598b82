// The catalogue of 33 navigational stars (mean places at 2026-01-01 00:00 UTC with their yearly
// changes) and the apparent place of a star at an instant.
#include <cmath>

#include "core_internal.h"

namespace nocta {

namespace {

// Amplitudes of the apparent place's periodic terms.
constexpr double kNodeTermRa = 7.36e-5;        // node term in right ascension, radians
constexpr double kNodeTermAmplitude = 3.9e-5;  // node term in both coordinates, radians
constexpr double kSunTermAmplitude = 9.54e-5;  // the Sun's mean-longitude term, radians

// number, name, ra (dd.mm degrees of arc), dra (′/year), dec (signed dd.mm), ddec (′/year, positive
// = moving away from the equator). Stored exactly as published in the almanac's star table.
constexpr CatalogueStar kCatalogue[kStarCount] = {
    {1, "Sirius", 101.344, 0.66, -16.452, 0.084},
    {2, "Canopus", 96.079, 0.33, -52.426, 0.094},
    {3, "Vega", 279.273, 0.51, 38.486, 0.074},
    {4, "Capella", 79.392, 1.11, 46.013, 0.024},
    {5, "Arcturus", 214.127, 0.68, 19.029, -0.314},
    {6, "Rigel", 78.568, 0.72, -8.104, -0.034},
    {7, "Procyon", 115.099, 0.78, 5.094, -0.184},
    {8, "Betelgeuse", 89.087, 0.82, 7.246, -0.034},
    {9, "Achernar", 24.402, 0.5, -57.063, -0.274},
    {10, "Rigil Kent.", 220.209, 1.09, -60.565, 0.214},
    {11, "Altair", 298.008, 0.73, 8.563, 0.184},
    {12, "Aldebaran", 69.212, 0.86, 16.336, 0.094},
    {13, "Pollux", 116.435, 0.92, 27.577, -0.194},
    {14, "Spica", 201.385, 0.79, -11.178, 0.314},
    {15, "Deneb", 310.348, 0.51, 45.225, 0.244},
    {16, "Regulus", 152.263, 0.8, 11.503, -0.314},
    {17, "Antares", 247.451, 0.92, -26.292, 0.094},
    {18, "Fomalhaut", 344.462, 0.8, -29.29, -0.324},
    {19, "Acrux", 187.01, 0.91, -63.146, 0.334},
    {20, "Alioth", 193.475, 0.66, 55.491, -0.334},
    {21, "Mirfak", 51.329, 1.09, 49.571, 0.184},
    {22, "Alkaid", 207.084, 0.59, 49.111, -0.304},
    {23, "Atria", 252.516, 1.66, -69.043, 0.094},
    {24, "Dubhe", 166.196, 0.92, 61.366, -0.324},
    {25, "Rasalhague", 264.021, 0.7, 12.326, -0.024},
    {26, "Nunki", 284.131, 0.93, -26.157, -0.114},
    {27, "Alphard", 142.13, 0.74, -8.464, 0.284},
    {28, "Diphda", 11.134, 0.75, -17.507, -0.334},
    {29, "Alpheratz", 2.26, 0.78, 29.14, 0.334},
    {30, "Alphecca", 233.568, 0.62, 26.377, -0.184},
    {31, "Castor", 114.038, 0.96, 31.497, -0.134},
    {32, "Schedar", 10.3, 0.91, 56.408, 0.334},
    {33, "Ankaa", 6.535, 0.6, -42.099, -0.304},
};

}  // namespace

const CatalogueStar& catalogue_star(int index) {
    return kCatalogue[index];
}

// Apparent right ascension and declination (radians) of a catalogue star at an instant: the
// yearly change carried linearly from the epoch, plus nutation-like terms in the Moon's node and
// an aberration-like term in the Sun's mean longitude.
Equatorial star_apparent_place(const CatalogueStar& star, const AlmanacInstant& inst) {
    // The catalogue's right ascensions are all positive, so dd.mm converts as for any angle.
    const double alpha0 = wrap(ddmm_to_deg(star.ra_ddmm) * kRadPerDeg);
    const double s = star.dec_ddmm < 0 ? -1.0 : 1.0;
    const double delta0 = ddmm_to_deg(star.dec_ddmm) * kRadPerDeg;
    const double A1 = wrap(alpha0 - inst.omega);
    const double A2 = wrap(alpha0 - inst.L);
    const double m_alpha =
        star.dra_arcmin / kArcminPerDeg * kRadPerDeg * inst.d / kDaysPerJulianYear;
    const double m_delta =
        star.ddec_arcmin / kArcminPerDeg * kRadPerDeg * inst.d / kDaysPerJulianYear * s;
    const double cos_delta0 = std::cos(delta0);
    const double sin_delta0 = std::sin(delta0);
    Equatorial eq;
    eq.ra = wrap((-kNodeTermAmplitude * std::tan(delta0) * std::cos(A1) -
                  kNodeTermRa * std::sin(inst.omega)) +
                 (m_alpha + alpha0) + (-kSunTermAmplitude * std::cos(A2)) / cos_delta0);
    eq.dec = (kSunTermAmplitude * sin_delta0 * std::sin(A2) -
              kNodeTermAmplitude * std::cos(inst.L) * cos_delta0) +
             (kNodeTermAmplitude * std::sin(A1) + (m_delta + delta0));
    return eq;
}

}  // namespace nocta
