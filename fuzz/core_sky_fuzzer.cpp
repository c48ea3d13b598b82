// The sky view and the choice of stars, with fuzzed times and places, and the choice of stars
// also on a sky record whose positions are arbitrary bytes (NaN altitudes, azimuths far outside
// 0 to 360). Checked: the catalogue's numbers and NUL-terminated names, positions within their
// ranges wherever the place is a real place, padding left as the caller's buffer held it, and a
// selection that never writes beyond its capacity, never repeats a star and keeps the stars it
// proposes within the altitude band and apart in azimuth.
#include "fuzz_numbers.h"
#include "nocta_core_ffi.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

namespace {

constexpr int kSlots = 40;
constexpr std::int32_t kUnwritten = 0x5A5A5A5A;

bool inRange(double v, double low, double high) {
    return v >= low && v <= high;
}

void checkSelection(const nocta_sky_view& view, std::int32_t capacity, bool realSky) {
    std::int32_t slots[kSlots];
    std::fill(std::begin(slots), std::end(slots), kUnwritten);
    const std::int32_t count = nocta_select_stars(&view, slots, capacity);
    const std::int32_t room = std::clamp<std::int32_t>(capacity, 0, NOCTA_STAR_COUNT);
    FUZZ_CHECK(count >= 0 && count <= room, "count %d for capacity %d", count, capacity);
    for (int k = count; k < kSlots; ++k)
        FUZZ_CHECK(slots[k] == kUnwritten, "slot %d written beyond count %d", k, count);
    for (int i = 0; i < count; ++i) {
        const std::int32_t a = slots[i];
        FUZZ_CHECK(a >= 0 && a < NOCTA_STAR_COUNT, "index %d", a);
        const nocta_body_pos& pa = view.stars[a].pos;
        FUZZ_CHECK(inRange(pa.alt, 15.0, 70.0), "star %d at altitude %.17g", a, pa.alt);
        for (int j = 0; j < i; ++j) {
            FUZZ_CHECK(slots[j] != a, "star %d proposed twice", a);
            if (!realSky) continue;
            double separation = std::fabs(pa.az - view.stars[slots[j]].pos.az);
            if (separation > 180.0) separation = 360.0 - separation;
            FUZZ_CHECK(separation >= 25.0, "stars %d and %d only %.17g apart", a, slots[j],
                       separation);
        }
    }
}

void checkSky(FuzzedDataProvider& in) {
    const std::int64_t t = fuzz::anyTime(in);
    const double lat = fuzz::anyDouble(in, -90.0, 90.0);
    const double lon = fuzz::anyDouble(in, -400.0, 400.0);

    nocta_sky_view view;
    std::memset(&view, fuzz::kPattern, sizeof view);
    nocta_sky(t, lat, lon, &view);

    // A real place at a time within some 30,000 years of the epoch: every number is in range.
    const bool realPlace = inRange(lat, -90.0, 90.0) && std::isfinite(lon) &&
                           std::fabs(lon) < 1e6 && t > -1000000000000LL && t < 1000000000000LL;
    for (int k = 0; k < NOCTA_STAR_COUNT; ++k) {
        const nocta_star_pos& star = view.stars[k];
        FUZZ_CHECK(star.number == k + 1, "star %d has number %d", k, star.number);
        const void* nul = std::memchr(star.name, 0, sizeof star.name);
        FUZZ_CHECK(nul != nullptr && star.name[0] != 0, "star %d name not terminated", k);
        for (const char* c = star.name; *c; ++c)
            FUZZ_CHECK(std::isprint(static_cast<unsigned char>(*c)), "star %d name byte", k);
        const unsigned char* padding = reinterpret_cast<const unsigned char*>(&star) + 20;
        for (int b = 0; b < 4; ++b)
            FUZZ_CHECK(padding[b] == fuzz::kPattern, "star %d padding written", k);
    }
    if (realPlace) {
        // A star's declination is carried forward linearly and never clamped, so far from the
        // epoch it may pass a pole; the Sun's cannot.
        const auto checkBody = [&](const nocta_body_pos& p, int k) {
            FUZZ_CHECK(p.gha >= 0.0 && p.gha < 360.0 && std::isfinite(p.dec) &&
                           (k > 0 || inRange(p.dec, -90.0, 90.0)) && inRange(p.alt, -90.0, 90.0) &&
                           inRange(p.az, 0.0, 360.0),
                       "body %d at t=%lld lat=%.17g lon=%.17g: gha %.17g dec %.17g alt %.17g "
                       "az %.17g",
                       k, (long long)t, lat, lon, p.gha, p.dec, p.alt, p.az);
        };
        checkBody(view.sun, 0);
        FUZZ_CHECK(view.gha_aries >= 0.0 && view.gha_aries < 360.0, "gha aries %.17g",
                   view.gha_aries);
        for (int k = 0; k < NOCTA_STAR_COUNT; ++k) checkBody(view.stars[k].pos, k + 1);
    }
    checkSelection(view, fuzz::anyInt32(in, -2, kSlots), realPlace);
}

// The selection reads only the stars' altitudes and azimuths; fill those with fuzzed doubles.
void checkSelectionOfAnyRecord(FuzzedDataProvider& in) {
    nocta_sky_view view;
    std::memset(&view, 0, sizeof view);
    for (int k = 0; k < NOCTA_STAR_COUNT && in.remaining_bytes() > 0; ++k) {
        view.stars[k].number = k + 1;
        view.stars[k].pos.alt = fuzz::anyDouble(in, 0.0, 90.0);
        view.stars[k].pos.az = fuzz::anyDouble(in, 0.0, 360.0);
    }
    checkSelection(view, fuzz::anyInt32(in, -2, kSlots), false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    checkSky(in);
    checkSelectionOfAnyRecord(in);
    return 0;
}
