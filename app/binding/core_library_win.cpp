// The core library through LoadLibraryExW (Windows), with the search of core_library_win.h that
// never looks in the current directory or on PATH.
#include "binding/core_library.h"

#include "binding/core_library_win.h"

#include <QtCore/qdir.h>

#include <string>

namespace skyreckon::binding {

namespace {
QString lastSystemError() {
    const DWORD code = GetLastError();
    const std::wstring text = win::systemErrorMessage(code);
    return text.empty() ? QStringLiteral("error %1").arg(code)
                        : QString::fromStdWString(text).trimmed();
}
}  // namespace

QString coreLibraryFileName() {
    return QString::fromWCharArray(win::kCoreLibraryFileName);
}

// Absolute path: the file itself (its own folder searched for its dependencies). Bare name: the
// program's folder, System32 and the folders added by the process; the current directory is
// never searched.
void* openLibrary(const QString& name, bool absolute, QString* error) {
    const std::wstring wide = QDir::toNativeSeparators(name).toStdWString();
    HMODULE module = win::loadLibraryWithoutCurrentDirectory(wide.c_str(), absolute);
    if (!module)
        *error = QStringLiteral("Failed to load dynamic library '%1': %2")
                     .arg(QDir::toNativeSeparators(name), lastSystemError());
    return reinterpret_cast<void*>(module);
}

void* findSymbol(void* handle, const char* name, QString* error) {
    FARPROC symbol = GetProcAddress(reinterpret_cast<HMODULE>(handle), name);
    if (!symbol)
        *error = QStringLiteral("Failed to lookup symbol '%1': %2")
                     .arg(QLatin1StringView(name), lastSystemError());
    return reinterpret_cast<void*>(symbol);
}

void closeLibrary(void* handle) {
    FreeLibrary(reinterpret_cast<HMODULE>(handle));
}

}  // namespace skyreckon::binding
