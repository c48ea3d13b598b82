// The Win32 side of opening the computation core: "nocta_core_ffi.dll" beside the program or in
// the system folders, never from the current directory or PATH (a DLL planted there must not be
// picked up). Plain Win32 and header-only, so that the binding's loader (core_library_win.cpp)
// and the cross-compiled Windows checks of the program, which have no Qt, share it.
#pragma once

#include <windows.h>

#include <string>

namespace skyreckon::binding::win {

// The core library's file name on Windows.
inline constexpr wchar_t kCoreLibraryFileName[] = L"nocta_core_ffi.dll";

// Opens a DLL without ever looking in the current directory or on PATH. An absolute path opens
// exactly that file (its own folder is searched for what it depends on); a bare file name is
// looked for in the program's folder, then System32 and the folders the process added.
inline HMODULE loadLibraryWithoutCurrentDirectory(const wchar_t* file, bool absolute) {
    const DWORD flags =
        absolute ? (LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS)
                 : (LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    return LoadLibraryExW(file, nullptr, flags);
}

// The system's text for a Windows error code as it gives it (usually ending in a line break), or
// empty when it has none.
inline std::wstring systemErrorMessage(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD units = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text;
    if (units > 0 && buffer != nullptr) text.assign(buffer, units);
    if (buffer != nullptr) LocalFree(buffer);
    return text;
}

}  // namespace skyreckon::binding::win
