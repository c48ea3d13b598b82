#include "screens/ui_font.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace skyreckon::screens {

namespace {

constexpr const char* kFontFiles[] = {
    ":/Skyreckon/screens/fonts/NotoSans-Regular.ttf",
    ":/Skyreckon/screens/fonts/NotoSans-Bold.ttf",
    ":/Skyreckon/screens/fonts/DejaVuSansMono.ttf",
    ":/Skyreckon/screens/fonts/DejaVuSansMono-Bold.ttf",
};

// The files are added once; a call made before the module's resources are registered (its
// library's start-up code runs in no fixed order) finds none and leaves the next call to try.
bool addFontsOnce() {
    static bool added = false;
    if (added) return true;
    for (const char* file : kFontFiles) {
        if (!QFile::exists(QString::fromLatin1(file))) return false;
    }
    for (const char* file : kFontFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) return false;
    }
    added = true;
    return true;
}

}  // namespace

bool installUiFont() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    if (!addFontsOnce()) return false;
    QFont font = QGuiApplication::font();
    if (font.family() != QLatin1String(kUiFontFamily)) {
        font.setFamilies({QString::fromLatin1(kUiFontFamily)});
        QGuiApplication::setFont(font);
    }
    return true;
}

}  // namespace skyreckon::screens

namespace {

// In a program that links the module's library (the test programs) this runs when the
// application object is made. Loaded by the QML engine's import, the library runs it at once,
// possibly before its resources are registered; the module's plugin installs the font again when
// the engine initialises the module (skyreckon_plugin.cpp).
void installUiFontAtLoad() {
    skyreckon::screens::installUiFont();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installUiFontAtLoad)
