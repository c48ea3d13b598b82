#include "font_reload.h"

#include <QByteArray>
#include <QFontDatabase>

#include "font_probe_data.h"

namespace skyreckon::host::win {

bool reloadSystemFonts() {
    // Adding the font announces a change as well; guard against being called back meanwhile.
    static bool reloading = false;
    if (reloading) {
        return false;
    }
    reloading = true;
    const QByteArray probe =
        QByteArray::fromRawData(reinterpret_cast<const char*>(kReloadProbeFont),
                                static_cast<qsizetype>(sizeof(kReloadProbeFont)));
    const int id = QFontDatabase::addApplicationFontFromData(probe);
    const bool reloaded = id >= 0 && QFontDatabase::removeApplicationFont(id);
    reloading = false;
    return reloaded;
}

}  // namespace skyreckon::host::win
