// The inputs remembered between runs (the seven observer and clock texts), the welcome flag, and
// the screens' own preferences, through the PreferenceStore.
#include "model/observation_model.h"

namespace skyreckon::model {

namespace {
// The seven remembered inputs, in the order in which they are read and written.
struct StoredInput {
    const char* key;
    QString (ObservationModel::*get)() const;
    void (ObservationModel::*set)(const QString&);
};
const StoredInput kStoredInputs[] = {
    {"in.lat", &ObservationModel::latitudeText, &ObservationModel::setLatitudeText},
    {"in.lon", &ObservationModel::longitudeText, &ObservationModel::setLongitudeText},
    {"in.eye", &ObservationModel::eyeHeightText, &ObservationModel::setEyeHeightText},
    {"in.idx", &ObservationModel::indexErrorText, &ObservationModel::setIndexErrorText},
    {"in.crs", &ObservationModel::courseText, &ObservationModel::setCourseText},
    {"in.spd", &ObservationModel::speedText, &ObservationModel::setSpeedText},
    {"in.corr", &ObservationModel::clockCorrectionText, &ObservationModel::setClockCorrectionText},
};
const QString kWelcomeKey = QStringLiteral("welcome.atStart");
}  // namespace

QVariant ObservationModel::readPreference(const QString& key) const {
    const std::optional<QString> text = m_store->read(key);
    return text ? QVariant(*text) : QVariant();
}

void ObservationModel::writePreference(const QString& key, const QString& text) const {
    m_store->writeAllLater({{key, text}});
}

void ObservationModel::restoreInputs() {
    for (const StoredInput& input : kStoredInputs) {
        const std::optional<QString> text = m_store->read(QLatin1String(input.key));
        if (text && !text->isEmpty()) (this->*input.set)(*text);
    }
    restoreAlmanac();
    emit changed();
}

void ObservationModel::saveInputs() const {
    QList<std::pair<QString, QString>> entries;
    for (const StoredInput& input : kStoredInputs)
        entries.append({QLatin1String(input.key), (this->*input.get)()});
    m_store->writeAllLater(std::move(entries));
}

bool ObservationModel::welcomeAtStart() const {
    return m_store->read(kWelcomeKey) != QStringLiteral("0");
}

void ObservationModel::setWelcomeAtStart(bool show) const {
    m_store->writeAllLater({{kWelcomeKey, show ? QStringLiteral("1") : QStringLiteral("0")}});
}

}  // namespace skyreckon::model
