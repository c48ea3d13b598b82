#include "win32_host.h"

#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <iostream>

#include "utf16_to_utf8.h"

namespace skyreckon::host::win {

// ---- Console -----------------------------------------------------------------------------------

namespace {

// Points `stream` (standard output or standard error) at the new console. If the stream cannot be
// reopened there, its descriptor becomes a duplicate of standard output's.
void reopenOnConsole(FILE* stream, int descriptor) {
    if (std::freopen("CONOUT$", "w", stream) == nullptr) {
        _dup2(_fileno(stdout), descriptor);
    }
}

bool hasStandardHandle(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

}  // namespace

bool hasStandardError() {
    return hasStandardHandle(STD_ERROR_HANDLE);
}

ConsoleAttachment attachConsole() {
    // A GUI program started from a console inherits no standard handles, so its standard output
    // and error would lead nowhere even once it is attached: those streams are pointed at the
    // console. A stream that the user redirected (to a file or a pipe) keeps its handle.
    const bool outputRedirected = hasStandardHandle(STD_OUTPUT_HANDLE);
    const bool errorRedirected = hasStandardHandle(STD_ERROR_HANDLE);
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        if (!outputRedirected) std::freopen("CONOUT$", "w", stdout);
        if (!errorRedirected) std::freopen("CONOUT$", "w", stderr);
        std::ios::sync_with_stdio();
        return ConsoleAttachment::Parent;
    }
    if (!IsDebuggerPresent() || !AllocConsole()) {
        return ConsoleAttachment::None;
    }
    reopenOnConsole(stdout, 1);
    reopenOnConsole(stderr, 2);
    // std::cout and std::cerr follow the reopened C streams.
    std::ios::sync_with_stdio();
    return ConsoleAttachment::Allocated;
}

// ---- COM ---------------------------------------------------------------------------------------

ComApartment::ComApartment()
    : m_result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}

ComApartment::~ComApartment() {
    if (SUCCEEDED(m_result)) {
        CoUninitialize();
    }
}

// ---- Command line ------------------------------------------------------------------------------

std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine) {
    std::vector<std::string> arguments;
    if (commandLine == nullptr) {
        return arguments;
    }
    int count = 0;
    LPWSTR* elements = CommandLineToArgvW(commandLine, &count);
    if (elements == nullptr) {
        return arguments;
    }
    for (int i = 1; i < count; ++i) {
        // wchar_t is a UTF-16 code unit on Windows; copy into the converter's own type.
        const std::size_t units = std::wcslen(elements[i]);
        const std::u16string element(elements[i], elements[i] + units);
        arguments.push_back(utf8FromUtf16(element.data(), element.size()));
    }
    LocalFree(elements);
    return arguments;
}

std::vector<std::string> processArguments() {
    return argumentsFromCommandLine(GetCommandLineW());
}

// ---- Title bar theme ---------------------------------------------------------------------------

std::optional<DWORD> readAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS || size != sizeof(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> applySystemTitleBarTheme(HWND window, SetWindowAttributeFunction set) {
    const std::optional<DWORD> light = readAppsUseLightTheme();
    if (!light) {
        return std::nullopt;
    }
    if (set == nullptr) {
        set = &DwmSetWindowAttribute;
    }
    const BOOL dark = *light == 0 ? TRUE : FALSE;
    set(window, kImmersiveDarkModeAttribute, &dark, sizeof(dark));
    return dark == TRUE;
}

bool reapplyTitleBarThemeOnColorizationChange(HWND window, const MSG& message,
                                              SetWindowAttributeFunction set) {
    if (message.message != WM_DWMCOLORIZATIONCOLORCHANGED || message.hwnd != window) {
        return false;
    }
    applySystemTitleBarTheme(window, set);
    return true;
}

WindowIcons applyWindowIcons(HWND window, HINSTANCE module, int resourceId) {
    if (module == nullptr) module = GetModuleHandleW(nullptr);
    const auto load = [&](int widthMetric, int heightMetric) {
        return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(resourceId), IMAGE_ICON,
                                             GetSystemMetrics(widthMetric),
                                             GetSystemMetrics(heightMetric), LR_SHARED));
    };
    WindowIcons icons{load(SM_CXICON, SM_CYICON), load(SM_CXSMICON, SM_CYSMICON)};
    if (icons.big != nullptr)
        SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.big));
    if (icons.small != nullptr)
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small));
    return icons;
}

}  // namespace skyreckon::host::win
