#include "model/shot_run.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace skyreckon::model {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The height and scatter of a set of shots about their line.
struct Level {
    double mean = 0.0;   // the line's height, in the reduced altitudes below
    double sigma = 0.0;  // √(Σ r² / (n − 1)); 0 for fewer than two shots
    int n = 0;
};

// The line of the shots in use, leaving out `skip` (skip = count leaves out none). The altitudes
// come reduced for the body's motion (see fitRun), so the line of slope s is a constant level
// and each shot's distance from it is its reduced altitude less the mean.
Level levelOf(const std::array<double, kMaxRunShots>& reduced,
              const std::array<bool, kMaxRunShots>& inUse, std::size_t count, std::size_t skip) {
    Level level;
    double sum = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!inUse[i] || i == skip) continue;
        sum += reduced[i];
        ++level.n;
    }
    if (level.n == 0) return level;
    level.mean = sum / level.n;
    if (level.n < 2) return level;
    double squares = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!inUse[i] || i == skip) continue;
        const double r = reduced[i] - level.mean;
        squares += r * r;
    }
    level.sigma = std::sqrt(squares / (level.n - 1));
    return level;
}

RunFit refused(std::size_t count, RunStatus status) {
    RunFit fit;
    fit.status = status;
    fit.count = count;
    fit.meanTimeS = kNaN;
    fit.fittedAltitudeArcmin = kNaN;
    return fit;
}

}  // namespace

RunFit fitRun(std::span<const Shot> shots, double slopeArcminPerS) noexcept {
    const std::size_t n = shots.size();
    if (n == 0) return refused(n, RunStatus::NoShots);
    if (n > kMaxRunShots) return refused(n, RunStatus::TooManyShots);
    if (!std::isfinite(slopeArcminPerS)) return refused(n, RunStatus::NotFinite);
    for (const Shot& shot : shots)
        if (!std::isfinite(shot.timeS) || !std::isfinite(shot.altitudeArcmin))
            return refused(n, RunStatus::NotFinite);

    // Each altitude brought back along the body's motion to the time of the first shot:
    // y = a − s (t − t₀). The times are taken from the first shot's so that a clock counting from
    // a distant origin loses no digits. A line of slope s is then a constant y.
    const double t0 = shots[0].timeS;
    std::array<double, kMaxRunShots> reduced{};
    std::array<bool, kMaxRunShots> inUse{};
    RunFit fit = refused(n, RunStatus::Fitted);
    int used = 0;
    for (std::size_t i = 0; i < n; ++i) {
        reduced[i] = shots[i].altitudeArcmin - slopeArcminPerS * (shots[i].timeS - t0);
        inUse[i] = !shots[i].leftOutByHand;
        ShotJudgement& judgement = fit.shots[i];
        if (inUse[i]) {
            ++used;
            judgement.reason = shots[i].keptByHand ? ShotReason::KeptByHand : ShotReason::InUse;
        } else {
            judgement.leftOut = true;
            judgement.reason = ShotReason::LeftOutByHand;
        }
    }
    if (used == 0) {
        fit.status = RunStatus::AllLeftOutByHand;
        return fit;
    }

    // Each shot against the line of the others, the worst beyond its limit left out, until none
    // is beyond it or only two shots remain in use.
    while (used >= 3) {
        std::size_t worst = n;
        double worstRatio = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            if (!inUse[i]) continue;
            const Level others = levelOf(reduced, inUse, n, i);
            ShotJudgement& judgement = fit.shots[i];
            judgement.judged = true;
            judgement.othersDistanceArcmin = reduced[i] - others.mean;
            judgement.limitArcmin = std::max(kShotFloorArcmin, kShotSigmas * others.sigma);
            const double distance = std::fabs(judgement.othersDistanceArcmin);
            if (shots[i].keptByHand || !(distance > judgement.limitArcmin)) continue;
            const double ratio = distance / judgement.limitArcmin;
            if (ratio > worstRatio) {
                worst = i;
                worstRatio = ratio;
            }
        }
        if (worst == n) break;
        inUse[worst] = false;
        fit.shots[worst].leftOut = true;
        fit.shots[worst].reason = ShotReason::OffTheLine;
        --used;
    }
    // Two shots left in use were judged only while a third was beside them: those figures no
    // longer hold.
    if (used < 3) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!inUse[i]) continue;
            fit.shots[i].judged = false;
            fit.shots[i].othersDistanceArcmin = 0.0;
            fit.shots[i].limitArcmin = 0.0;
        }
    }

    // The final line: through the mean time and mean altitude of the shots used.
    const Level line = levelOf(reduced, inUse, n, n);
    double sumTime = 0.0;
    double sumAltitude = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!inUse[i]) continue;
        sumTime += shots[i].timeS - t0;
        sumAltitude += shots[i].altitudeArcmin;
    }
    fit.used = used;
    fit.meanTimeS = t0 + sumTime / used;
    fit.fittedAltitudeArcmin = sumAltitude / used;
    fit.sigmaArcmin = line.sigma;
    fit.expectedScatterArcmin = line.sigma / std::sqrt(static_cast<double>(used));
    for (std::size_t i = 0; i < n; ++i) fit.shots[i].distanceArcmin = reduced[i] - line.mean;
    if (used == 2) {
        std::array<double, 2> pair{};
        std::size_t k = 0;
        for (std::size_t i = 0; i < n; ++i)
            if (inUse[i]) pair[k++] = fit.shots[i].distanceArcmin;
        fit.twoDisagree = std::fabs(pair[0] - pair[1]) > kTwoShotsDisagreeArcmin;
    }
    // Figures near the edge of the double range can overflow the sums: no fit then.
    bool finite = std::isfinite(fit.meanTimeS) && std::isfinite(fit.fittedAltitudeArcmin) &&
                  std::isfinite(fit.sigmaArcmin);
    for (std::size_t i = 0; i < n; ++i)
        finite = finite && std::isfinite(fit.shots[i].distanceArcmin);
    if (!finite) return refused(n, RunStatus::NotFinite);
    return fit;
}

}  // namespace skyreckon::model
