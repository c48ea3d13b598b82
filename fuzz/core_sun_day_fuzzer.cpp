// The Sun's day (rising and setting, nautical twilight, culmination) for fuzzed dates and places,
// dates that roll over and places that are no places included. Checked: flags and status agree,
// nothing is reported that was not found, minutes stay on the day's sample grid, windows are in
// time order with the right evening flag, and the bytes the record does not own are left alone.
// And each answer is compared with the plain algorithm run on the Sun's position at every sample,
// taken from the sky view (the same almanac evaluation): the core's scans skip samples and use a
// faster sine, and must still give exactly the same answer.
#include "fuzz_numbers.h"
#include "nocta_core_ffi.h"

#include <cstring>

namespace {

// Both ends of the range are included, and NaN fails the comparisons, so a minute that is not a
// number is never accepted.
bool wholeMinute(double m, double last) {
    return m >= 0.0 && m <= last && m == std::floor(m);
}

// In what sunAt returns dec is only a zero placeholder; plainCulmination asks sunDeclinationAt for
// the real value, once, after its scan.
struct Sample {
    double alt, az, dec;
};

// The Sun's altitude and azimuth at minute i of the day: the computed altitude and azimuth of a
// Sun sight reduced at that instant (the same almanac evaluation as the sky view's Sun, without
// the 33 stars). The declination, needed only for the culmination, comes from the sky view.
Sample sunAt(std::int64_t t0, int i, double lat, double lon) {
    const nocta_observer observer{lat, lon, 0.0, 0.0, 0.0, 0.0};
    // Minute 1440 is t0 + 86400, the next midnight, which plainRiseSet needs as the far end of its
    // last interval.
    const std::int64_t t = t0 + 60 * std::int64_t{i};
    nocta_sight sight{};
    sight.body = 0;
    sight.time = t;
    sight.hs_deg = 30.0;
    nocta_sight_result r;
    nocta_reduce_sight(&observer, &sight, t, &r);
    return {r.hc_deg, r.zn_deg, 0.0};
}

double sunDeclinationAt(std::int64_t t0, int i, double lat, double lon) {
    // One view is shared by all calls and overwritten by each, so the value is handed out as a
    // copy and the function is not reentrant.
    static nocta_sky_view view;
    nocta_sky(t0 + 60 * std::int64_t{i}, lat, lon, &view);
    return view.sun.dec;
}

// Linear interpolation of the azimuth, the short way through north where the two samples lie on
// either side of it.
double interpolateAzimuth(double before, double after, double f) {
    // From 359 to 1 with f = 0.25, dz is -358 and becomes 2, giving 359.5. From 1 to 359 with f =
    // 0.75, dz becomes -2, giving -0.5, which wraps to 359.5. The result is compared exactly with
    // the core's, so an algebraically equal formula with other rounding steps could raise false
    // failures.
    const double dz = after - before;
    if (dz > 180.0 || dz < -180.0) {
        double az = (dz > 180.0 ? dz - 360.0 : dz + 360.0) * f + before;
        if (az < 0.0) az += 360.0;
        if (az >= 360.0) az -= 360.0;
        return az;
    }
    return dz * f + before;
}

// Walks the 1440 one-minute intervals between 1441 samples and keeps the first rising and the
// first setting. The record is zeroed first because the fields of an event that was not found are
// compared as 0, and because status is assigned only when there is no crossing, so zero has to
// mean NOCTA_SUN_CROSSES.
nocta_rise_set plainRiseSet(std::int64_t t0, double lat, double lon) {
    constexpr double h0 = -0.833;
    nocta_rise_set r;
    std::memset(&r, 0, sizeof r);
    double highest = -999.0, a0 = 0.0, z0 = 0.0;
    for (int i = 0; i <= 1440; ++i) {
        const Sample p = sunAt(t0, i, lat, lon);
        if (p.alt > highest) highest = p.alt;
        if (i > 0) {
            // With a0 = -1.033 and p.alt = -0.733 at i = 360, f is 0.2 / 0.3 = 0.667 and the
            // rising is at minute 359.667. Two equal altitudes divide by zero, but then neither
            // crossing test below holds and f is not used.
            const double f = (h0 - a0) / (p.alt - a0);
            // An altitude of exactly h0 counts as up, here and in the setting test, so a sample
            // that lands on h0 belongs to one side only and no crossing is counted twice or lost.
            if (a0 < h0 && p.alt >= h0 && !r.has_rise) {
                r.has_rise = 1;
                r.rise_min = (i - 1) + f;
                r.rise_az = interpolateAzimuth(z0, p.az, f);
            }
            if (a0 >= h0 && p.alt < h0 && !r.has_set) {
                r.has_set = 1;
                r.set_min = (i - 1) + f;
                r.set_az = interpolateAzimuth(z0, p.az, f);
            }
        }
        // The current sample becomes the previous one only after both tests have used the old
        // pair.
        a0 = p.alt;
        z0 = p.az;
    }
    // If every altitude is NaN, no comparison ever holds, highest stays at -999 and the status
    // becomes NOCTA_SUN_ALWAYS_BELOW.
    if (!r.has_rise && !r.has_set)
        r.status = highest < h0 ? NOCTA_SUN_ALWAYS_BELOW : NOCTA_SUN_ALWAYS_ABOVE;
    return r;
}

nocta_twilight plainTwilight(std::int64_t t0, double lat, double lon) {
    nocta_twilight tw;
    // The result is later compared byte for byte with the core's record, so unused windows and
    // padding must hold the same pattern the caller put there.
    std::memset(&tw, fuzz::kPattern, sizeof tw);
    tw.count = 0;
    bool inside = false;
    int start = 0, previous = 0;
    // The evening flag follows the middle of the window: 1080 to 1120 has its middle at 1100 and
    // gets 1, and a middle of exactly 720 also counts as evening.
    const auto store = [&](int end) {
        tw.windows[tw.count].start_min = start;
        tw.windows[tw.count].end_min = end;
        tw.windows[tw.count].evening = (end + start) * 0.5 >= 720 ? 1 : 0;
        ++tw.count;
    };
    for (int i = 0; i <= 1438; i += 2) {
        const double a = sunAt(t0, i, lat, lon).alt;
        // Both limits belong to the band. A NaN altitude fails the test and so closes an open
        // window.
        if (a >= -12.0 && a <= -6.0) {
            if (!inside) {
                inside = true;
                start = i;
            }
        } else if (inside) {
            // The window ends at the last sample inside the band, not at the one that left it:
            // inside up to 1118 and outside at 1120 gives an end of 1118. A single sample inside
            // gives equal start and end. Windows after the fourth are dropped.
            inside = false;
            if (tw.count < 4) store(previous);
        }
        previous = i;
    }
    // A window still open at the last sample of the day has seen no sample outside the band, so it
    // is closed here at 1438.
    if (inside && tw.count < 4) store(1438);
    return tw;
}

nocta_culmination plainCulmination(std::int64_t t0, double lat, double lon) {
    nocta_culmination c{0.0, -99.0, 0.0};
    for (int i = 0; i < 1440; ++i) {
        const Sample p = sunAt(t0, i, lat, lon);
        // Strictly greater keeps the earliest minute when several samples share the highest
        // altitude, and passes over NaN.
        if (p.alt > c.max_alt) {
            c.max_alt = p.alt;
            c.minute = i;
        }
    }
    // When no sample beat the starting -99, the declination stays 0, which is what the caller
    // demands of a result without a sample.
    if (c.max_alt > -99.0) c.dec = sunDeclinationAt(t0, int(c.minute), lat, lon);
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::int32_t year = fuzz::anyInt32(in, 1900, 2200);
    const std::int32_t month = fuzz::anyInt32(in, -1, 14);
    const std::int32_t day = fuzz::anyInt32(in, -2, 33);
    const double lat = fuzz::anyDouble(in, -90.0, 90.0);
    const double lon = fuzz::anyDouble(in, -200.0, 200.0);
    // Midnight comes from the core's own conversion, so a date such as month 14 or day -2 rolls
    // over by its rules before the plain scans start.
    const std::int64_t t0 = nocta_unix_from_civil(year, month, day, 0, 0, 0);
    // A real place on a date within some 30,000 years of the epoch.
    const bool realPlace = lat >= -90.0 && lat <= 90.0 && std::isfinite(lon) &&
                           std::fabs(lon) < 1e6 && year > -28000 && year < 32000;

    // Each input exercises one of the three calculations, since every comparison reduces hundreds
    // of sights or more.
    switch (in.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: {
            nocta_rise_set r;
            // The record is filled before the call so that a field the core fails to write cannot
            // pass by holding a leftover value from the stack.
            std::memset(&r, fuzz::kPattern, sizeof r);
            nocta_sun_rise_set(year, month, day, lat, lon, &r);
            FUZZ_CHECK(r.reserved == 0, "padding not zeroed");
            FUZZ_CHECK((r.has_rise == 0 || r.has_rise == 1) && (r.has_set == 0 || r.has_set == 1),
                       "flags %d %d", r.has_rise, r.has_set);
            FUZZ_CHECK((r.status == NOCTA_SUN_CROSSES) == (r.has_rise || r.has_set) &&
                           r.status >= NOCTA_SUN_CROSSES && r.status <= NOCTA_SUN_ALWAYS_BELOW,
                       "status %d with flags %d %d", r.status, r.has_rise, r.has_set);
            if (!r.has_rise)
                FUZZ_CHECK(r.rise_min == 0.0 && r.rise_az == 0.0, "a rising without its flag");
            if (!r.has_set)
                FUZZ_CHECK(r.set_min == 0.0 && r.set_az == 0.0, "a setting without its flag");
            // 1440 itself is allowed: a crossing exactly on the last sample gives 1439 + 1.
            if (r.has_rise)
                FUZZ_CHECK(r.rise_min >= 0.0 && r.rise_min <= 1440.0, "rising at %.17g",
                           r.rise_min);
            if (r.has_set)
                FUZZ_CHECK(r.set_min >= 0.0 && r.set_min <= 1440.0, "setting at %.17g", r.set_min);
            // The comparison has no tolerance; fuzz::same only adds that two NaN results agree.
            const nocta_rise_set plain = plainRiseSet(t0, lat, lon);
            FUZZ_CHECK(r.status == plain.status && r.has_rise == plain.has_rise &&
                           r.has_set == plain.has_set && fuzz::same(r.rise_min, plain.rise_min) &&
                           fuzz::same(r.rise_az, plain.rise_az) &&
                           fuzz::same(r.set_min, plain.set_min) &&
                           fuzz::same(r.set_az, plain.set_az),
                       "%d-%d-%d %.17g %.17g: status %d rise %d %.17g %.17g set %d %.17g %.17g; "
                       "every sample gives status %d rise %d %.17g %.17g set %d %.17g %.17g",
                       year, month, day, lat, lon, r.status, r.has_rise, r.rise_min, r.rise_az,
                       r.has_set, r.set_min, r.set_az, plain.status, plain.has_rise, plain.rise_min,
                       plain.rise_az, plain.has_set, plain.set_min, plain.set_az);
            if (realPlace) {
                if (r.has_rise)
                    FUZZ_CHECK(r.rise_az >= 0.0 && r.rise_az <= 360.0,
                               "%d-%d-%d %.17g %.17g: "
                               "rising azimuth %.17g",
                               year, month, day, lat, lon, r.rise_az);
                if (r.has_set)
                    FUZZ_CHECK(r.set_az >= 0.0 && r.set_az <= 360.0,
                               "%d-%d-%d %.17g %.17g: "
                               "setting azimuth %.17g",
                               year, month, day, lat, lon, r.set_az);
            }
            break;
        }
        case 1: {
            nocta_twilight tw;
            std::memset(&tw, fuzz::kPattern, sizeof tw);
            nocta_nautical_twilight(year, month, day, lat, lon, &tw);
            FUZZ_CHECK(tw.count >= 0 && tw.count <= NOCTA_TWILIGHT_MAX_WINDOWS, "count %d",
                       tw.count);
            // The count takes the first four bytes, and the next four are padding before the
            // windows.
            FUZZ_CHECK(fuzz::untouched(reinterpret_cast<const unsigned char*>(&tw) + 4, 4),
                       "padding written");
            // Starting below zero lets a first window begin at minute 0 and still pass the strict
            // order test.
            double previousEnd = -1.0;
            for (int k = 0; k < NOCTA_TWILIGHT_MAX_WINDOWS; ++k) {
                const nocta_twilight_window& w = tw.windows[k];
                if (k >= tw.count) {
                    FUZZ_CHECK(fuzz::untouched(&w, sizeof w), "window %d beyond count %d written",
                               k, tw.count);
                    continue;
                }
                // Starts and ends must be even because the day is sampled every two minutes, and
                // each window must start after the previous one ended, so windows cannot touch or
                // overlap.
                FUZZ_CHECK(wholeMinute(w.start_min, 1438) && wholeMinute(w.end_min, 1438) &&
                               std::fmod(w.start_min, 2.0) == 0.0 &&
                               std::fmod(w.end_min, 2.0) == 0.0 && w.start_min <= w.end_min &&
                               w.start_min > previousEnd,
                           "window %d from %.17g to %.17g after %.17g", k, w.start_min, w.end_min,
                           previousEnd);
                FUZZ_CHECK(w.evening == ((w.start_min + w.end_min) * 0.5 >= 720.0 ? 1 : 0),
                           "evening flag %d", w.evening);
                FUZZ_CHECK(fuzz::untouched(reinterpret_cast<const unsigned char*>(&w) + 20, 4),
                           "window padding written");
                previousEnd = w.end_min;
            }
            const nocta_twilight plain = plainTwilight(t0, lat, lon);
            // This covers the padding and the unused windows too, which works because both records
            // were filled with the same pattern.
            FUZZ_CHECK(std::memcmp(&tw, &plain, sizeof tw) == 0,
                       "%d-%d-%d %.17g %.17g: %d windows, every sample gives %d (first %.17g-%.17g "
                       "against %.17g-%.17g)",
                       year, month, day, lat, lon, tw.count, plain.count, tw.windows[0].start_min,
                       tw.windows[0].end_min, plain.windows[0].start_min, plain.windows[0].end_min);
            break;
        }
        default: {
            nocta_culmination c;
            std::memset(&c, fuzz::kPattern, sizeof c);
            nocta_sun_culmination(year, month, day, lat, lon, &c);
            FUZZ_CHECK(wholeMinute(c.minute, 1439), "minute %.17g", c.minute);
            FUZZ_CHECK(c.max_alt >= -99.0, "highest altitude %.17g", c.max_alt);
            // Exactly -99 is the starting value and means that no altitude exceeded it, as when
            // all of them are NaN.
            if (c.max_alt == -99.0)
                FUZZ_CHECK(c.minute == 0.0 && c.dec == 0.0, "no sample, yet minute %.17g",
                           c.minute);
            const nocta_culmination plain = plainCulmination(t0, lat, lon);
            FUZZ_CHECK(c.minute == plain.minute && fuzz::same(c.max_alt, plain.max_alt) &&
                           fuzz::same(c.dec, plain.dec),
                       "%d-%d-%d %.17g %.17g: minute %.17g at %.17g, every sample gives %.17g at "
                       "%.17g",
                       year, month, day, lat, lon, c.minute, c.max_alt, plain.minute,
                       plain.max_alt);
            // These physical limits are demanded only of real places and dates; elsewhere
            // agreement with the plain scan is enough.
            if (realPlace)
                FUZZ_CHECK(c.max_alt >= -90.0 && c.max_alt <= 90.0 && std::fabs(c.dec) < 24.0,
                           "%d-%d-%d %.17g %.17g: altitude %.17g declination %.17g", year, month,
                           day, lat, lon, c.max_alt, c.dec);
        }
    }
    return 0;
}
