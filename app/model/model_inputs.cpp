// The model's inputs: the texts as typed, each group notifying its changes, and their readings
// (the estimated position, the observer values, the corrected clock, the manual UTC).
#include "model/input_reading.h"
#include "model/observation_model.h"
#include "model/utc_calendar.h"

#include <algorithm>
#include <cmath>

namespace skyreckon::model {

using namespace skyreckon::binding;

// ---------------------------------------------------------------------------------------------
// Input texts: each group notifies when one of its texts changes.

namespace {
// Sets the text; true when it changed.
bool assign(QString& field, const QString& text) {
    if (field == text) return false;
    field = text;
    return true;
}
}  // namespace

void ObservationModel::setLatitudeText(const QString& text) {
    if (assign(m_latitudeText, text)) emit observerTextsChanged();
}
void ObservationModel::setLongitudeText(const QString& text) {
    if (assign(m_longitudeText, text)) emit observerTextsChanged();
}
void ObservationModel::setEyeHeightText(const QString& text) {
    if (assign(m_eyeHeightText, text)) emit observerTextsChanged();
}
void ObservationModel::setIndexErrorText(const QString& text) {
    if (assign(m_indexErrorText, text)) emit observerTextsChanged();
}
void ObservationModel::setCourseText(const QString& text) {
    if (assign(m_courseText, text)) emit observerTextsChanged();
}
void ObservationModel::setSpeedText(const QString& text) {
    if (assign(m_speedText, text)) emit observerTextsChanged();
}
void ObservationModel::setClockCorrectionText(const QString& text) {
    if (assign(m_clockCorrectionText, text)) emit observerTextsChanged();
}
void ObservationModel::setDateText(const QString& text) {
    if (assign(m_dateText, text)) emit utcInputsChanged();
}
void ObservationModel::setHourText(const QString& text) {
    if (assign(m_hourText, text)) emit utcInputsChanged();
}
void ObservationModel::setMinuteText(const QString& text) {
    if (assign(m_minuteText, text)) emit utcInputsChanged();
}
void ObservationModel::setSecondText(const QString& text) {
    if (assign(m_secondText, text)) emit utcInputsChanged();
}
void ObservationModel::setSunAltitudeDegText(const QString& text) {
    m_sunMarkUndo.drop();
    if (assign(m_sun.altDeg, text)) emit sunTextsChanged();
}
void ObservationModel::setSunAltitudeMinText(const QString& text) {
    m_sunMarkUndo.drop();
    if (assign(m_sun.altMin, text)) emit sunTextsChanged();
}
void ObservationModel::setSunHourText(const QString& text) {
    m_sunMarkUndo.drop();
    if (assign(m_sun.hour, text)) emit sunTextsChanged();
}
void ObservationModel::setSunMinuteText(const QString& text) {
    m_sunMarkUndo.drop();
    if (assign(m_sun.minute, text)) emit sunTextsChanged();
}
void ObservationModel::setSunSecondText(const QString& text) {
    m_sunMarkUndo.drop();
    if (assign(m_sun.second, text)) emit sunTextsChanged();
}

// ---------------------------------------------------------------------------------------------
// Readings of the inputs

double ObservationModel::latitudeDegrees() const {
    return binding().ddmmToDeg(parseDecimal(m_latitudeText).value_or(0.0));
}

double ObservationModel::longitudeDegrees() const {
    return binding().ddmmToDeg(parseDecimal(m_longitudeText).value_or(0.0));
}

ObserverValues ObservationModel::currentObserver() const {
    const auto limited = [](const QString& text, double fallback, double low, double high) {
        return std::clamp(parseDecimal(text).value_or(fallback), low, high);
    };
    return ObserverValues(
        latitudeDegrees(), longitudeDegrees(), limited(m_eyeHeightText, 3.0, 0.0, 100.0),
        limited(m_indexErrorText, 0.0, -10.0, 10.0), limited(m_courseText, 0.0, 0.0, 360.0),
        limited(m_speedText, 0.0, 0.0, 60.0));
}

qint64 ObservationModel::clockNow() const {
    // A device clock beyond the years whose number fits 32 bits (the core's calendar arguments)
    // is held at the nearest end of that span, so every time computed with it stays there.
    const std::int64_t now = std::clamp(m_clock(), utc::kMinTime, utc::kMaxTime);
    const double correction = std::round(parseDecimal(m_clockCorrectionText).value_or(0.0));
    // Not finite, or carrying the time outside the representable years: no correction. The
    // representable span is far below 1e18 s, so the first test also keeps the conversion to an
    // integer exact and the sum free of overflow.
    constexpr double kLimit = 1e18;
    if (!std::isfinite(correction) || std::fabs(correction) > kLimit) return now;
    const std::int64_t corrected = now + static_cast<std::int64_t>(correction);
    if (corrected < utc::kMinTime || corrected > utc::kMaxTime) return now;
    return corrected;
}

std::optional<std::int64_t> ObservationModel::manualUtcSeconds() const {
    const std::optional<ManualUtcParts> parts =
        readManualUtc(m_dateText, m_hourText, m_minuteText, m_secondText);
    if (!parts) return std::nullopt;
    const std::int64_t t = binding().unixFromCivil(parts->year, parts->month, parts->day,
                                                   parts->hour, parts->minute, parts->second);
    if (t < utc::kMinTime || t > utc::kMaxTime) return std::nullopt;
    return t;
}

}  // namespace skyreckon::model
