// The sky view (the Sun, the sidereal angle and all 33 catalogue stars for one instant and
// place) and the choice of stars to observe: comfortable altitudes, spread round the horizon.
#include <cstring>

#include "core_internal.h"

namespace nocta {

namespace {

constexpr double kLowestAltitudeDeg = 15.0;      // lowest altitude worth observing, degrees
constexpr double kHighestAltitudeDeg = 70.0;     // highest comfortable altitude, degrees
constexpr double kSmallestSeparationDeg = 25.0;  // least azimuth between chosen stars, degrees

}  // namespace

// Fills the sky view for Unix seconds t at lat_deg, lon_deg from one shared almanac instant. The
// padding after each star name is left as the caller's buffer held it.
void sky(int64_t t, double lat_deg, double lon_deg, nocta_sky_view* out) {
    const AlmanacInstant inst = almanac_instant(t);
    const Equatorial sun = sun_equatorial(inst);
    out->sun = equatorial_to_horizontal(inst, sun.ra, sun.dec, lat_deg, lon_deg);
    out->gha_aries = inst.theta * kDegPerRad;
    for (int k = 0; k < kStarCount; ++k) {
        const CatalogueStar& row = catalogue_star(k);
        nocta_star_pos& star = out->stars[k];
        star.number = row.number;
        std::memset(star.name, 0, sizeof star.name);
        std::strncpy(star.name, row.name, sizeof star.name - 1);
        const Equatorial place = star_apparent_place(row, inst);
        star.pos = equatorial_to_horizontal(inst, place.ra, place.dec, lat_deg, lon_deg);
    }
}

// Proposes stars to observe: candidates between 15° and 70° altitude (inclusive), taken in
// ascending azimuth, each kept only when it is at least 25° (the short way round) from every star
// already kept. Writes at most capacity indices (0-based positions in stars) and returns how many.
int32_t select_stars(const nocta_sky_view* sky, int32_t* out_indices, int32_t capacity) {
    if (capacity <= 0) return 0;
    int32_t candidates[kStarCount];
    int count = 0;
    for (int32_t k = 0; k < kStarCount; ++k) {
        const double alt = sky->stars[k].pos.alt;
        if (alt >= kLowestAltitudeDeg && alt <= kHighestAltitudeDeg) candidates[count++] = k;
    }
    // Insertion sort by azimuth: at most 33 entries, and well defined whatever the record holds
    // (an azimuth that is not a number cannot break it).
    for (int i = 1; i < count; ++i) {
        const int32_t moving = candidates[i];
        const double az = sky->stars[moving].pos.az;
        int j = i;
        while (j > 0 && az < sky->stars[candidates[j - 1]].pos.az) {
            candidates[j] = candidates[j - 1];
            --j;
        }
        candidates[j] = moving;
    }
    int32_t chosen = 0;
    for (int i = 0; i < count; ++i) {
        if (chosen >= capacity) break;
        const double az = sky->stars[candidates[i]].pos.az;
        bool crowded = false;
        for (int32_t j = 0; j < chosen; ++j) {
            double sep = az - sky->stars[out_indices[j]].pos.az;
            if (sep < 0) sep = -sep;
            if (sep > kDegPerTurn / 2) sep = kDegPerTurn - sep;
            if (sep < kSmallestSeparationDeg) {
                crowded = true;
                break;
            }
        }
        if (!crowded) out_indices[chosen++] = candidates[i];
    }
    return chosen;
}

}  // namespace nocta
