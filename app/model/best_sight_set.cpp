#include "model/best_sight_set.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace skyreckon::model {

namespace {

// A body of the good band: its azimuth in [0, 360), its magnitude and where it is in the list.
struct BandBody {
    double azDeg;
    double magnitude;
    int index;
};

// The bodies of the good band, in order of azimuth (equal azimuths in list order).
struct Band {
    std::array<BandBody, kMaxSetCandidates> body;
    int count = 0;
};

bool inGoodBand(const SkyCandidate& c) {
    return c.altDeg >= kGoodBandLowDeg && c.altDeg <= kGoodBandHighDeg && std::isfinite(c.azDeg) &&
           std::isfinite(c.magnitude);
}

// When the band is full a brighter body takes the place of the faintest (the later one of equal
// magnitude), so the brightest kMaxSetCandidates are kept and the list order decides equal ones.
void keepBrightest(Band& band, const BandBody& b) {
    if (band.count < kMaxSetCandidates) {
        band.body[band.count++] = b;
        return;
    }
    BandBody* faintest = &band.body[0];
    for (BandBody& kept : band.body)
        if (kept.magnitude > faintest->magnitude ||
            (kept.magnitude == faintest->magnitude && kept.index > faintest->index))
            faintest = &kept;
    if (b.magnitude < faintest->magnitude) *faintest = b;
}

Band gatherBand(std::span<const SkyCandidate> sky) {
    Band band;
    for (std::size_t i = 0; i < sky.size(); ++i) {
        const SkyCandidate& c = sky[i];
        if (!inGoodBand(c)) continue;
        keepBrightest(band, {normalizedAzimuthDeg(c.azDeg), c.magnitude, static_cast<int>(i)});
    }
    std::sort(band.body.begin(), band.body.begin() + band.count,
              [](const BandBody& a, const BandBody& b) {
                  return a.azDeg != b.azDeg ? a.azDeg < b.azDeg : a.index < b.index;
              });
    return band;
}

// One qualifying set: positions in the band (in azimuth order), its gaps and its score.
struct Spread {
    std::array<int, 4> member{};
    std::array<double, 4> gapDeg{};
    double score = 0.0;
};

// Calls visit(spread) for every set of n bodies of the band whose gaps all lie within the limits.
// The band is in azimuth order, so each set comes in azimuth order too, and a gap from one body to
// the next can only widen as the next moves on: a gap too wide ends that loop, one too narrow
// tries the next body. The closing gap, through north, narrows as the last body moves on.
template <class Visit>
void forEachQualifyingSet(const Band& band, int n, Visit&& visit) {
    const double ideal = 360.0 / n;
    const double narrowest = 0.5 * ideal;
    const double widest = 1.5 * ideal;
    const auto az = [&band](int k) {
        return band.body[k].azDeg;
    };
    const auto finish = [&](Spread& s, int last) {
        s.gapDeg[last] = az(s.member[0]) + 360.0 - az(s.member[last]);
        double score = 0.0;
        for (int g = 0; g <= last; ++g) score += (s.gapDeg[g] - ideal) * (s.gapDeg[g] - ideal);
        s.score = score;
        visit(static_cast<const Spread&>(s));
    };

    Spread s;
    const int count = band.count;
    for (int a = 0; a < count; ++a) {
        s.member[0] = a;
        for (int b = a + 1; b < count; ++b) {
            s.gapDeg[0] = az(b) - az(a);
            if (s.gapDeg[0] < narrowest) continue;
            if (s.gapDeg[0] > widest) break;
            s.member[1] = b;
            for (int c = b + 1; c < count; ++c) {
                s.gapDeg[1] = az(c) - az(b);
                if (s.gapDeg[1] < narrowest) continue;
                if (s.gapDeg[1] > widest) break;
                s.member[2] = c;
                if (n == 3) {
                    const double closing = az(a) + 360.0 - az(c);
                    if (closing < narrowest) break;
                    if (closing <= widest) finish(s, 2);
                    continue;
                }
                for (int d = c + 1; d < count; ++d) {
                    s.gapDeg[2] = az(d) - az(c);
                    if (s.gapDeg[2] < narrowest) continue;
                    if (s.gapDeg[2] > widest) break;
                    const double closing = az(a) + 360.0 - az(d);
                    if (closing < narrowest) break;
                    if (closing > widest) continue;
                    s.member[3] = d;
                    finish(s, 3);
                }
            }
        }
    }
}

double magnitudeSum(const Band& band, const Spread& s, int n) {
    double sum = 0.0;
    for (int k = 0; k < n; ++k) sum += band.body[s.member[k]].magnitude;
    return sum;
}

}  // namespace

std::optional<BestSet> bestSightSet(std::span<const SkyCandidate> sky, int n) noexcept {
    if (n < 3 || n > 4) return std::nullopt;
    const Band band = gatherBand(sky);
    if (band.count < n) return std::nullopt;

    // First the lowest score of any qualifying set, then, among the sets within the tie of it, the
    // brightest. Two passes, because which sets tie is known only once the lowest score is.
    bool qualifies = false;
    double lowest = std::numeric_limits<double>::infinity();
    forEachQualifyingSet(band, n, [&](const Spread& s) {
        qualifies = true;
        lowest = std::min(lowest, s.score);
    });
    if (!qualifies) return std::nullopt;

    bool have = false;
    Spread chosen;
    double chosenMagnitudes = 0.0;
    forEachQualifyingSet(band, n, [&](const Spread& s) {
        if (s.score > lowest + kScoreTieDeg2) return;
        const double magnitudes = magnitudeSum(band, s, n);
        if (!have || magnitudes < chosenMagnitudes ||
            (magnitudes == chosenMagnitudes && s.score < chosen.score)) {
            have = true;
            chosen = s;
            chosenMagnitudes = magnitudes;
        }
    });

    BestSet best;
    best.count = n;
    best.index.fill(-1);
    for (int k = 0; k < n; ++k) {
        best.index[k] = band.body[chosen.member[k]].index;
        best.gapDeg[k] = chosen.gapDeg[k];
    }
    best.score = chosen.score;
    best.magnitudeSum = chosenMagnitudes;
    return best;
}

}  // namespace skyreckon::model
