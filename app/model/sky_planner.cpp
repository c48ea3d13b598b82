#include "model/sky_planner.h"

#include "ephemeris/time_scale.h"
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "model/utc_calendar.h"

#include <QtCore/qvarlengtharray.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

namespace skyreckon::model {

namespace {

constexpr int kWindowMarginMinutes = 20;  // the slider's reach before and after the twilight
constexpr int kNoWindowReachMinutes = 120;
constexpr int kMinutesPerDay = 1440;

const QString kComputeFirstNotice =
    QStringLiteral("Press Compute on the Position tab to see the sky at the DR.");
const QString kOutsideEphemerisNotice =
    QStringLiteral("The sky is given for 1950 to 2100 only (the built-in ephemeris).");

QString kindName(SkyBodyKind kind) {
    switch (kind) {
        case SkyBodyKind::Star:
            return QStringLiteral("star");
        case SkyBodyKind::Planet:
            return QStringLiteral("planet");
        case SkyBodyKind::Moon:
            return QStringLiteral("moon");
        case SkyBodyKind::Sun:
            return QStringLiteral("sun");
    }
    return {};
}

bool inGoodBand(double altDeg) {
    return altDeg >= kGoodBandLowDeg && altDeg <= kGoodBandHighDeg;
}

}  // namespace

SkyPlanner::SkyPlanner(QObject* parent) : QObject(parent) {}
SkyPlanner::~SkyPlanner() = default;

void SkyPlanner::setModel(ObservationModel* model) {
    if (m_model == model) return;
    if (m_model) disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model) connect(m_model, &ObservationModel::changed, this, &SkyPlanner::refresh);
    emit modelChanged();
    refresh();
}

void SkyPlanner::setOffsetMinutes(int minutes) {
    const int clamped = std::clamp(minutes, m_first, m_last);
    if (clamped == m_offset) return;
    m_offset = clamped;
    refresh();
}

std::int64_t SkyPlanner::instant() const {
    return (m_model ? m_model->computeTime() : 0) + std::int64_t(m_offset) * 60;
}

QString SkyPlanner::timeText() const {
    if (!m_sky) return {};
    const utc::CivilTime c = utc::civilFromUnix(instant());
    return QStringLiteral("%1:%2 UTC").arg(twoDigits(c.hour), twoDigits(c.minute));
}

void SkyPlanner::refresh() {
    m_sky.reset();
    m_bestThree.reset();
    m_bestFour.reset();
    m_notice.clear();
    if (!m_model || !m_model->hasSky() || m_model->coreBinding() == nullptr) {
        m_first = m_last = m_offset = 0;
        m_notice = kComputeFirstNotice;
        emit changed();
        return;
    }
    // The slider's reach: the twilight window nearest the computed instant, with a margin.
    const std::int64_t t0 = m_model->computeTime();
    const double minuteOfDay = double(((t0 % 86400) + 86400) % 86400) / 60.0;
    std::optional<binding::TwilightWindow> nearest;
    double nearestGap = 0.0;
    if (m_model->sunPanel()) {
        for (const binding::TwilightWindow& w : m_model->sunPanel()->twilight()) {
            if (!std::isfinite(w.start_min()) || !std::isfinite(w.end_min())) continue;
            const double gap = minuteOfDay < w.start_min() ? w.start_min() - minuteOfDay
                               : minuteOfDay > w.end_min() ? minuteOfDay - w.end_min()
                                                           : 0.0;
            if (!nearest || gap < nearestGap) nearest = w, nearestGap = gap;
        }
    }
    if (nearest) {
        m_first =
            std::clamp(int(std::floor(nearest->start_min() - kWindowMarginMinutes - minuteOfDay)),
                       -kMinutesPerDay / 2, 0);
        m_last = std::clamp(int(std::ceil(nearest->end_min() + kWindowMarginMinutes - minuteOfDay)),
                            0, kMinutesPerDay / 2);
    } else {
        m_first = -kNoWindowReachMinutes;
        m_last = kNoWindowReachMinutes;
    }
    m_offset = std::clamp(m_offset, m_first, m_last);

    const double lat =
        m_model->observer() ? m_model->observer()->lat() : m_model->latitudeDegrees();
    const double lon =
        m_model->observer() ? m_model->observer()->lon() : m_model->longitudeDegrees();
    try {
        m_sky = m_survey.at(*m_model->coreBinding(), instant(), lat, lon);
    } catch (const ephemeris::InstantError&) {
        m_notice = kOutsideEphemerisNotice;
        emit changed();
        return;
    }
    QVarLengthArray<SkyCandidate, 80> candidates;
    for (const SkyBody& b : m_sky->bodies) candidates.append({b.altDeg, b.azDeg, b.magnitude});
    const std::span<const SkyCandidate> all(candidates.data(), size_t(candidates.size()));
    m_bestThree = bestSightSet(all, 3);
    m_bestFour = bestSightSet(all, 4);
    emit changed();
}

