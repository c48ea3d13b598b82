// How the Windows checks open the computation core without Qt: the program's order (the DLL
// beside the program by absolute path, then the bare file name through the search that never
// looks in the current directory or on PATH), over the binding's Win32 loader, with the errors
// as UTF-8 text.
#pragma once

#include "binding/core_library_win.h"

#include <string>

namespace skyreckon::host::win {

// The system's text for a Windows error code, as UTF-8 without the final full stop, with the
// code appended.
inline std::string windowsErrorText(DWORD code) {
    const std::wstring message = binding::win::systemErrorMessage(code);
    std::string text;
    if (!message.empty()) {
        const int units = static_cast<int>(message.size());
        const int bytes =
            WideCharToMultiByte(CP_UTF8, 0, message.data(), units, nullptr, 0, nullptr, nullptr);
        if (bytes > 0) {
            text.resize(static_cast<std::size_t>(bytes));
            WideCharToMultiByte(CP_UTF8, 0, message.data(), units, text.data(), bytes, nullptr,
                                nullptr);
        }
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' ||
                             text.back() == '.')) {
        text.pop_back();
    }
    if (text.empty()) {
        text = "Windows error";
    }
    return text + " (error " + std::to_string(code) + ")";
}

// The full path of the running program.
inline std::wstring programPath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The folder of the running program, without a trailing separator.
inline std::wstring programFolder() {
    const std::wstring path = programPath();
    return path.substr(0, path.find_last_of(L"\\/"));
}

// Opens the core: by absolute path beside the program first, then by name through the search
// above. Returns the module, or null with `error` set to the loader's message
// ("Cannot load nocta_core_ffi.dll: ...").
inline HMODULE openCoreLibrary(std::string& error) {
    using binding::win::kCoreLibraryFileName;
    using binding::win::loadLibraryWithoutCurrentDirectory;
    const std::wstring folder = programFolder();
    if (!folder.empty()) {
        const std::wstring path = folder + L"\\" + kCoreLibraryFileName;
        if (HMODULE module = loadLibraryWithoutCurrentDirectory(path.c_str(), true)) return module;
    }
    HMODULE module = loadLibraryWithoutCurrentDirectory(kCoreLibraryFileName, false);
    if (module == nullptr) {
        error = "Cannot load nocta_core_ffi.dll: " + windowsErrorText(GetLastError());
    }
    return module;
}

// An export of the core, or null with `error` set to the loader's message for that name.
inline void* resolveCoreExport(HMODULE module, const char* name, std::string& error) {
    FARPROC address = GetProcAddress(module, name);
    if (address == nullptr) {
        error = std::string("Cannot resolve ") + name +
                " in nocta_core_ffi.dll: " + windowsErrorText(GetLastError());
        return nullptr;
    }
    return reinterpret_cast<void*>(address);
}

}  // namespace skyreckon::host::win
