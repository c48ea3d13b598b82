#include "model/sight_row.h"

namespace skyreckon::model {

using namespace skyreckon::binding;

StarSightRow::StarSightRow(StarEntry star, QString hourText, QString minuteText, QObject* parent)
    : QObject(parent), m_star(std::move(star)), m_shots(new SightShots(this)) {
    m_texts.hour = std::move(hourText);
    m_texts.minute = std::move(minuteText);
    m_texts.second = QStringLiteral("00");
    // The more shots are the sight's texts too (the session keeps them as it keeps these).
    connect(m_shots, &SightShots::textsChanged, this, &StarSightRow::textsChanged);
    connect(m_shots, &SightShots::shotsChanged, this, &StarSightRow::textsChanged);
}

void StarSightRow::type(QString& field, const QString& text) {
    m_markUndo.drop();
    if (field == text) return;
    field = text;
    emit textsChanged();
}

void StarSightRow::setTexts(const SightTexts& texts) {
    m_markUndo.drop();
    if (m_texts == texts) return;
    m_texts = texts;
    emit textsChanged();
}

void StarSightRow::setTimeTexts(const TimeTexts& texts) {
    if (m_texts.hour == texts[0] && m_texts.minute == texts[1] && m_texts.second == texts[2])
        return;
    m_texts.hour = texts[0];
    m_texts.minute = texts[1];
    m_texts.second = texts[2];
    emit textsChanged();
}

void StarSightRow::markTime(const TimeTexts& marked) {
    const TimeTexts before = {m_texts.hour, m_texts.minute, m_texts.second};
    setTimeTexts(marked);
    m_markUndo.remember(before);
}

bool StarSightRow::undoMark() {
    const std::optional<TimeTexts> before = m_markUndo.take();
    if (!before) return false;
    setTimeTexts(*before);
    return true;
}

void StarSightRow::setExcludedFlag(bool value) {
    if (m_excluded == value) return;
    m_excluded = value;
    emit excludedChanged();
}

void StarSightRow::setReduced(const std::optional<ReducedSight>& sight,
                              std::optional<double> residual, bool doubtful,
                              std::optional<double> latitude) {
    if (m_reduced == sight && m_residual == residual && m_doubtful == doubtful &&
        m_latitude == latitude)
        return;
    m_reduced = sight;
    m_residual = residual;
    m_doubtful = doubtful;
    m_latitude = latitude;
    emit reducedChanged();
}

void StarSightRow::setBody(AddedBody body, std::optional<BodyPosition> place, QString notice) {
    m_added = body;
    m_star = StarEntry(addedBodyCode(body), addedBodyName(body), place.value_or(BodyPosition()));
    m_placed = place.has_value();
    m_notice = std::move(notice);
    emit bodyChanged();
}

void StarSightRow::setStarPlace(BodyPosition place) {
    m_star = StarEntry(m_star.number(), m_star.name(), place);
    emit bodyChanged();
}

QString StarSightRow::plotName() const {
    return m_added ? addedBodyShortName(*m_added) : m_star.name();
}

QVariant StarSightRow::latitudeValue() const {
    return m_latitude ? QVariant(*m_latitude) : QVariant();
}

QString StarSightRow::latitudeLabel() const {
    if (!m_latitude || !m_added) return {};
    return *m_added == AddedBody::Polaris ? QStringLiteral("Latitude by Polaris")
                                          : QStringLiteral("Latitude by noon sight");
}

QVariant StarSightRow::residualValue() const {
    return m_residual ? QVariant(*m_residual) : QVariant();
}

QVariant StarSightRow::reducedValue() const {
    return m_reduced ? QVariant::fromValue(*m_reduced) : QVariant();
}

QVariant StarSightRow::interceptValue() const {
    return m_reduced ? QVariant(m_reduced->intercept_nm()) : QVariant();
}

}  // namespace skyreckon::model
