// Night mode before the first frame: the program reads the stored choice itself, before the
// window exists, so that a navigator who left the program in night mode never gets a bright
// frame at start. The application module keeps the choice (key "ui.nightMode", "1" or "0") in
// the user's settings of organisation and application "Skyreckon"; anything but "1" is day.
#pragma once

#include <QColor>
#include <QString>

namespace skyreckon::host {

// True when the settings hold "1" under ui.nightMode. The settings are those of the application
// and organisation names already set on the application, or the INI file at iniPath when given.
bool storedNightMode(const QString& iniPath = QString());

// The window's colour until the application draws: the theme's background of day or night.
QColor firstFrameColor(bool night);

}  // namespace skyreckon::host
