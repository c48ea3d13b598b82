#include "preference_store.h"

#include <QtCore/qsettings.h>
#include <QtCore/qstringlist.h>

#include <memory>

namespace {
std::unique_ptr<QSettings> openSettings(const std::optional<QString>& iniFilePath)
{
    if (iniFilePath)
        return std::make_unique<QSettings>(*iniFilePath, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Skyreckon"), QStringLiteral("Skyreckon"));
}
} // namespace

PreferenceStore::PreferenceStore() = default;

PreferenceStore::PreferenceStore(QString iniFilePath) : m_iniFilePath(std::move(iniFilePath)) {}

std::optional<QString> PreferenceStore::read(const QString& key) const
{
    const auto settings = openSettings(m_iniFilePath);
    if (settings->status() != QSettings::NoError)
        return std::nullopt;
    const QVariant value = settings->value(key);
    if (settings->status() != QSettings::NoError)
        return std::nullopt;
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return std::nullopt;
}

bool PreferenceStore::write(const QString& key, const QString& text) const
{
    return writeAll({{key, text}});
}

bool PreferenceStore::writeAll(const QList<std::pair<QString, QString>>& entries) const
{
    const auto settings = openSettings(m_iniFilePath);
    if (settings->status() != QSettings::NoError)
        return false;
    for (const auto& [key, text] : entries)
        settings->setValue(key, text);
    settings->sync();
    return settings->status() == QSettings::NoError;
}
