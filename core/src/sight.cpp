// Sight reduction by the intercept method: the body's computed altitude and azimuth at the assumed
// position, the sextant altitude corrected for index error, dip, refraction and (Sun, lower limb)
// semi-diameter plus parallax, the run of the vessel to a reference time, and the intercept.
#include <cmath>

#include "core_internal.h"

namespace nocta {

namespace {

constexpr double kDipArcminPerRootMetre = 1.753;  // dip of the horizon, ′ per √(height of eye, m)
// Bennett's refraction R = a / tan(H + b / (H + c)), R in minutes of arc, H in degrees.
constexpr double kBennettA = 0.97127;  // a, minutes of arc
constexpr double kBennettB = 7.31;     // b, square degrees
constexpr double kBennettC = 4.4;      // c, degrees
// The Sun's lower-limb correction, minutes of arc: its semi-diameter, the mean plus a yearly
// variation largest on day kSunSdDay of the year (N), and its parallax in altitude:
// mean + yearly · cos((N - kSunSdDay) · rate) + parallax · cos H.
constexpr double kSunSdMeanArcmin = 16.02;    // mean semi-diameter, ′
constexpr double kSunSdYearlyArcmin = 0.265;  // yearly variation of the semi-diameter, ′
constexpr double kSunSdDay = 4.0;             // day of year of the largest semi-diameter
constexpr double kSunSdRateDeg = 0.989;       // the variation's rate, degrees per day
constexpr double kSunParallaxArcmin = 0.15;   // the Sun's horizontal parallax, ′

}  // namespace

// Reduces one sight for the observer and advances it to reference_time. Returns NOCTA_OK, or
// NOCTA_E_INPUT for a null pointer and NOCTA_E_BODY for a body outside 0 to 33, in which cases
// nothing is written. The padding after body is left untouched.
int32_t reduce_sight(const nocta_observer* observer, const nocta_sight* sight,
                     int64_t reference_time, nocta_sight_result* out) {
    if (observer == nullptr || sight == nullptr || out == nullptr) return NOCTA_E_INPUT;
    const int32_t body = sight->body;
    if (body < 0 || body > kStarCount) return NOCTA_E_BODY;

    const double lat = observer->lat;
    const double lon = observer->lon;
    const int64_t ts = sight->time;
    const double hs = sight->hs_deg;

    const AlmanacInstant inst = almanac_instant(ts);
    const Equatorial place =
        body == 0 ? sun_equatorial(inst) : star_apparent_place(catalogue_star(body - 1), inst);
    const nocta_body_pos pos = equatorial_to_horizontal(inst, place.ra, place.dec, lat, lon);
    const double hc = pos.alt;
    const double zn = pos.az;

    // Sextant altitude after the index correction, then dip (height of eye in metres, negative
    // counts as none) and Bennett's refraction evaluated at that altitude, all in degrees.
    const double H = hs + observer->index_corr_arcmin / kArcminPerDeg;
    const double eye = observer->eye_height_m < 0.0 ? 0.0 : observer->eye_height_m;
    const double dip = kDipArcminPerRootMetre * std::sqrt(eye) / kArcminPerDeg;
    const double refraction =
        kBennettA / std::tan((H + kBennettB / (H + kBennettC)) * kRadPerDeg) / kArcminPerDeg;
    double sd_parallax = 0.0;
    if (body == 0) {
        const double N = static_cast<double>(day_of_year(ts));
        sd_parallax = (kSunSdYearlyArcmin * std::cos((N - kSunSdDay) * kSunSdRateDeg * kRadPerDeg) +
                       kSunSdMeanArcmin + kSunParallaxArcmin * std::cos(H * kRadPerDeg)) /
                      kArcminPerDeg;
    }
    const double ho = H - dip - refraction + sd_parallax;

    // The vessel's run from the sight time to the reference time, resolved along the azimuth.
    const double hours = seconds_between(reference_time, ts) / static_cast<double>(kSecondsPerHour);
    const double distance_nm = hours * observer->speed_kn;
    const double run = std::cos((observer->course_deg - zn) * kRadPerDeg) * distance_nm;
    const double ho_adv = run / kNmPerDeg + ho;
    const double intercept = (ho_adv - hc) * kNmPerDeg;

    out->body = body;
    out->time = ts;
    out->hc_deg = hc;
    out->zn_deg = zn;
    out->dip_arcmin = kArcminPerDeg * dip;
    out->refraction_arcmin = kArcminPerDeg * refraction;
    out->sd_parallax_arcmin = kArcminPerDeg * sd_parallax;
    out->ho_deg = ho;
    out->run_arcmin = run;
    out->ho_adv_deg = ho_adv;
    out->intercept_nm = intercept;
    return NOCTA_OK;
}

}  // namespace nocta
