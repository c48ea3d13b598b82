// Opening the computation core on Windows: "nocta_core_ffi.dll" beside the program, or in the
// system folders, and never from the current directory or PATH (a DLL planted there must not be
// picked up). Header-only, so the core binding includes it without another source file.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

namespace skyreckon::host::win {

// The core library's file name on Windows.
inline constexpr wchar_t kCoreLibraryFileName[] = L"nocta_core_ffi.dll";

// The system's text for a Windows error code, as UTF-8, with the code appended.
inline std::string windowsErrorText(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD units = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::string text;
    if (units > 0 && buffer != nullptr) {
        const int bytes = WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(units), nullptr,
                                              0, nullptr, nullptr);
        if (bytes > 0) {
            text.resize(static_cast<std::size_t>(bytes));
            WideCharToMultiByte(CP_UTF8, 0, buffer, static_cast<int>(units), text.data(), bytes,
                                nullptr, nullptr);
        }
    }
    if (buffer != nullptr) {
        LocalFree(buffer);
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

// Opens a DLL without ever looking in the current directory or on PATH. An absolute path opens
// exactly that file (its own folder is searched for what it depends on); a bare file name is
// looked for in the program's folder, then System32 and the folders the process added.
inline HMODULE loadLibraryWithoutCurrentDirectory(const wchar_t* file, bool absolute) {
    const DWORD flags =
        absolute ? (LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)
                 : (LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    return LoadLibraryExW(file, nullptr, flags);
}

// The folder of the running program, without a trailing separator.
inline std::wstring programFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L"\\/"));
}

// Opens the core: by absolute path beside the program first, then by name through the search
// above. Returns the module, or null with `error` set to the loader's message
// ("Cannot load nocta_core_ffi.dll: ...").
inline HMODULE openCoreLibrary(std::string& error) {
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
