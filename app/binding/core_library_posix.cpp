// The core library through dlopen (Linux and the other POSIX systems).
#include "binding/core_library.h"

#include <QtCore/qfile.h>

#include <dlfcn.h>

namespace skyreckon::binding {

namespace {
QString lastLoaderError() {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown loader error");
}
}  // namespace

QString coreLibraryFileName() {
#if defined(__APPLE__)
    return QStringLiteral("libnocta_core_ffi.dylib");
#else
    return QStringLiteral("libnocta_core_ffi.so");
#endif
}

// Absolute path: exactly that file. Bare name: the loader's standard search, which does not
// include the current directory.
void* openLibrary(const QString& name, bool /*absolute*/, QString* error) {
    dlerror();
    void* handle = dlopen(QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        *error =
            QStringLiteral("Failed to load dynamic library '%1': %2").arg(name, lastLoaderError());
    return handle;
}

void* findSymbol(void* handle, const char* name, QString* error) {
    dlerror();
    void* symbol = dlsym(handle, name);
    if (!symbol)
        *error = QStringLiteral("Failed to lookup symbol '%1': %2")
                     .arg(QLatin1StringView(name), lastLoaderError());
    return symbol;
}

void closeLibrary(void* handle) {
    dlclose(handle);
}

}  // namespace skyreckon::binding
