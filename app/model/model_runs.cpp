// Runs of shots: the sight a run gives (its shots fitted to the altitude's rate of change at the
// DR, shot_run.h), and the operations of a run's card.
#include "model/added_sight.h"
#include "model/dead_reckoning.h"
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "units/angle_units.h"

#include <cmath>

namespace skyreckon::model {

using namespace skyreckon::binding;
using units::kArcminPerDeg;

namespace {

constexpr double kSecondsPerHour = 3600.0;
// The rate of change of the altitude is the difference of the computed altitudes this many
// seconds either side of the run's mean time: over a minute the altitude's curvature changes the
// rate by far less than the shots can tell (a body near the meridian, the fastest case, by under
// 0.01′ a minute).
constexpr std::int64_t kRateHalfStepS = 30;
// The step of sextant altitude over which the change of the observed altitude is taken.
constexpr double kSextantStepDeg = 0.1;

}  // namespace

ReducedSight ObservationModel::reduceAtDr(const StarSightRow* row, const ObserverValues& dr,
                                          std::int64_t t, double hsDeg) {
    // The observer moves with the ship: the DR (the position at the computed instant) run on.
    const GeoPosition at = runOn({dr.lat(), dr.lon()}, dr.course_deg(), dr.speed_kn(),
                                 static_cast<double>(t - m_computeTime) / kSecondsPerHour);
    const ObserverValues assumed = observerAt(dr, at.latDeg, at.lonDeg);
    if (row == nullptr) return m_addedSights->reduceCoreSight(binding(), assumed, 0, t, hsDeg, t);
    if (!row->added())
        return m_addedSights->reduceCoreSight(binding(), assumed, row->star().number(), t, hsDeg,
                                              t);
    return m_addedSights->reduce(binding(), *row->added(), assumed, t, hsDeg, t).sight;
}

std::optional<RunOutcome> ObservationModel::workRun(const SightShots& shots,
                                                    const SightTexts& first,
                                                    const StarSightRow* row,
                                                    const ObserverValues& dr) {
    RunOutcome outcome;
    std::array<Shot, kMaxRunShots> taken{};
    for (int shot = 0; shot < shots.count() && shot < int(kMaxRunShots); ++shot) {
        const SightTexts& texts = shot == 0 ? first : shots.more()[shot - 1].texts;
        const std::optional<double> altitude = sightAltitude(texts.altDeg, texts.altMin);
        if (!altitude) continue;
        const std::size_t i = std::size_t(outcome.read++);
        outcome.shotOf[i] = shot;
        outcome.times[i] = sightTime(texts.hour, texts.minute, texts.second, m_computeTime);
        outcome.altitudesArcmin[i] = *altitude * kArcminPerDeg;
        const ShotHand hand = shots.hand(shot);
        taken[i] = Shot{static_cast<double>(outcome.times[i]), outcome.altitudesArcmin[i],
                        hand == ShotHand::KeptByHand, hand == ShotHand::LeftOutByHand};
    }
    if (outcome.read == 0) {
        outcome.fit = fitRun({}, 0.0);
        return outcome;
    }

    // The rate at the mean time of the shots read, from the DR run on (a body's rate changes by
    // a small fraction of itself over the few miles between the DR and the truth).
    double meanTime = 0.0;
    double meanAltitudeDeg = 0.0;
    for (int i = 0; i < outcome.read; ++i) {
        meanTime += static_cast<double>(outcome.times[std::size_t(i)] - outcome.times[0]);
        meanAltitudeDeg += outcome.altitudesArcmin[std::size_t(i)] / kArcminPerDeg;
    }
    const std::int64_t middle =
        outcome.times[0] + static_cast<std::int64_t>(std::llround(meanTime / outcome.read));
    meanAltitudeDeg /= outcome.read;
    // The shots are sextant altitudes, and the corrections between the sextant and the observed
    // altitude (refraction, and the Moon's parallax) change with the altitude: the computed
    // altitude's changes are divided by how much the observed altitude changes with the
    // sextant's. Over a run the altitude is not quite straight (a body high near the meridian
    // bends by some hundredths of a minute in two minutes): each shot is first brought onto the
    // straight line of the rate at the middle by taking off that bend of the computed altitude,
    // and the fitted sight gets the bend of its own time back.
    double bendAtSight = 0.0;
    try {
        const ReducedSight before = reduceAtDr(row, dr, middle - kRateHalfStepS, meanAltitudeDeg);
        const ReducedSight after = reduceAtDr(row, dr, middle + kRateHalfStepS, meanAltitudeDeg);
        const ReducedSight higher =
            reduceAtDr(row, dr, middle - kRateHalfStepS, meanAltitudeDeg + kSextantStepDeg);
        const double observedPerSextant = (higher.ho_deg() - before.ho_deg()) / kSextantStepDeg;
        const double perSextant = observedPerSextant > 0.5 ? observedPerSextant : 1.0;
        outcome.slopeArcminPerS = (after.hc_deg() - before.hc_deg()) * kArcminPerDeg /
                                  static_cast<double>(2 * kRateHalfStepS) / perSextant;
        const double hcMiddle = reduceAtDr(row, dr, middle, meanAltitudeDeg).hc_deg();
        const auto bend = [&](std::int64_t t) {
            if (t == middle) return 0.0;
            const double hc = reduceAtDr(row, dr, t, meanAltitudeDeg).hc_deg();
            return (hc - hcMiddle) * kArcminPerDeg / perSextant -
                   outcome.slopeArcminPerS * static_cast<double>(t - middle);
        };
        for (int i = 0; i < outcome.read; ++i)
            taken[std::size_t(i)].altitudeArcmin -= bend(outcome.times[std::size_t(i)]);
        outcome.fit = fitRun(std::span<const Shot>(taken.data(), std::size_t(outcome.read)),
                             outcome.slopeArcminPerS);
        if (outcome.fitted()) {
            outcome.sightTime = static_cast<std::int64_t>(std::llround(outcome.fit.meanTimeS));
            bendAtSight = bend(outcome.sightTime);
        }
    } catch (const ephemeris::InstantError&) {
        return std::nullopt;  // outside the ephemeris's years: the card says so; no sight
    }
    for (int i = 0; i < outcome.read; ++i)
        outcome.straightArcmin[std::size_t(i)] = taken[std::size_t(i)].altitudeArcmin;
    if (outcome.fitted()) {
        // The fix takes whole seconds: the line read at the second nearest the mean time.
        const double arcmin = outcome.fit.fittedAltitudeArcmin +
                              outcome.slopeArcminPerS *
                                  (static_cast<double>(outcome.sightTime) - outcome.fit.meanTimeS) +
                              bendAtSight;
        outcome.sightHsDeg = arcmin / kArcminPerDeg;
    }
    return outcome;
}

std::optional<ObservationModel::TakenSight> ObservationModel::takeSight(StarSightRow* row,
                                                                        const ObserverValues& dr) {
    SightShots& shots = row ? *row->shots() : *m_sunShots;
    const SightTexts& first = row ? row->texts() : m_sun;
    if (!shots.isRun()) {
        shots.setOutcome(std::nullopt);
        const std::optional<double> altitude = sightAltitude(first.altDeg, first.altMin);
        if (!altitude) return std::nullopt;
        return TakenSight{sightTime(first.hour, first.minute, first.second, m_computeTime),
                          *altitude};
    }
    const std::optional<RunOutcome> outcome = workRun(shots, first, row, dr);
    shots.setOutcome(outcome);
    if (!outcome || !outcome->fitted()) return std::nullopt;
    return TakenSight{outcome->sightTime, outcome->sightHsDeg};
}

StarSightRow* ObservationModel::rowOfShots(const SightShots* shots) const {
    for (const QList<StarSightRow*>* rows : {&starRows(), &bodyRows()})
        for (StarSightRow* row : *rows)
            if (row->shots() == shots) return row;
    return nullptr;
}

bool ObservationModel::knownShots(const SightShots* shots) const {
    return shots != nullptr && (shots == m_sunShots || rowOfShots(shots) != nullptr);
}

void ObservationModel::followShots(SightShots* shots) {
    if (!m_sky) return;
    StarSightRow* row = rowOfShots(shots);
    if (row != nullptr && m_fixTime) {
        runComputeFix();
    } else if (row == nullptr && m_sunSight) {
        runComputeSun();
    } else {
        // No result on screen yet: the card's fit alone, from the DR as typed now.
        takeSight(row, currentObserver());
    }
}

bool ObservationModel::addShot(SightShots* shots) {
    if (!knownShots(shots) || !shots->canAdd()) return false;
    // The new shot starts with the last shot's hour and minute, as a new row starts with the
    // computed instant's: a run is taken within a few minutes.
    const StarSightRow* row = rowOfShots(shots);
    const int last = shots->count() - 1;
    const SightTexts previous = last > 0 ? shots->more()[last - 1].texts
                                : row    ? row->texts()
                                         : m_sun;
    SightTexts texts;
    texts.hour = previous.hour;
    texts.minute = previous.minute;
    texts.second = QStringLiteral("00");
    shots->append(texts);
    guarded([this, shots] {
        followShots(shots);
        emit changed();
    });
    return true;
}

void ObservationModel::removeShot(SightShots* shots, int shot) {
    if (!knownShots(shots) || !shots->remove(shot)) return;
    guarded([this, shots] {
        followShots(shots);
        emit changed();
    });
}

void ObservationModel::toggleShot(SightShots* shots, int shot) {
    if (!knownShots(shots) || shot < 0 || shot >= shots->count()) return;
    ShotHand hand = ShotHand::LeftOutByHand;
    if (shots->leftOut(shot))
        hand =
            shots->hand(shot) == ShotHand::LeftOutByHand ? ShotHand::ByRule : ShotHand::KeptByHand;
    shots->setHand(shot, hand);
    guarded([this, shots] {
        followShots(shots);
        emit changed();
    });
}

void ObservationModel::typeShot(SightShots* shots, int shot, int field, const QString& text) {
    if (knownShots(shots)) shots->setText(shot, field, text);
}

QString ObservationModel::markShot(SightShots* shots, int shot) {
    if (!knownShots(shots) || shot < 0 || shot >= shots->count()) return {};
    StarSightRow* row = rowOfShots(shots);
    const int last = shots->count() - 1;
    // The last shot of a run with its altitude typed is taken: the mark is the next shot's.
    const bool appends =
        shot == last && last > 0 && !shots->more()[last - 1].texts.altDeg.trimmed().isEmpty();
    if (shot == 0 && !appends) return row ? markRow(row) : markSun();
    const TimeTexts marked = timeTextsAt(clockNow());
    if (appends) {
        if (!shots->canAdd()) return {};
        shots->append({QString(), QString(), marked[0], marked[1], marked[2]});
        shots->rememberMark({shots->count() - 1, std::nullopt});
    } else {
        const TimeTexts before = shots->timeTexts(shot);
        shots->setTimeTexts(shot, marked);
        shots->rememberMark({shot, before});
    }
    emit changed();
    return markedTimeText(marked);
}

bool ObservationModel::undoMarkShot(SightShots* shots) {
    if (!knownShots(shots)) return false;
    const std::optional<SightShots::MarkRecord> mark = shots->takeMark();
    if (!mark) return false;
    if (mark->before)
        shots->setTimeTexts(mark->shot, *mark->before);
    else
        shots->remove(mark->shot);
    emit changed();
    return true;
}

QString ObservationModel::fixRunsText() const {
    if (!m_fix || !m_fix->valid()) return {};
    QStringList runs;
    for (const StarSightRow* row : m_reducedRows) {
        const std::optional<RunOutcome>& outcome = row->shots()->outcome();
        if (!row->shots()->isRun() || !outcome || !outcome->fitted()) continue;
        runs.append(QStringLiteral("%1 %2 shots ±%3′")
                        .arg(row->plotName())
                        .arg(outcome->fit.used)
                        .arg(QString::number(outcome->fit.expectedScatterArcmin, 'f', 1)));
    }
    return runs.join(QStringLiteral(", "));
}

}  // namespace skyreckon::model
