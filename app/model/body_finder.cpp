/*
 * Turns a rough altitude, bearing and time, all held as typed text, into a list of nearby bodies
 * and can add one of them to the model as a sight. A search reads the texts, takes the sky for
 * that instant and position from the survey, has identifyBodies rank it, and keeps the result. The
 * displayed list and the adding of a sight both work from that kept result, so a search must have
 * succeeded before anything can be added.
 */
#include "model/body_finder.h"

#include "ephemeris/time_scale.h"
#include "model/body_identification.h"
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "model/utc_calendar.h"

#include <QtCore/qvarlengtharray.h>

#include <array>
#include <cmath>

namespace skyreckon::model {

namespace {
const QString kComputeFirst = QStringLiteral("Press Compute on the Position tab first.");
const QString kNoAltitude = QStringLiteral("Enter the sextant altitude, roughly.");
const QString kNoBearing =
    QStringLiteral("Enter the bearing (0 to 360), and the variation and deviation as 5 W or 3 E.");
const QString kOutside = QStringLiteral("The sky is given for 1950 to 2100 only.");
const QString kNothingNear =
    QStringLiteral("No body within 5° of that altitude and bearing: check both.");
}  // namespace

BodyFinder::BodyFinder(QObject* parent) : QObject(parent) {}
BodyFinder::~BodyFinder() = default;

void BodyFinder::setModel(ObservationModel* model) {
    if (m_model == model) return;
    m_model = model;
    emit changed();
}

// With a true bearing the variation and deviation texts are not read, so they may hold anything.
// By compass both must parse: 358 with variation 5 E and deviation 1 W gives 2.
std::optional<double> BodyFinder::trueBearingDeg() const {
    const std::optional<double> bearing = parseDecimal(m_bearing);
    if (!bearing || !std::isfinite(*bearing) || *bearing < 0.0 || *bearing > 360.0)
        return std::nullopt;
    if (!m_compass) return *bearing;
    const std::optional<double> variation = readEastWest(m_variation);
    const std::optional<double> deviation = readEastWest(m_deviation);
    if (!variation || !deviation) return std::nullopt;
    return trueBearing(*bearing, *variation, *deviation);
}

void BodyFinder::find() {
    // The old results go first, so after a search that stops early addCandidate() refuses every
    // index.
    m_found.clear();
    m_message.clear();
    const std::optional<double> altitude = sightAltitude(m_altDeg, m_altMin);
    const std::optional<double> bearing = trueBearingDeg();
    // The model is tested before anything below dereferences it; of several problems only the
    // first in this order is reported.
    if (!m_model || !m_model->hasSky() || m_model->coreBinding() == nullptr)
        m_message = kComputeFirst;
    else if (!altitude)
        m_message = kNoAltitude;
    else if (!bearing)
        m_message = kNoBearing;
    if (!m_message.isEmpty()) {
        emit changed();
        return;
    }
    // No time typed: the computed instant's, written into the fields so that the page says it.
    if (m_hour.trimmed().isEmpty() && m_minute.trimmed().isEmpty()) {
        const utc::CivilTime c = utc::civilFromUnix(m_model->computeTime());
        m_hour = twoDigits(c.hour);
        m_minute = twoDigits(c.minute);
        m_second = twoDigits(c.second);
    }
    // The computed instant supplies the day, since the fields hold only a time of day.
    const std::int64_t t = sightTime(m_hour, m_minute, m_second, m_model->computeTime());
    const double lat =
        m_model->observer() ? m_model->observer()->lat() : m_model->latitudeDegrees();
    const double lon =
        m_model->observer() ? m_model->observer()->lon() : m_model->longitudeDegrees();
    SkySnapshot sky;
    try {
        sky = m_survey.at(*m_model->coreBinding(), t, lat, lon);
    } catch (const ephemeris::InstantError&) {
        m_message = kOutside;
        emit changed();
        return;
    }
    // Filled in the order of sky.bodies, so an index returned by identifyBodies also picks the
    // right body there. Beyond 80 bodies the array moves to the heap.
    QVarLengthArray<SkyCandidate, 80> places;
    for (const SkyBody& b : sky.bodies) places.append({b.altDeg, b.azDeg, b.magnitude});
    // At most 16 bodies are listed; if more lie within reach, the nearest are kept.
    std::array<Candidate, 16> near{};
    const int count =
        identifyBodies(std::span<const SkyCandidate>(places.data(), size_t(places.size())),
                       *altitude, *bearing, near);
    // Each body is copied, because the sky snapshot ends with this call.
    for (int i = 0; i < count; ++i)
        m_found.append({sky.bodies[near[size_t(i)].index], near[size_t(i)].distanceDeg});
    if (m_found.isEmpty()) m_message = kNothingNear;
    emit changed();
}

QVariantList BodyFinder::candidates() const {
    QVariantList list;
    for (const Found& f : m_found)
        list.append(QVariantMap{
            {QStringLiteral("name"), f.body.name},
            {QStringLiteral("text"),
             QStringLiteral("%1, %2° away, altitude %3°, azimuth %4")
                 .arg(f.body.name, QString::number(f.distanceDeg, 'f', 1),
                      QString::number(f.body.altDeg, 'f', 1), azimuthText(f.body.azDeg))}});
    return list;
}

bool BodyFinder::addCandidate(int index) {
    // The index counts in m_found, which candidates() lists in the same order.
    if (!m_model || index < 0 || index >= m_found.size()) return false;
    StarSightRow* row = m_model->addBody(static_cast<int>(m_found[index].body.body));
    if (row == nullptr) return false;
    row->setAltDegText(m_altDeg);
    row->setAltMinText(m_altMin);
    row->setHourText(m_hour);
    row->setMinuteText(m_minute);
    row->setSecondText(m_second);
    return true;
}

void BodyFinder::markTime() {
    if (!m_model) return;
    // Taken from the model's clock, not from the computed instant that find() uses for blank
    // fields.
    const utc::CivilTime c = utc::civilFromUnix(m_model->clockNow());
    m_hour = twoDigits(c.hour);
    m_minute = twoDigits(c.minute);
    m_second = twoDigits(c.second);
    emit changed();
}

}  // namespace skyreckon::model
