#include "ui_font.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace skyreckon::screens {

namespace {

constexpr const char* kFontFiles[] = {
    ":/Skyreckon/screens/fonts/NotoSans-Regular.ttf",
    ":/Skyreckon/screens/fonts/NotoSans-Bold.ttf",
};

bool addFontsOnce() {
    static const bool added = [] {
        for (const char* file : kFontFiles) {
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(file)) < 0) return false;
        }
        return true;
    }();
    return added;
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

// Before the QML engine creates any of the module's items: the module's library is loaded by the
// engine's import (or linked into a test program), after the application object exists, and a
// startup function added then runs at once.
void installUiFontAtLoad() {
    skyreckon::screens::installUiFont();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installUiFontAtLoad)
