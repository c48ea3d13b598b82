// Sight reduction and the fix with fuzzed observers, sights, reference times and result records.
// Checked: the status codes and that a refused call writes nothing; the copied fields and the
// untouched padding; the corrections within what they can be for a real sight; no run without a
// change of time; and a fix that reports its count, keeps the assumed position when it is not
// solved, and, when solved, is the least-squares point of its lines.
#include "fuzz_numbers.h"
#include "nocta_core_ffi.h"

#include <cstring>

namespace {

// The ranges asked for eye height, index correction, course and speed run past what realObserver
// accepts, so that both sides of those limits are tried. Fields are drawn in a fixed order, and
// changing it changes what a saved input means.
nocta_observer anyObserver(FuzzedDataProvider& in) {
    nocta_observer o;
    o.lat = fuzz::anyDouble(in, -90.0, 90.0);
    o.lon = fuzz::anyDouble(in, -180.0, 180.0);
    o.eye_height_m = fuzz::anyDouble(in, -5.0, 120.0);
    o.index_corr_arcmin = fuzz::anyDouble(in, -12.0, 12.0);
    o.course_deg = fuzz::anyDouble(in, -10.0, 370.0);
    o.speed_kn = fuzz::anyDouble(in, -5.0, 70.0);
    return o;
}

// Tells whether the strict range checks on the results apply. A NaN in any field makes its
// comparison false and so the whole answer false. Longitude may go well beyond one turn and still
// count as real.
bool realObserver(const nocta_observer& o) {
    return o.lat >= -90.0 && o.lat <= 90.0 && std::fabs(o.lon) <= 1000.0 && o.eye_height_m >= 0.0 &&
           o.eye_height_m <= 100.0 && std::fabs(o.index_corr_arcmin) <= 10.0 &&
           o.course_deg >= 0.0 && o.course_deg <= 360.0 && o.speed_kn >= 0.0 && o.speed_kn <= 60.0;
}

// Reduces one fuzzed sight; returns true and fills out when the core accepted it.
bool reduceOne(FuzzedDataProvider& in, const nocta_observer& observer, nocta_sight_result& out) {
    nocta_sight sight;
    std::memset(&sight, fuzz::kPattern, sizeof sight);  // the padding is never read
    // Reaches below 0 so that refused body numbers occur as well as valid ones, which run from 0
    // to NOCTA_STAR_COUNT.
    sight.body = fuzz::anyInt32(in, -2, 35);
    sight.time = fuzz::anyTime(in);
    sight.hs_deg = fuzz::anyDouble(in, -5.0, 95.0);
    std::int64_t reference = sight.time;
    // Three kinds of reference: the sight's own time, which must give no run; the time the core
    // itself derives from the sight; and an unrelated time, which may lie far away.
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0:
            break;
        case 1:
            reference = nocta_fix_reference_time(sight.time);
            break;
        default:
            reference = fuzz::anyTime(in);
    }

    // The known pattern is what lets the later checks see whether a refused call wrote to the
    // result or an accepted one wrote to its padding.
    std::memset(&out, fuzz::kPattern, sizeof out);
    // Values 0, 1 and 2 replace the observer, the sight or the result by null; the other 13 of the
    // 16 go on to the ordinary call.
    const int nullArgument = in.ConsumeIntegralInRange<int>(0, 15);
    if (nullArgument < 3) {
        const std::int32_t status = nocta_reduce_sight(
            nullArgument == 0 ? nullptr : &observer, nullArgument == 1 ? nullptr : &sight,
            reference, nullArgument == 2 ? nullptr : &out);
        FUZZ_CHECK(status == NOCTA_E_INPUT && fuzz::untouched(&out, sizeof out),
                   "null argument %d: status %d", nullArgument, status);
        return false;
    }
    const std::int32_t status = nocta_reduce_sight(&observer, &sight, reference, &out);
    if (sight.body < 0 || sight.body > NOCTA_STAR_COUNT) {
        FUZZ_CHECK(status == NOCTA_E_BODY && fuzz::untouched(&out, sizeof out),
                   "body %d: status %d", sight.body, status);
        return false;
    }
    // With valid pointers and a valid body number the call must succeed, however odd the observer,
    // altitude or times are.
    FUZZ_CHECK(status == NOCTA_OK, "body %d: status %d", sight.body, status);
    FUZZ_CHECK(out.body == sight.body && out.time == sight.time, "copied fields");
    // The offset and length are fixed to bytes 4 to 7 of the record, so they must follow any
    // change in its layout.
    FUZZ_CHECK(fuzz::untouched(reinterpret_cast<const unsigned char*>(&out) + 4, 4),
               "padding written");
    if (sight.body != 0)
        FUZZ_CHECK(out.sd_parallax_arcmin == 0.0, "star with semi-diameter %.17g",
                   out.sd_parallax_arcmin);
    // The finite tests are needed because zero elapsed time multiplied by an infinite speed is
    // NaN, which would not equal 0.
    if (reference == sight.time && std::isfinite(observer.course_deg) &&
        std::isfinite(observer.speed_kn) && std::isfinite(out.zn_deg))
        FUZZ_CHECK(out.run_arcmin == 0.0, "run %.17g without a change of time", out.run_arcmin);

