// The fix: the least-squares point of two or more lines of position, all measured from one
// assumed position and advanced to one reference time; and that reference time.
#include <cmath>
#include <cstdint>
#include <limits>

#include "core_internal.h"

namespace nocta {

namespace {

constexpr double kSmallestDeterminant = 1e-6;  // below it the lines do not determine a point, nm²
constexpr double kReferenceStepSeconds = 900.0;  // reference times are whole quarter hours, s

}  // namespace

// Solves the lines p = Δφ·cos Zn + Δx·sin Zn (nautical miles) for the northward and eastward
// shift of the fix. Returns NOCTA_OK (valid fix), NOCTA_E_INPUT (fewer than 2 sights) or
// NOCTA_E_GEOMETRY (azimuths that do not determine a position). The defaults (assumed position, no
// shift) are written first.
int32_t fix(const nocta_observer* observer, const nocta_sight_result* results, int32_t count,
            nocta_fix_result* out) {
    const double lat0 = observer->lat;
    const double lon0 = observer->lon;
    out->count = count;
    out->valid = 0;
    out->dlat_nm = 0.0;
    out->ddep_nm = 0.0;
    out->lat = lat0;
    out->lon = lon0;
    if (count < 2) return NOCTA_E_INPUT;

    double A = 0.0, B = 0.0, C = 0.0, D = 0.0, E = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        const double z = results[i].zn_deg * kRadPerDeg;
        const double c = std::cos(z);
        const double s = std::sin(z);
        const double p = results[i].intercept_nm;
        A += c * c;
        B += s * c;
        C += s * s;
        D += p * c;
        E += p * s;
    }
    const double det = C * A - B * B;
    // A determinant that is not a number (azimuths that are not numbers) determines nothing
    // either: it is refused like parallel lines rather than reported as a valid fix.
    if (!(std::fabs(det) > kSmallestDeterminant)) return NOCTA_E_GEOMETRY;

    const double dlat = (D * C - E * B) / det;
    const double ddep = (E * A - D * B) / det;
    out->dlat_nm = dlat;
    out->ddep_nm = ddep;
    out->lat = dlat / kNmPerDeg + lat0;
    out->lon = ddep / (std::cos(lat0 * kRadPerDeg) * kNmPerDeg) + lon0;
    out->valid = 1;
    return NOCTA_OK;
}

// The next quarter hour strictly after t. At the very top of the int64 range the next quarter
// hour does not exist; the result saturates at the largest representable time instead of
// converting an out-of-range double.
int64_t fix_reference_time(int64_t t) {
    const double next =
        (std::floor(static_cast<double>(t) / kReferenceStepSeconds) + 1.0) * kReferenceStepSeconds;
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (next >= kTwoTo63) return std::numeric_limits<int64_t>::max();
    if (next < -kTwoTo63) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(next);
}

}  // namespace nocta
