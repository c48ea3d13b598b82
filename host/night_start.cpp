#include "night_start.h"

#include <QSettings>

namespace skyreckon::host {

bool storedNightMode(const QString& iniPath) {
    const QSettings settings =
        iniPath.isEmpty() ? QSettings() : QSettings(iniPath, QSettings::IniFormat);
    return settings.value(QStringLiteral("ui.nightMode")).toString() == QLatin1String("1");
}

QColor firstFrameColor(bool night) {
    // The theme's background colours of day and night.
    return night ? QColor(0x0A, 0x00, 0x00) : QColor(0x12, 0x13, 0x18);
}

}  // namespace skyreckon::host
