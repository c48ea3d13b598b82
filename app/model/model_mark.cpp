// Mark: the corrected clock's time of day becomes a sight's time texts with one press, and its
// one-level undo (sight_mark.h).
#include "model/observation_model.h"

namespace skyreckon::model {

QString ObservationModel::markRow(StarSightRow* row) {
    if (!m_rows->contains(row)) return {};
    const TimeTexts marked = timeTextsAt(clockNow());
    row->markTime(marked);
    return markedTimeText(marked);
}

bool ObservationModel::undoMarkRow(StarSightRow* row) {
    return m_rows->contains(row) && row->undoMark();
}

void ObservationModel::setSunTimeTexts(const TimeTexts& texts) {
    const bool differs =
        m_sun.hour != texts[0] || m_sun.minute != texts[1] || m_sun.second != texts[2];
    m_sun.hour = texts[0];
    m_sun.minute = texts[1];
    m_sun.second = texts[2];
    if (differs) emit sunTextsChanged();
}

QString ObservationModel::markSun() {
    const TimeTexts marked = timeTextsAt(clockNow());
    const TimeTexts before = {m_sun.hour, m_sun.minute, m_sun.second};
    setSunTimeTexts(marked);
    m_sunMarkUndo.remember(before);
    emit changed();
    return markedTimeText(marked);
}

bool ObservationModel::undoMarkSun() {
    const std::optional<TimeTexts> before = m_sunMarkUndo.take();
    if (!before) return false;
    setSunTimeTexts(*before);
    emit changed();
    return true;
}

}  // namespace skyreckon::model
