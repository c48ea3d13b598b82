// The Windows-only steps of the program that Qt does not take care of, as small functions over
// plain Win32 (no Qt here, so the cross-compiled checks can run them under Wine): the console,
// COM, the UTF-16 command line, the title bar's light or dark theme and the window's icons.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace skyreckon::host::win {

// ---- Console -----------------------------------------------------------------------------------

enum class ConsoleAttachment {
    Parent,     // attached to the console of the process that started the program
    Allocated,  // no parent console, but a debugger: a new console with the standard streams on it
    None,       // started from the desktop: no console, the standard streams left as they are
};

// Attaches to the parent's console; standard output and standard error then write to it unless
// they were redirected (a GUI program inherits no handles for them). When there is none and a
// debugger is attached, allocates a console and reopens standard output and standard error on
// "CONOUT$" (a stream that cannot be reopened gets a duplicate of standard output's descriptor
// instead), then resynchronises the C++ streams with the C streams.
ConsoleAttachment attachConsole();

// Whether the process was handed a standard error (a console, a file or a pipe).
bool hasStandardError();

// ---- COM ---------------------------------------------------------------------------------------

// COM for the calling thread, apartment-threaded, for as long as the object lives. Uninitialises
// only what it initialised: when the thread was already in another apartment, nothing is undone.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // The result of CoInitializeEx (S_OK, S_FALSE when already initialised the same way, or the
    // error, e.g. RPC_E_CHANGED_MODE).
    HRESULT result() const { return m_result; }
    bool initialised() const { return SUCCEEDED(m_result); }

private:
    HRESULT m_result;
};

// ---- Command line ------------------------------------------------------------------------------

// Splits a command line the way the system does (CommandLineToArgvW), drops element 0 (the
// program) and converts every further element strictly to UTF-8; an element that cannot be
// converted (an unpaired surrogate) stays in place as an empty string. A command line that cannot
// be split gives an empty list.
std::vector<std::string> argumentsFromCommandLine(const wchar_t* commandLine);

// The same for this process's own command line (GetCommandLineW).
std::vector<std::string> processArguments();

// ---- Title bar theme ---------------------------------------------------------------------------

// The desktop window manager attribute that draws a window's title bar dark.
inline constexpr DWORD kImmersiveDarkModeAttribute = 20;

// Sets a window attribute; DwmSetWindowAttribute unless a caller passes another.
using SetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// The current user's DWORD "AppsUseLightTheme" under
// HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize; empty when the value is
// missing or not a DWORD.
std::optional<DWORD> readAppsUseLightTheme();

// Gives the window a dark title bar exactly when "AppsUseLightTheme" is 0 and a light one for any
// other number. Returns the darkness that was set, or nothing when the value could not be read
// (the title bar is then left as the system draws it).
std::optional<bool> applySystemTitleBarTheme(HWND window, SetWindowAttributeFunction set = nullptr);

// For WM_DWMCOLORIZATIONCOLORCHANGED sent to `window` (the system's colours or theme changed),
// reads the setting again and applies it. Returns true when the message was that one.
bool reapplyTitleBarThemeOnColorizationChange(HWND window, const MSG& message,
                                              SetWindowAttributeFunction set = nullptr);

// ---- Window icon
// ---------------------------------------------------------------------------------

// The program's icon group in its resources (skyreckon.rc).
inline constexpr int kIconResourceId = 101;

struct WindowIcons {
    HICON big = nullptr;    // title bar on a high-DPI screen, Alt+Tab, taskbar
    HICON small = nullptr;  // title bar, taskbar at the small size
};

// Gives the window the icon group `resourceId` of `module` (the program's own when null) as its
// big and small icon, each loaded at the size the system uses for it (SM_CXICON, SM_CXSMICON), so
// that Windows takes the matching image of the group instead of scaling one. The icons are
// shared and live as long as the module. Returns what was set; nullptr where loading failed (the
// window keeps the icon it had).
WindowIcons applyWindowIcons(HWND window, HINSTANCE module = nullptr,
                             int resourceId = kIconResourceId);

}  // namespace skyreckon::host::win