    // A real observer and a real sight: every figure is a finite number in its range.
    const bool realSight = realObserver(observer) && sight.hs_deg >= 0.0 && sight.hs_deg <= 90.0 &&
                           sight.time > -1000000000000LL && sight.time < 1000000000000LL &&
                           reference > -1000000000000LL && reference < 1000000000000LL;
    // NaN fails the range comparisons, so only the figures without a range need isfinite. The
    // limit on dip goes with the greatest eye height realObserver allows, 100 m.
    if (realSight) {
        FUZZ_CHECK(out.hc_deg >= -90.0 && out.hc_deg <= 90.0 && out.zn_deg >= 0.0 &&
                       out.zn_deg <= 360.0 && out.dip_arcmin >= 0.0 && out.dip_arcmin < 17.6 &&
                       std::isfinite(out.refraction_arcmin) && std::isfinite(out.ho_deg) &&
                       std::isfinite(out.run_arcmin) && std::isfinite(out.ho_adv_deg) &&
                       std::isfinite(out.intercept_nm),
                   "body %d hs %.17g: hc %.17g zn %.17g dip %.17g R %.17g Ho %.17g run %.17g "
                   "intercept %.17g",
                   sight.body, sight.hs_deg, out.hc_deg, out.zn_deg, out.dip_arcmin,
                   out.refraction_arcmin, out.ho_deg, out.run_arcmin, out.intercept_nm);
        if (sight.body == 0)
            FUZZ_CHECK(out.sd_parallax_arcmin > 15.5 && out.sd_parallax_arcmin < 16.5,
                       "semi-diameter and parallax %.17g", out.sd_parallax_arcmin);
    }
    return true;
}

void checkFix(FuzzedDataProvider& in, const nocta_observer& observer) {
    constexpr int kMost = 8;
    nocta_sight_result results[kMost];
    // Entries made by hand below set only two fields; zeroing gives the rest of a fresh entry a
    // defined value.
    std::memset(results, 0, sizeof results);
    int n = 0;
    while (n < kMost && in.remaining_bytes() > 0 && in.ConsumeBool()) {
        if (in.ConsumeBool()) {
            // A refused sight does not advance n, so its slot is used again and the first n
            // entries are always filled.
            if (reduceOne(in, observer, results[n])) ++n;
        } else {
            // Azimuth and intercept alone define a line in the check below, so lines can be made
            // directly, including nearly parallel ones that real sights seldom give.
            results[n].zn_deg = fuzz::anyDouble(in, 0.0, 360.0);
            results[n].intercept_nm = fuzz::anyDouble(in, -50.0, 50.0);
            ++n;
        }
    }
    // The count passed may also be negative; the array is then not read.
    const std::int32_t count = in.ConsumeBool() ? n : fuzz::anyInt32(in, -5, n);
    // Caps the count at the entries filled, so the core is never told to read beyond them;
    // negative counts pass through.
    const std::int32_t passed = count > n ? n : count;

    nocta_fix_result fix;
    std::memset(&fix, fuzz::kPattern, sizeof fix);
    const std::int32_t status = nocta_fix(&observer, results, passed, &fix);
    FUZZ_CHECK(status == NOCTA_OK || status == NOCTA_E_INPUT || status == NOCTA_E_GEOMETRY,
               "status %d", status);
    // The count is reported even when the fix is refused: passing -3 must return -3 with valid 0.
    FUZZ_CHECK(fix.count == passed && fix.valid == (status == NOCTA_OK ? 1 : 0),
               "count %d valid %d", fix.count, fix.valid);
    // A single line of position does not determine a point, so fewer than two is an input error,
    // not a geometry error.
    if (passed < 2) FUZZ_CHECK(status == NOCTA_E_INPUT, "%d sights: status %d", passed, status);
    if (status != NOCTA_OK) {
        FUZZ_CHECK(fix.dlat_nm == 0.0 && fix.ddep_nm == 0.0 && fuzz::same(fix.lat, observer.lat) &&
                       fuzz::same(fix.lon, observer.lon),
                   "an unsolved fix moved the position");
        return;
    }
    // One nautical mile is one arcminute of latitude: 6 miles north of 30 degrees gives 6 / 60 +
    // 30 = 30.1.
    FUZZ_CHECK(fuzz::same(fix.lat, fix.dlat_nm / 60.0 + observer.lat), "latitude of the fix");

    // The least-squares point: the residuals are orthogonal to both directions.
    double A = 0, B = 0, C = 0, gradN = 0, gradE = 0, scale = 0;
    bool finite = true;
    for (int i = 0; i < passed; ++i) {
        const double z = results[i].zn_deg * 0.017453292519943295;
        const double c = std::cos(z), s = std::sin(z), p = results[i].intercept_nm;
        // Huge intercepts would leave rounding errors that say nothing about the solution, so they
        // switch the check off.
        finite = finite && std::isfinite(c) && std::isfinite(s) && std::fabs(p) < 1e6;
        A += c * c;
        B += s * c;
        C += s * s;
        const double residual = fix.dlat_nm * c + fix.ddep_nm * s - p;
        gradN += residual * c;
        gradE += residual * s;
        scale += std::fabs(p) + std::fabs(fix.dlat_nm) + std::fabs(fix.ddep_nm);
    }
    // This equals the sum of the squared sine of the azimuth difference over all pairs of lines,
    // so parallel lines give 0. Two lines less than about 5.7 degrees apart stay below 0.01 and
    // are not checked.
    const double det = A * C - B * B;
    if (finite && det > 1e-2) {
        // Rounding error grows with the size of the terms and as the lines near parallel. In the
        // example of two lines at right angles scale is 21 and det is 1, giving 2.2e-8.
        const double tolerance = 1e-9 * (scale + 1.0) / det;
        FUZZ_CHECK(std::fabs(gradN) <= tolerance && std::fabs(gradE) <= tolerance,
                   "not the least-squares point: gradient %.17g %.17g (det %.17g)", gradN, gradE,
                   det);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const nocta_observer observer = anyObserver(in);
    nocta_sight_result one;
    // The return value is not needed, since the checks run inside; the bytes left over then build
    // the sights for the fix.
    reduceOne(in, observer, one);
    checkFix(in, observer);
    return 0;
}
