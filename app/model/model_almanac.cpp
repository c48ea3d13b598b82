// The almanac the Sun and the stars are worked with: the navigator's choice, kept as a
// preference, the almanac each result came from, and the results worked again when the choice
// changes.
#include "model/observation_model.h"

#include "model/added_sight.h"
#include "model/almanac_span.h"

namespace skyreckon::model {

using namespace skyreckon::binding;

bool ObservationModel::preciseAlmanac() const {
    return m_addedSights->almanac() == Almanac::Precise;
}

void ObservationModel::setPreciseAlmanac(bool precise) {
    const Almanac chosen = precise ? Almanac::Precise : Almanac::Compact;
    if (m_addedSights->almanac() == chosen) return;
    m_addedSights->setAlmanac(chosen);
    m_store->writeAllLater({{QLatin1String(kAlmanacPreferenceKey), almanacPreferenceText(chosen)}});
    guarded([this] { workAgainWithAlmanac(); });
    emit changed();
}

void ObservationModel::restoreAlmanac() {
    const std::optional<QString> text = m_store->read(QLatin1String(kAlmanacPreferenceKey));
    m_addedSights->setAlmanac(almanacFromPreference(text.value_or(QString())));
}

void ObservationModel::workAgainWithAlmanac() {
    if (!m_sky || !m_computeObserver) return;
    const double lat = m_computeObserver->lat();
    const double lon = m_computeObserver->lon();
    m_sky = m_addedSights->sky(binding(), m_computeTime, lat, lon);
    for (StarSightRow* row : starRows()) {
        const int number = row->star().number();
        if (number >= 1 && number <= m_sky->stars().size())
            row->setStarPlace(m_sky->stars().at(number - 1).pos());
    }
    computeSunDay(lat, lon);
    if (m_fix && m_fixObserver) runComputeFix(*m_fixObserver);
    if (m_sunSight && m_sunObserver) runComputeSun(*m_sunObserver);
}

std::optional<Almanac> ObservationModel::skyAlmanac() const {
    if (!m_sky) return std::nullopt;
    return m_addedSights->almanacAt(m_computeTime);
}

std::optional<Almanac> ObservationModel::fixAlmanac() const {
    if (!m_fix || !m_fix->valid() || !m_fixTime) return std::nullopt;
    return m_addedSights->almanacAt(*m_fixTime);
}

std::optional<Almanac> ObservationModel::sunAlmanac() const {
    if (!m_sunSight) return std::nullopt;
    return m_addedSights->almanacAt(m_sunSight->time());
}

namespace {
QString nameOf(const std::optional<Almanac>& almanac) {
    return almanac ? almanacShortName(*almanac) : QString();
}
}  // namespace

QString ObservationModel::skyAlmanacName() const {
    return nameOf(skyAlmanac());
}

QString ObservationModel::fixAlmanacName() const {
    return nameOf(fixAlmanac());
}

QString ObservationModel::sunAlmanacName() const {
    return nameOf(sunAlmanac());
}

QString ObservationModel::almanacNotice() const {
    // The ephemeris's figures need no warning; outside its years the compact almanac is used
    // whatever the choice, and its notice stands.
    if (skyAlmanac() != Almanac::Compact) return {};
    return almanacSpanNotice(m_computeTime);
}

bool ObservationModel::almanacSwitchOffered() const {
    return !preciseAlmanac() && !almanacNotice().isEmpty() && insideEphemerisYears(m_computeTime);
}

}  // namespace skyreckon::model