bool SkyPlanner::proposed(const SkyBody& body) const {
    if (body.kind != SkyBodyKind::Star || !m_model) return false;
    const QList<StarSightRow*>& rows = m_model->starRows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const StarSightRow* row) { return row->star().name() == body.name; });
}

bool SkyPlanner::hasCard(const SkyBody& body) const {
    if (proposed(body)) return true;
    const QList<StarSightRow*>& rows = m_model->bodyRows();
    return std::any_of(rows.begin(), rows.end(),
                       [&](const StarSightRow* row) { return row->added() == body.body; });
}

QVariantList SkyPlanner::bodies() const {
    QVariantList list;
    if (!m_sky) return list;
    for (const SkyBody& b : m_sky->bodies)
        list.append(QVariantMap{{QStringLiteral("name"), b.name},
                                {QStringLiteral("kind"), kindName(b.kind)},
                                {QStringLiteral("altitude"), b.altDeg},
                                {QStringLiteral("azimuth"), b.azDeg},
                                {QStringLiteral("magnitude"), b.magnitude},
                                {QStringLiteral("proposed"), proposed(b)}});
    return list;
}

QVariantList SkyPlanner::listEntries() const {
    QVariantList list;
    if (!m_sky) return list;
    QVarLengthArray<int, 80> order;
    for (int i = 0; i < m_sky->bodies.size(); ++i)
        if (m_sky->bodies[i].altDeg >= 0.0) order.append(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return m_sky->bodies[a].azDeg < m_sky->bodies[b].azDeg; });
    for (const int i : order) {
        const SkyBody& b = m_sky->bodies[i];
        QString text = QStringLiteral("%1, altitude %2°, azimuth %3, magnitude %4")
                           .arg(b.name, QString::number(b.altDeg, 'f', 1), azimuthText(b.azDeg),
                                QString::number(b.magnitude, 'f', 1));
        if (inGoodBand(b.altDeg)) text += QStringLiteral(", in the good band");
        if (proposed(b)) text += QStringLiteral(", proposed");
        list.append(QVariantMap{{QStringLiteral("index"), i}, {QStringLiteral("text"), text}});
    }
    return list;
}

QString SkyPlanner::bestText(const std::optional<BestSet>& set, int count) const {
    if (!m_sky) return {};
    if (!set)
        return QStringLiteral("No %1 bodies between 15° and 70° stand far enough apart in azimuth.")
            .arg(count == 4 ? QStringLiteral("four") : QStringLiteral("three"));
    QStringList names, gaps;
    for (int k = 0; k < set->count; ++k) {
        const SkyBody& b = m_sky->bodies[set->index[size_t(k)]];
        names.append(b.name + QLatin1Char(' ') + azimuthText(b.azDeg));
        gaps.append(QStringLiteral("%1°").arg(std::lround(set->gapDeg[size_t(k)])));
    }
    return names.join(QStringLiteral(", ")) + QStringLiteral(": spread ") +
           gaps.join(QLatin1Char('/'));
}

bool SkyPlanner::addBodyAt(int index) {
    if (!m_sky || !m_model || index < 0 || index >= m_sky->bodies.size()) return false;
    const SkyBody body = m_sky->bodies[index];
    if (body.altDeg < 0.0) return false;
    const int choice = static_cast<int>(body.body);
    StarSightRow* row = m_model->addBody(choice);
    if (row == nullptr) return false;
    // The card's time is the one the plot shows.
    const utc::CivilTime c = utc::civilFromUnix(instant());
    row->setHourText(twoDigits(c.hour));
    row->setMinuteText(twoDigits(c.minute));
    return true;
}

int SkyPlanner::addBest(int count) {
    const std::optional<BestSet> set = bestSet(count);
    if (!set || !m_sky) return 0;
    // The set's bodies first, since each addition refreshes the sky (and the set with it).
    const SkySnapshot sky = *m_sky;
    std::array<int, 4> chosen = set->index;
    int added = 0;
    for (int k = 0; k < set->count; ++k) {
        const SkyBody& body = sky.bodies[chosen[size_t(k)]];
        if (hasCard(body)) continue;
        added += addBodyAt(chosen[size_t(k)]) ? 1 : 0;
    }
    return added;
}

}  // namespace skyreckon::model
