// The program's platform steps on Windows (see platform_hooks.h): console, COM, the UTF-16
// command line, and a native event filter for the window messages Qt leaves alone: the title
// bar's light or dark theme on WM_DWMCOLORIZATIONCOLORCHANGED and font reloading on
// WM_FONTCHANGE.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QRect>
#include <QString>
#include <QWindow>
#include <QtGlobal>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "font_reload.h"
#include "platform_hooks.h"
#include "start_failure.h"
#include "win32_host.h"
#include "window_placement.h"

namespace skyreckon::host {

namespace {

class WindowMessageFilter final : public QAbstractNativeEventFilter {
public:
    explicit WindowMessageFilter(HWND window) : m_window(window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG" || message == nullptr) {
            return false;
        }
        const MSG& msg = *static_cast<const MSG*>(message);
        // Both messages go to every top-level window; act once, for the program's own window.
        if (msg.hwnd != m_window) {
            return false;
        }
        if (msg.message == WM_FONTCHANGE) {
            win::reloadSystemFonts();
        } else {
            win::reapplyTitleBarThemeOnColorizationChange(m_window, msg);
        }
        // Qt goes on with its own handling of both.
        return false;
    }

private:
    HWND m_window;
};

// Puts the window's outer frame (its window rectangle, title bar and borders included) exactly on
// the program's frame. Qt sized the client area from the frame margins that the system reports for
// the window's style; where the borders drawn differ from those (Wine draws 4-pixel side and
// bottom borders that it does not report), the frame would stand off its place and size.
void placeOuterFrame(HWND window, qreal devicePixelRatio) {
    const QRect frame = kWindowFrame;
    const auto physical = [devicePixelRatio](int logical) {
        return static_cast<int>(logical * devicePixelRatio + 0.5);
    };
    RECT now{};
    if (!GetWindowRect(window, &now)) return;
    const int x = physical(frame.x()), y = physical(frame.y());
    const int width = physical(frame.width()), height = physical(frame.height());
    if (now.left == x && now.top == y && now.right - now.left == width &&
        now.bottom - now.top == height)
        return;
    SetWindowPos(window, nullptr, x, y, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

// Whether Qt will find the Windows platform plug-in where the folder keeps it (beside the program,
// in plugins\platforms; qt.conf says so), or is told of another place.
bool platformPluginInPlace() {
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM_PLUGIN_PATH") ||
        qEnvironmentVariableIsSet("QT_PLUGIN_PATH"))
        return true;
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) return true;  // unknown: Qt will tell
    path.resize(length);
    path.erase(path.find_last_of(L"\\/") + 1);
    path += L"plugins\\platforms\\qwindows.dll";
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::optional<win::ComApartment> g_com;
std::unique_ptr<WindowMessageFilter> g_filter;

}  // namespace

void beginProcess() {
    const win::ConsoleAttachment console = win::attachConsole();
    g_com.emplace();
    // Without its platform plug-in Qt shows a message box and waits for its OK before it fails,
    // when the program has no console: started by a script or a scheduler, it would hang. The
    // plug-in is looked for first, and its absence ends the start with the one line (shown in a
    // message box too when nobody would read standard error).
    if (!platformPluginInPlace()) {
        const QString reason = QStringLiteral(
            "the Windows platform plug-in is missing (plugins\\platforms\\qwindows.dll beside "
            "skyreckon.exe); install Skyreckon again");
        if (console == win::ConsoleAttachment::None && !win::hasStandardError()) {
            const QString line = startFailureLine(reason);
            MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(line.utf16()), L"Skyreckon",
                        MB_OK | MB_ICONERROR);
        }
        failStart(reason);
    }
}

void endProcess() {
    // The application object is gone, and with it the filter's registration.
    g_filter.reset();
    g_com.reset();
}

void exitProcess(int exitCode) {
    // Ended at once, without the libraries' detach step: with Qt's DLLs detached before it,
    // libstdc++'s own detach never returns under Wine (seen with WINEDEBUG=+module; a thread
    // that the exit stopped holds a lock it takes), so the window closed but the program never
    // ended. Nothing of the program's own is left to close here.
    exitAtOnce(exitCode);
}

void exitAtOnce(int exitCode) {
    std::fflush(nullptr);
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(exitCode));
    ExitProcess(static_cast<UINT>(exitCode));
}

std::vector<std::string> commandLineArguments(int, char**) {
    // Qt's argv on Windows is in the ANSI code page; the UTF-16 command line has every character.
    return win::processArguments();
}

void windowCreated(QWindow& window) {
    const HWND handle = reinterpret_cast<HWND>(window.winId());
    placeOuterFrame(handle, window.devicePixelRatio());
    win::applySystemTitleBarTheme(handle);
    // The icon group from the program's resources at the system's own sizes; Qt would scale the
    // 256-pixel window icon instead.
    win::applyWindowIcons(handle);
    if (QCoreApplication* app = QCoreApplication::instance()) {
        g_filter = std::make_unique<WindowMessageFilter>(handle);
        app->installNativeEventFilter(g_filter.get());
    }
}

}  // namespace skyreckon::host
