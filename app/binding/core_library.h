// Opening the computation core's shared library with the platform's own loader and looking up
// its exports. The build picks one implementation: core_library_posix.cpp (dlopen) or
// core_library_win.cpp (LoadLibraryExW). Neither looks in the current directory: a library
// planted there must not be picked up.
#pragma once

#include <QtCore/qstring.h>

#include <utility>

namespace skyreckon::binding {

// The core's file name on this platform: libnocta_core_ffi.so, nocta_core_ffi.dll.
QString coreLibraryFileName();

// Opens a library. An absolute path opens exactly that file (on Windows its own folder is
// searched for what it depends on); a bare file name goes through the platform's standard search
// (Linux: the loader's search path; Windows: the program's folder, System32 and the folders the
// process added). Returns the handle, or null with *error set to
// "Failed to load dynamic library '<name>': <the loader's text>".
void* openLibrary(const QString& name, bool absolute, QString* error);

// An export of the library, or null with *error set to
// "Failed to lookup symbol '<name>': <the loader's text>".
void* findSymbol(void* handle, const char* name, QString* error);

void closeLibrary(void* handle);

// Sets `target` to the export `name`; false with *error set when the library has none.
template <class Fn>
bool resolveSymbol(void* handle, const char* name, Fn& target, QString* error) {
    void* symbol = findSymbol(handle, name, error);
    if (!symbol) return false;
    target = reinterpret_cast<Fn>(symbol);
    return true;
}

// Closes the library unless released: every failure between opening and binding leaves nothing
// loaded.
class LibraryGuard {
public:
    explicit LibraryGuard(void* handle) : m_handle(handle) {}
    ~LibraryGuard() {
        if (m_handle) closeLibrary(m_handle);
    }
    LibraryGuard(const LibraryGuard&) = delete;
    LibraryGuard& operator=(const LibraryGuard&) = delete;
    void* release() { return std::exchange(m_handle, nullptr); }

private:
    void* m_handle;
};

}  // namespace skyreckon::binding
