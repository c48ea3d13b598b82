// The program's platform steps on Windows (see platform_hooks.h): console, COM, the UTF-16
// command line, and a native event filter for the window messages Qt leaves alone: the title
// bar's light or dark theme on WM_DWMCOLORIZATIONCOLORCHANGED and font reloading on
// WM_FONTCHANGE.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QWindow>

#include <memory>
#include <optional>

#include "font_reload.h"
#include "platform_hooks.h"
#include "win32_host.h"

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

std::optional<win::ComApartment> g_com;
std::unique_ptr<WindowMessageFilter> g_filter;

}  // namespace

void beginProcess() {
    win::attachConsole();
    g_com.emplace();
}

void endProcess() {
    // The application object is gone, and with it the filter's registration.
    g_filter.reset();
    g_com.reset();
}

std::vector<std::string> commandLineArguments(int, char**) {
    // Qt's argv on Windows is in the ANSI code page; the UTF-16 command line has every character.
    return win::processArguments();
}

void windowCreated(QWindow& window) {
    const HWND handle = reinterpret_cast<HWND>(window.winId());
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
