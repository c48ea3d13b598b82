// Checks of the program's Windows pieces, cross-compiled with mingw-w64 and run under Wine (or on
// Windows): the resources linked into this very program (the same .rc as skyreckon.exe), the
// title bar's theme from the registry, the UTF-16 command line of a real child process, COM, the
// console and the opening of nocta_core_ffi.dll. Prints one line per check and exits with 1 when
// any failed.
//
// The program also serves as its own child process: SKYRECKON_CHECK_CHILD in the environment
// selects what the child does (print its arguments, report its console, open the core).
#include <objbase.h>
#include <shellapi.h>
#include <winver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core_opener.h"
#include "utf16_to_utf8.h"
#include "win32_host.h"

using namespace skyreckon::host::win;

namespace {

// Only check() changes these two counters, and main() turns them into the summary line and the
// exit code. The COM checks call check() from other threads, but each of those is joined before
// the next starts, so no two calls overlap.
int g_failures = 0;
int g_checks = 0;

// Records one result and carries on, so one failure does not hide the checks after it. `detail` is
// printed on success too, which is why callers pass measured values in it and not only error text.
void check(bool ok, const std::string& what, const std::string& detail = {}) {
    ++g_checks;
    if (!ok) ++g_failures;
    std::printf("%s  %s%s%s\n", ok ? "ok  " : "FAIL", what.c_str(), detail.empty() ? "" : "  -- ",
                detail.c_str());
    // Standard output is buffered when it goes to a file or pipe. Flushing each line keeps the
    // results so far if a later step crashes or hangs.
    std::fflush(stdout);
}

// Two hex digits per byte, so "é" in UTF-8 becomes "c3a9". Child processes print arguments in this
// form: any byte, even a line break, passes through the pipe as plain ASCII, and an empty argument
// becomes an empty line.
std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // The loop variable must be unsigned: a byte above 0x7f held in a signed char would be
    // negative, and `c >> 4` would index before the table.
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// wchar_t is 16 bits wide on Windows, so copying unit by unit into a u16string changes only the
// type and not the encoding.
std::string narrow(const std::wstring& text) {
    return utf8FromUtf16(std::u16string(text.begin(), text.end()).c_str());
}

// ---- Resources
// -----------------------------------------------------------------------------------

#pragma pack(push, 2)
struct GroupIconEntry {
    // The fields follow the icon group's layout in the resource, 14 bytes per entry. Without the
    // 2-byte packing around the struct the compiler would pad it to 16, and every entry after the
    // first would be read from the wrong place. A width of 256 does not fit in a byte and is
    // stored as 0.
    BYTE width;
    BYTE height;
    BYTE colourCount;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    // The resource id of the image's own RT_ICON in the same module, not an offset to its data.
    WORD id;
};
// Six bytes, with `count` entries directly behind it; checkResources() reaches them as `header +
// 1`.
struct GroupIconHeader {
    WORD reserved;
    WORD type;
    WORD count;
};
#pragma pack(pop)

// Reads everything from the running program itself, so it tests what the linker really put in. A
// missing icon group, version block or manifest counts as one failure and skips the checks that
// would read from it.
void checkResources() {
    HMODULE self = GetModuleHandleW(nullptr);

    // Icon group 101: ten images, each an RT_ICON of its own.
    HRSRC group =
        FindResourceW(self, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */);
    check(group != nullptr, "icon group 101 is present");
    if (group != nullptr) {
        // The pointer leads into the loaded module's own image: it stays valid while the program
        // runs, and nothing has to be freed.
        const auto* header =
            static_cast<const GroupIconHeader*>(LockResource(LoadResource(self, group)));
        const auto* entries = reinterpret_cast<const GroupIconEntry*>(header + 1);
        check(header->type == 1 && header->count == 10, "icon group 101 holds ten images",
              "count " + std::to_string(header->count));
        // A set makes the order of the images irrelevant. It would also swallow duplicates, but
        // these still show, because the count must be ten and the set must equal ten different
        // pairs.
        std::set<std::pair<int, int>> found;
        bool allPresent = true;
        for (WORD i = 0; i < header->count; ++i) {
            const int size = entries[i].width == 0 ? 256 : entries[i].width;
            found.emplace(size, entries[i].bitCount);
            allPresent = allPresent && FindResourceW(self, MAKEINTRESOURCEW(entries[i].id),
                                                     MAKEINTRESOURCEW(3) /* RT_ICON */) != nullptr;
        }
        const std::set<std::pair<int, int>> expected = {{256, 32}, {48, 32}, {48, 8}, {48, 4},
                                                        {32, 32},  {32, 8},  {32, 4}, {16, 32},
                                                        {16, 8},   {16, 4}};
        check(found == expected,
              "the images are 256 at 32 bits and 48, 32, 16 at 4, 8 and 32 bits");
        check(allPresent, "every image of the group is an icon resource");
        for (int size : {16, 32, 48, 256}) {
            // Loaded without LR_SHARED, so each icon belongs to this code and is destroyed after
            // its check.
            HICON icon = static_cast<HICON>(
                LoadImageW(self, MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, 0));
            check(icon != nullptr, "icon 101 loads at " + std::to_string(size) + " pixels");
            if (icon != nullptr) DestroyIcon(icon);
        }
    }

    // The version block, read the way Explorer reads it.
    const std::wstring path = programPath();
    DWORD ignored = 0;
    // Returns 0 when the program has no version block; the `size > 0` test below then keeps the
    // empty buffer from being read.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<BYTE> block(size);
    const bool haveVersion = size > 0 && GetFileVersionInfoW(path.c_str(), 0, size, block.data());
    check(haveVersion, "the version block is present");
    if (haveVersion) {
        // VerQueryValueW hands out pointers into `block`, here and for the strings below, so they
        // are valid only as long as the vector is and must not be freed.
        VS_FIXEDFILEINFO* fixed = nullptr;
        UINT length = 0;
        VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length);
        // Each DWORD packs two numbers, the first in the high word: 0x00030002 is 3 and 2,
        // 0x00010003 is 1 and 3, together 3.2.1.3.
        check(fixed != nullptr && fixed->dwFileVersionMS == 0x00030002 &&
                  fixed->dwFileVersionLS == 0x00010003 && fixed->dwProductVersionMS == 0x00030002 &&
                  fixed->dwProductVersionLS == 0x00010003,
              "file and product version are 3.2.1.3");
        const std::pair<const wchar_t*, const wchar_t*> strings[] = {
            {L"FileVersion", L"3.2.1+3"},       {L"ProductVersion", L"3.2.1+3"},
            {L"FileDescription", L"Skyreckon"}, {L"ProductName", L"Skyreckon"},
            {L"InternalName", L"skyreckon"},    {L"OriginalFilename", L"skyreckon.exe"},
        };
        for (const auto& [name, want] : strings) {
            // The strings are looked up under one fixed language and code page key. A string table
            // stored under another key counts as missing, even if its texts are right.
            const std::wstring key = std::wstring(L"\\StringFileInfo\\040904b0\\") + name;
            wchar_t* value = nullptr;
            UINT units = 0;
            const bool found = VerQueryValueW(block.data(), key.c_str(),
                                              reinterpret_cast<void**>(&value), &units) &&
                               value != nullptr;
            // The placeholder differs from every wanted string, so a missing entry fails the
            // comparison and is named as such in the output.
            const std::wstring got = found ? std::wstring(value) : std::wstring(L"(missing)");
            check(got == want, "version string " + narrow(name) + " is \"" + narrow(want) + "\"",
                  narrow(got));
        }
    }

    // The application manifest.
    HRSRC manifestResource =
        FindResourceW(self, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    check(manifestResource != nullptr, "the application manifest is present");
    if (manifestResource != nullptr) {
        const char* text =
            static_cast<const char*>(LockResource(LoadResource(self, manifestResource)));
        // Resource data has no terminating NUL, so the length must come from SizeofResource.
        const std::string manifest(text, SizeofResource(self, manifestResource));
        // A plain text search, not an XML parse: the same attribute written with single quotes or
        // extra blanks would fail here.
        for (const char* part :
             {"level=\"asInvoker\"", "processorArchitecture=\"*\"", "uiAccess=\"false\"",
              ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
            check(manifest.find(part) != std::string::npos,
                  std::string("the manifest says ") + part);
        }
    }
    // The system applied it: the process is per-monitor DPI aware. (Windows 10 reports version 2
    // and Wine 8 version 1 through the same awareness value.)
    using GetContext = DPI_AWARENESS_CONTEXT(WINAPI*)();
    using GetAwareness = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    // Both functions are looked up at run time instead of being linked. On a system whose
    // user32.dll lacks them the program still starts, and the result is one failed check.
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    auto getContext = reinterpret_cast<GetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    auto getAwareness = reinterpret_cast<GetAwareness>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    // The null tests come first, so a missing function is never called.
    check(getContext != nullptr && getAwareness != nullptr &&
              getAwareness(getContext()) == DPI_AWARENESS_PER_MONITOR_AWARE,
          "the manifest makes the process per-monitor DPI aware");
}

// ---- Title bar theme
// -----------------------------------------------------------------------------

struct AttributeCall {
    HWND window;
    DWORD attribute;
    // -1 when the call passed no value or one that is not the size of a BOOL; see
    // recordAttribute().
    BOOL value;
    DWORD size;
};
// Filled by recordAttribute() and never emptied by it: each group of checks clears the list before
// the calls it wants to count.
std::vector<AttributeCall> g_calls;

// Takes the place of the desktop window manager's call, so the checks can see what would have been
// set. The flag starts at -1, which is neither TRUE nor FALSE, so a null or wrongly sized value
// cannot pass for a setting. Returning S_OK tells the caller that the attribute was accepted.
HRESULT WINAPI recordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    BOOL flag = -1;
    if (value != nullptr && size == sizeof(BOOL)) std::memcpy(&flag, value, sizeof(flag));
    g_calls.push_back({window, attribute, flag, size});
    return S_OK;
}

const wchar_t kPersonalize[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// Puts "AppsUseLightTheme" into the given state: a value of some type, or no value at all.
void setThemeValue(DWORD type, const void* data, DWORD size) {
    // Creates the key if it does not exist yet and opens it otherwise. KEY_SET_VALUE is enough for
    // both the deletion and the write below.
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, kPersonalize, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                    nullptr);
    // Deleting first means that null `data` leaves no value at all, and that nothing of the
    // previous case's type or size remains. If there was no value, the call merely fails and the
    // result is the same.
    RegDeleteValueW(key, L"AppsUseLightTheme");
    if (data != nullptr)
        RegSetValueExW(key, L"AppsUseLightTheme", 0, type, static_cast<const BYTE*>(data), size);
    RegCloseKey(key);
}
void setThemeDword(DWORD value) {
    setThemeValue(REG_DWORD, &value, sizeof(value));
}

// Packs the procedure's arguments into a MSG, the form the tested function takes, and leaves the
// time and cursor position at zero. A message it reports as handled ends here with 0; the others
// get the default treatment, including those sent while the window is being created.
LRESULT CALLBACK themedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    if (reapplyTitleBarThemeOnColorizationChange(window, msg, &recordAttribute)) return 0;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A plain top-level window of a class of its own for one group of checks, destroyed with its
// class at the end of the scope.
class CheckWindow {
public:
    // The class has to be registered before a window of it can be created. If either step fails,
    // handle() is null, and the callers must test for that. Only the pointer `className` is kept,
    // for the destructor, so the text must outlive the object; the callers pass literals.
    CheckWindow(const wchar_t* className, WNDPROC procedure) {
        m_class.lpfnWndProc = procedure;
        m_class.hInstance = GetModuleHandleW(nullptr);
        m_class.lpszClassName = className;
        RegisterClassW(&m_class);
        m_window = CreateWindowExW(0, className, L"Skyreckon", WS_OVERLAPPEDWINDOW, 10, 10, 320,
                                   200, nullptr, nullptr, m_class.hInstance, nullptr);
    }
    // The order matters: a class cannot be unregistered while a window of it still exists.
    ~CheckWindow() {
        if (m_window != nullptr) DestroyWindow(m_window);
        UnregisterClassW(m_class.lpszClassName, m_class.hInstance);
    }
    // A copy would destroy the same window and unregister the same class a second time.
    CheckWindow(const CheckWindow&) = delete;
    CheckWindow& operator=(const CheckWindow&) = delete;
    HWND handle() const { return m_window; }

private:
    WNDCLASSW m_class{};
    HWND m_window = nullptr;
};

// Works in two stages. First each registry state is applied by a direct call and the recorded
// attribute calls are compared with the expected ones. Then the registry is changed while the
// window lives and messages are sent to it, which takes the path through themedWindowProc().
void checkTitleBarTheme() {
    const CheckWindow checkWindow(L"SkyreckonThemeCheck", themedWindowProc);
    const HWND window = checkWindow.handle();
    check(window != nullptr, "a top-level window for the theme checks");
    if (window == nullptr) return;

    const DWORD qword[2] = {0, 0};
    // Four bytes including the terminator, just like a DWORD, and `binary` is four bytes long too.
    // Size alone cannot tell these from a real setting; they are turned down only if the value's
    // type is looked at.
    const wchar_t text[] = L"0";
    const DWORD binary = 0;
    struct Case {
        const char* name;
        DWORD type;
        const void* data;
        DWORD size;
        std::optional<bool> dark;  // what is set; empty: nothing is set
    };
    const DWORD zero = 0, one = 1, seven = 7;
    const Case cases[] = {
        {"DWORD 0 gives a dark title bar", REG_DWORD, &zero, sizeof(DWORD), true},
        {"DWORD 1 gives a light title bar", REG_DWORD, &one, sizeof(DWORD), false},
        {"DWORD 7 gives a light title bar", REG_DWORD, &seven, sizeof(DWORD), false},
        {"a missing value changes nothing", REG_NONE, nullptr, 0, std::nullopt},
        {"a text value \"0\" changes nothing", REG_SZ, text, sizeof(text), std::nullopt},
        {"a QWORD value 0 changes nothing", REG_QWORD, qword, sizeof(qword), std::nullopt},
        {"a 4-byte binary value changes nothing", REG_BINARY, &binary, sizeof(binary),
         std::nullopt},
    };
    for (const Case& c : cases) {
        setThemeValue(c.type, c.data, c.size);
        // The count below must cover this case's call alone.
        g_calls.clear();
        const std::optional<bool> applied = applySystemTitleBarTheme(window, &recordAttribute);
        bool ok = applied == c.dark;
        // Asks whether a setting is expected at all, not whether it is dark: an expected `false`
        // also takes this branch. For DWORD 7 the result must be `false`, with exactly one
        // recorded call whose value is FALSE.
        if (c.dark) {
            ok = ok && g_calls.size() == 1 && g_calls[0].window == window &&
                 g_calls[0].attribute == 20 && g_calls[0].size == 4 &&
                 g_calls[0].value == (*c.dark ? TRUE : FALSE);
        } else {
            // Returning "nothing set" is not enough; the attribute must not have been touched
            // either.
            ok = ok && g_calls.empty();
        }
        check(ok, std::string("title bar: ") + c.name,
              std::to_string(g_calls.size()) + " attribute call(s)" +
                  (g_calls.empty() ? std::string()
                                   : ", attribute " + std::to_string(g_calls[0].attribute) + " = " +
                                         std::to_string(g_calls[0].value)));
    }

    // The real desktop window manager call is made and tolerated (Wine accepts and ignores it).
    setThemeDword(0);
    // Without the recorder there is nothing to inspect afterwards, so only the returned setting is
    // checked.
    check(applySystemTitleBarTheme(window) == std::optional<bool>(true),
          "title bar: DwmSetWindowAttribute itself is called with the dark setting");

    // The setting follows the system while the window lives: every colorization change re-reads it.
    setThemeDword(0);
    g_calls.clear();
    // SendMessageW returns only after the window procedure has run, so each message sees the
    // registry exactly as the line before left it.
    SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    setThemeDword(1);
    SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    // The value is still 1 here. If this message also re-read the setting, a third call would be
    // recorded and the count of two below would fail.
    SendMessageW(window, WM_SETTINGCHANGE, 0, 0);
    setThemeValue(REG_NONE, nullptr, 0);
    SendMessageW(window, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0);
    check(g_calls.size() == 2 && g_calls[0].value == TRUE && g_calls[1].value == FALSE,
          "title bar: WM_DWMCOLORIZATIONCOLORCHANGED applies the setting again (dark, then light, "
          "then "
          "nothing once the value is gone); other messages do not",
          std::to_string(g_calls.size()) + " attribute call(s)");

    // The message is the right one, but its window handle is null and so differs from `window`:
    // this isolates the comparison of handles.
    MSG other{};
    other.hwnd = nullptr;
    other.message = WM_DWMCOLORIZATIONCOLORCHANGED;
    check(!reapplyTitleBarThemeOnColorizationChange(window, other, &recordAttribute),
          "title bar: the message for another window is left alone");

    setThemeValue(REG_NONE, nullptr, 0);
}

// The window takes icon group 101 as its big and small icon, each at the system's size for it.
void checkWindowIcons() {
    // The default procedure is enough, as it stores the icons a window is given and returns them
    // for WM_GETICON.
    const CheckWindow checkWindow(L"SkyreckonIconCheck", DefWindowProcW);
    const HWND window = checkWindow.handle();
    check(window != nullptr, "a plain top-level window for the icon checks");
    if (window == nullptr) return;
    const WindowIcons icons = applyWindowIcons(window);
    const struct {
        const char* name;
        HICON set;
        WPARAM which;
        int widthMetric;
    } cases[] = {{"big", icons.big, ICON_BIG, SM_CXICON},
                 {"small", icons.small, ICON_SMALL, SM_CXSMICON}};
    for (const auto& c : cases) {
        const std::string name = std::string("window icon, ") + c.name;
        check(c.set != nullptr, name + ": loaded from resource 101");
        const auto shown = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, c.which, 0));
        // Two null handles would also be equal here; the check above, that the icon was loaded,
        // rules that out as a full pass.
        check(shown == c.set, name + ": is the window's icon");
        ICONINFO info{};
        BITMAP bitmap{};
        // An icon without a colour bitmap is measured by its mask. If the icon is null or cannot
        // be read, the chain stops early, `info` or `bitmap` keeps its zeros, and the check below
        // fails with a width of 0.
        const bool read =
            c.set != nullptr && GetIconInfo(c.set, &info) &&
            GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap) != 0;
        // GetIconInfo creates new bitmaps for the caller, so both are deleted here; the icon
        // itself stays with the window.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        check(read && bitmap.bmWidth == GetSystemMetrics(c.widthMetric),
              name + ": at the system's size",
              std::to_string(bitmap.bmWidth) + " px, system " +
                  std::to_string(GetSystemMetrics(c.widthMetric)));
    }
    // Another module's missing group loads nothing and leaves the window as it was.
    const WindowIcons none = applyWindowIcons(window, nullptr, 4242);
    // The old handle must still come back from the window: the failed load must not have replaced
    // it with null.
    check(none.big == nullptr && none.small == nullptr &&
              reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)) == icons.big,
          "window icon: a missing group leaves the icons as they were");
}

// ---- Child processes
// -----------------------------------------------------------------------------

struct ChildResult {
    // Must be tested along with `exitCode`, which stays 0, the value of success, when the process
    // could not be started.
    bool started = false;
    DWORD exitCode = 0;
    std::string output;
};

// Runs `program` with `commandLine`, SKYRECKON_CHECK_CHILD=mode in its environment, in `folder`
// (the current one when empty), and collects its standard output.
ChildResult runChild(const std::wstring& program, std::wstring commandLine, const wchar_t* mode,
                     DWORD flags = 0, const std::wstring& folder = {},
                     const wchar_t* extraPath = nullptr, bool standardHandles = true) {
    ChildResult result;
    SECURITY_ATTRIBUTES inherit{sizeof(inherit), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    // `inherit` makes both ends inheritable, but only the write end is meant for the child, so the
    // next call takes the flag off the read end.
    CreatePipe(&readEnd, &writeEnd, &inherit, 0);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    // The child gets a copy of this process's environment, so the mode and PATH are set here just
    // before the start and put back right after it. The rest of the program must not see them, and
    // the environment is shared by all threads, so two calls must not run at once.
    SetEnvironmentVariableW(L"SKYRECKON_CHECK_CHILD", mode);
    wchar_t oldPath[32767] = {};
    GetEnvironmentVariableW(L"PATH", oldPath, 32767);
    if (extraPath != nullptr)
        SetEnvironmentVariableW(L"PATH", (std::wstring(extraPath) + L";" + oldPath).c_str());

    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // When this is false the child gets no pipe and inherits no handles at all, so `output` stays
    // empty and only the exit code tells anything.
    if (standardHandles) {
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
        startup.hStdOutput = writeEnd;
        startup.hStdError = writeEnd;
    }
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line buffer, which is why `commandLine` is taken
    // by value. The program is given by its full path, so no search by name takes place.
    result.started = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                                    standardHandles, flags, nullptr,
                                    folder.empty() ? nullptr : folder.c_str(), &startup, &process);
    SetEnvironmentVariableW(L"SKYRECKON_CHECK_CHILD", nullptr);
    SetEnvironmentVariableW(L"PATH", oldPath);
    // This copy of the write end must be closed before reading. ReadFile reports the end of the
    // pipe only when no writer is left, so with it open the loop below would never finish.
    CloseHandle(writeEnd);
    if (result.started) {
        char buffer[4096];
        DWORD got = 0;
        // Reads to the end before waiting for the process: a child with more output than the pipe
        // holds would block in its write and never exit if the wait came first.
        while (ReadFile(readEnd, buffer, sizeof(buffer), &got, nullptr) && got > 0) {
            for (DWORD i = 0; i < got; ++i) {
                if (buffer[i] != '\r') result.output += buffer[i];  // the C library's text mode
            }
        }
        // A child that had the pipe has closed it by now and is about to exit; one started without
        // it may still have its whole run ahead. If the 30 seconds pass, the exit code read below
        // is STILL_ACTIVE (259).
        WaitForSingleObject(process.hProcess, 30000);
        GetExitCodeProcess(process.hProcess, &result.exitCode);
        CloseHandle(process.hProcess);
        CloseHandle(process.hThread);
    }
    CloseHandle(readEnd);
    return result;
}

// Keeps a child's output within the single line that check() prints: "a\nb\n" becomes "a|b|".
std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n') c = '|';
    }
    return text;
}

// Shows the arguments in hex with their boundaries, so empty ones stay visible: {"", "last"} gives
// "[, 6c617374]".
std::string joined(const std::vector<std::string>& parts) {
    std::string out = "[";
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? ", " : "") + hex(parts[i]);
    return out + "]";
}

// ---- Command line
// --------------------------------------------------------------------------------

void checkArguments() {
    struct Case {
        const char* name;
        const wchar_t* commandLine;
        std::vector<std::string> expected;
    };
    // In the backslash case the command line really reads a\\"b c" \"q. Two backslashes before a
    // quote give one backslash and let the quote open a quoted part, hence a\b c; a single one
    // makes the quote an ordinary character, hence "q. The literals split before the 5 are needed
    // because a hex escape would otherwise take that digit as its own.
    const Case cases[] = {
        {"no arguments", L"skyreckon.exe", {}},
        {"a quoted argument keeps its blank, loses its quotes",
         L"skyreckon.exe first \"second arg\"",
         {"first", "second arg"}},
        {"the program's own quoted path is dropped",
         L"\"C:\\Program Files\\Skyreckon\\skyreckon.exe\" x",
         {"x"}},
        {"backslashes before a quote", L"skyreckon.exe a\\\\\"b c\" \\\"q", {"a\\b c", "\"q"}},
        {"an unpaired high surrogate empties only its argument",
         L"skyreckon.exe X\xD800Y last",
         {"", "last"}},
        {"an unpaired low surrogate empties its argument", L"skyreckon.exe \xDC00", {""}},
        {"a surrogate pair and accents are converted",
         L"skyreckon.exe \xD83D\xDE00 caf\x00E9 \x2212"
         L"5\x00B0",
         {"\xF0\x9F\x98\x80", "caf\xC3\xA9",
          "\xE2\x88\x92"
          "5\xC2\xB0"}},
    };
    for (const Case& c : cases) {
        // Whole lists are compared, so a lost or extra argument fails as well as a wrongly
        // converted one.
        const auto got = argumentsFromCommandLine(c.commandLine);
        check(got == c.expected, std::string("arguments: ") + c.name, joined(got));
    }
    check(argumentsFromCommandLine(nullptr).empty(),
          "arguments: no command line gives no arguments");

    // A real process, started with a command line holding a quoted blank and an unpaired
    // surrogate: GetCommandLineW, CommandLineToArgvW and the conversion together.
    const std::wstring self = programPath();
    const ChildResult child = runChild(
        self, L"\"" + self + L"\" \"two words\" X\xD800Y plain \xD834\xDD1E", L"arguments");
    // One line of hex per argument, as childMain() prints them. The second line is empty: it
    // stands for the argument with the unpaired surrogate, which must still keep its place between
    // its neighbours.
    const std::string expected =
        hex("two words") + "\n" + "\n" + hex("plain") + "\n" + hex("\xF0\x9D\x84\x9E") + "\n";
    check(child.started && child.exitCode == 0 && child.output == expected,
          "arguments: a child process receives \"two words\" as one argument and an unpaired "
          "surrogate as "
          "an empty one",
          oneLine(child.output));
}

// The strict converter agrees with the system's own strict conversion (WC_ERR_INVALID_CHARS).
void checkConverterAgainstSystem() {
    const std::u16string cases[] = {
        u"",
        u"plain ASCII",
        u"50\u00B030.0\u2032 N \u2212 0.5",
        u"\U0001F30C sky",
        std::u16string(1, char16_t(0xD800)),
        std::u16string(1, char16_t(0xDFFF)),
        u"ab" + std::u16string(1, char16_t(0xDBFF)),
        std::u16string(1, char16_t(0xDC00)) + u"ab",
        u"\U00010000\U0010FFFF",
        std::u16string(1, char16_t(0xFFFF)) + std::u16string(1, char16_t(0xFEFF)),
    };
    int agreed = 0;
    std::string first;
    for (const std::u16string& text : cases) {
        const std::wstring wide(text.begin(), text.end());
        std::string system;
        // The first call only asks for the size, the second fills the buffer. For an unpaired
        // surrogate the size is 0, and for the empty text as well, so `system` stays empty, which
        // is the result the converter must match.
        const int bytes =
            WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.c_str(),
                                static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        if (bytes > 0) {
            system.resize(static_cast<std::size_t>(bytes));
            WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.c_str(),
                                static_cast<int>(wide.size()), system.data(), bytes, nullptr,
                                nullptr);
        }
        const std::string mine = utf8FromUtf16(text.c_str(), text.size());
        if (mine == system) {
            ++agreed;
        } else if (first.empty()) {
            // Only the first disagreement is kept for the output; the number of agreements decides
            // the check.
            first = hex(mine) + " vs system " + hex(system);
        }
    }
    check(agreed == static_cast<int>(std::size(cases)),
          "the UTF-16 to UTF-8 converter agrees with WideCharToMultiByte(WC_ERR_INVALID_CHARS)",
          first);
}

// ---- COM
// -----------------------------------------------------------------------------------------

void checkCom() {
    // On a thread of its own, so that the apartment starts uninitialised.
    std::thread([] {
        {
            ComApartment apartment;
            check(apartment.result() == S_OK, "COM: initialised on a fresh thread");
            APTTYPE type{};
            APTTYPEQUALIFIER qualifier{};
            const HRESULT asked = CoGetApartmentType(&type, &qualifier);
            // The first single-threaded apartment of a process is reported as the main one, so
            // either type is right.
            check(SUCCEEDED(asked) && (type == APTTYPE_STA || type == APTTYPE_MAINSTA),
                  "COM: the apartment is single-threaded", "type " + std::to_string(type));
            const HRESULT multi = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            // The refused call initialised nothing, so no CoUninitialize may follow it.
            check(multi == RPC_E_CHANGED_MODE,
                  "COM: the thread cannot turn multi-threaded while it lives");
            {
                ComApartment nested;
                // S_FALSE is a success that still counts as one more initialisation. `nested` has
                // to undo it when it ends, while the outer object keeps the apartment alive.
                check(nested.result() == S_FALSE && nested.initialised(),
                      "COM: a second apartment object on the thread shares it (S_FALSE) and is "
                      "balanced");
            }
        }
        // Everything was uninitialised: the thread is free to choose again.
        const HRESULT again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // S_OK is possible only if both objects undid their share: with one initialisation left
        // over, the thread would still be single-threaded and the answer RPC_E_CHANGED_MODE.
        check(again == S_OK, "COM: uninitialised when the object ends");
        if (SUCCEEDED(again)) CoUninitialize();
    }).join();

    // A thread that is already multi-threaded keeps its apartment, and nothing is undone for it.
    std::thread([] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            ComApartment apartment;
            // The failed initialisation leaves nothing to undo. If the object called
            // CoUninitialize all the same, it would take away the thread's own initialisation from
            // the line above the block.
            check(apartment.result() == RPC_E_CHANGED_MODE && !apartment.initialised(),
                  "COM: on a multi-threaded thread the object reports RPC_E_CHANGED_MODE");
        }
        APTTYPE type{};
        APTTYPEQUALIFIER qualifier{};
        check(SUCCEEDED(CoGetApartmentType(&type, &qualifier)) && type == APTTYPE_MTA,
              "COM: and leaves that thread's apartment alone");
        // Balances this thread's own CoInitializeEx, which `apartment` had no part in.
        CoUninitialize();
    }).join();
}

// ---- Console
// -------------------------------------------------------------------------------------

const char kConsoleMarker[] = "skyreckon console check";

// Each check runs three processes: this one starts a go-between with or without a console, and
// that starts a detached grandchild which calls attachConsole(). The grandchild's exit code is its
// ConsoleAttachment; the go-between returns it as its own, so it can be compared here.
void checkConsole() {
    const std::wstring self = programPath();
    // A process with a console of its own starts the program without standard handles (as a GUI
    // program started from a command prompt has none): it attaches to that console.
    const ChildResult attached =
        runChild(self, L"\"" + self + L"\"", L"console-parent", CREATE_NEW_CONSOLE);
    check(attached.started && attached.exitCode == static_cast<DWORD>(ConsoleAttachment::Parent),
          "console: a program started from a console attaches to it",
          "exit " + std::to_string(attached.exitCode));
    // (Whether its standard error, which had no handle, then writes to that console cannot be seen
    // here: Wine's C library refuses to reopen a stream that started without a handle.)
    // Started with its standard streams redirected to a pipe, it attaches and keeps the pipe: what
    // it writes reaches the pipe and not the console.
    const ChildResult redirected =
        runChild(self, L"\"" + self + L"\"", L"console-parent-redirected", CREATE_NEW_CONSOLE);
    // The marker travels from the grandchild's standard error through the go-between's pipe into
    // its printed output and so into `redirected.output`. The last condition uses the go-between's
    // look at its own screen to rule out that the text also went there.
    check(
        redirected.started &&
            redirected.exitCode == static_cast<DWORD>(ConsoleAttachment::Parent) &&
            redirected.output.find(std::string("piped: ") + kConsoleMarker) != std::string::npos &&
            redirected.output.find("marker on the console") == std::string::npos,
        "console: a redirected standard error keeps its pipe", oneLine(redirected.output));
    // A process without a console starts it: without a debugger, no console is opened.
    const ChildResult none =
        runChild(self, L"\"" + self + L"\"", L"console-parent", DETACHED_PROCESS);
    // Same mode as the first check; only the flag differs. The go-between now has no console
    // itself, so the grandchild finds none to attach to.
    check(none.started && none.exitCode == static_cast<DWORD>(ConsoleAttachment::None),
          "console: a program started without a console and without a debugger opens none",
          "exit " + std::to_string(none.exitCode));
}

// Whether `text` is on the screen of this process's console.
bool onOwnConsole(const char* text) {
    // CONOUT$ names the console's screen even when standard output is a pipe, as it is in the
    // go-between that calls this. Without a console the open fails and the answer is false.
    HANDLE screen =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (screen == INVALID_HANDLE_VALUE) return false;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(screen, &info);
    // Room for ten rows, read from the top left corner: 800 cells on a screen 80 wide. Rows follow
    // each other without line breaks, and text further down is not seen.
    std::wstring cells(static_cast<std::size_t>(info.dwSize.X) * 10, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, cells.data(), static_cast<DWORD>(cells.size()), COORD{0, 0},
                                &read);
    CloseHandle(screen);
    // Cuts the buffer to the cells really read, so a failed read leaves an empty text in which
    // nothing is found.
    cells.resize(read);
    const std::string needle(text);
    // Widening char by char is correct only for ASCII, which the marker is.
    return cells.find(std::wstring(needle.begin(), needle.end())) != std::wstring::npos;
}

// ---- Core library
// --------------------------------------------------------------------------------

void checkCoreLibrary() {
    // First opens the DLL in this process, then twice in a copy of the program in a temporary
    // folder, because the search depends on where the running program lies.
    std::string error;
    HMODULE core = openCoreLibrary(error);
    check(core != nullptr, "core: nocta_core_ffi.dll opens from the program's folder", error);
    if (core != nullptr) {
        using Version = const char* (*)();
        auto version = reinterpret_cast<Version>(resolveCoreExport(core, "nocta_version", error));
        check(version != nullptr && std::strcmp(version(), "3.0.1-core") == 0,
              "core: nocta_version is \"3.0.1-core\"");
        HMODULE byName = skyreckon::binding::win::loadLibraryWithoutCurrentDirectory(
            skyreckon::binding::win::kCoreLibraryFileName, false);
        // Equal handles mean the same loaded module. The second load adds a reference, which
        // FreeLibrary gives back, so `core` stays loaded for the check after it.
        check(byName == core,
              "core: the bare file name finds the same DLL in the program's folder");
        if (byName != nullptr) FreeLibrary(byName);
        error.clear();
        check(resolveCoreExport(core, "nocta_no_such_export", error) == nullptr &&
                  error.find("nocta_no_such_export") != std::string::npos,
              "core: a missing export is an error naming it", error);
    }

    // A copy of this program in a folder without the DLL, started with the current directory and
    // PATH pointing at the DLL: it must not open it.
    const std::wstring self = programPath();
    const std::wstring here = programFolder();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps runs at the same time out of each other's folder.
    const std::wstring elsewhere =
        std::wstring(temp) + L"skyreckon-core-check-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(elsewhere.c_str(), nullptr);
    const std::wstring copy = elsewhere + L"\\skyreckon.exe";
    CopyFileW(self.c_str(), copy.c_str(), FALSE);
    const ChildResult planted =
        runChild(copy, L"\"" + copy + L"\"", L"load-core", 0, here, here.c_str());
    // Exit code 2 together with the message at the very start of the output shows that the copy
    // ran and that the loader refused. A copy that failed to start, or ended for another reason,
    // does not pass.
    check(planted.started && planted.exitCode == 2 &&
              planted.output.find("Cannot load nocta_core_ffi.dll") == 0,
          "core: never opened from the current directory or PATH", oneLine(planted.output));
    // The same copy with the DLL beside it opens it (so the refusal above is the search order's).
    const std::wstring besideCopy = elsewhere + L"\\nocta_core_ffi.dll";
    CopyFileW((here + L"\\nocta_core_ffi.dll").c_str(), besideCopy.c_str(), FALSE);
    const ChildResult beside = runChild(copy, L"\"" + copy + L"\"", L"load-core", 0, here);
    check(beside.started && beside.exitCode == 0,
          "core: opened from beside the program wherever it is started from",
          oneLine(beside.output));
    // The files go first, because RemoveDirectoryW removes only an empty folder.
    DeleteFileW(besideCopy.c_str());
    DeleteFileW(copy.c_str());
    RemoveDirectoryW(elsewhere.c_str());
}

// ---- Child modes
// ---------------------------------------------------------------------------------

int childMain(const std::wstring& mode) {
    // The exit code is the child's answer to its parent. Outside the console modes, 0 is success
    // and 2 means the core did not open; 99 says that a go-between could not start its own child,
    // and 98 that the mode is unknown.
    if (mode == L"arguments") {
        for (const std::string& argument : processArguments())
            std::printf("%s\n", hex(argument).c_str());
        return 0;
    }
    if (mode == L"console") {
        // Attaching comes before the first write to standard error, since the check is about where
        // output goes after this step.
        const ConsoleAttachment attachment = attachConsole();
        std::fprintf(stderr, "%s\n", kConsoleMarker);
        std::fflush(stderr);
        return static_cast<int>(attachment);
    }
    if (mode == L"console-redirected") {
        const ConsoleAttachment attachment = attachConsole();
        std::fprintf(stderr, "piped: %s\n", kConsoleMarker);
        std::fflush(stderr);
        return static_cast<int>(attachment);
    }
    if (mode == L"console-parent" || mode == L"console-parent-redirected") {
        // Starts the program's console step in a child that has no console of its own (and, unless
        // redirected, no standard handles), hands on what it found and says whether its output
        // reached this process's console.
        const bool redirected = mode == L"console-parent-redirected";
        const std::wstring self = programPath();
        // DETACHED_PROCESS gives the child no console, so one it ends up with must have come from
        // attachConsole().
        const ChildResult child =
            runChild(self, L"\"" + self + L"\"", redirected ? L"console-redirected" : L"console",
                     DETACHED_PROCESS, {}, nullptr, redirected);
        // Runs after the child has been waited for, so a marker it wrote is already on the screen.
        // This output goes to the parent's pipe, where checkConsole() searches it.
        std::printf("%s%s\n", child.output.c_str(),
                    onOwnConsole(kConsoleMarker) ? "marker on the console" : "");
        return child.started ? static_cast<int>(child.exitCode) : 99;
    }
    if (mode == L"load-core") {
        std::string error;
        HMODULE core = openCoreLibrary(error);
        // The loader's message has to come first on standard output, as checkCoreLibrary() expects
        // it at position 0.
        std::printf("%s\n", core != nullptr ? "loaded" : error.c_str());
        return core != nullptr ? 0 : 2;
    }
    return 98;
}

}  // namespace

int main() {
    wchar_t mode[64] = {};
    // This must come before any check: a child that ran the checks itself would start children in
    // turn, without end.
    if (GetEnvironmentVariableW(L"SKYRECKON_CHECK_CHILD", mode, 64) > 0) {
        // Removed once read, so that processes started from here see a mode only if runChild()
        // sets one for them.
        SetEnvironmentVariableW(L"SKYRECKON_CHECK_CHILD", nullptr);
        return childMain(mode);
    }
    checkResources();
    checkTitleBarTheme();
    checkWindowIcons();
    checkArguments();
    checkConverterAgainstSystem();
    checkCom();
    checkConsole();
    checkCoreLibrary();
    std::printf("%d checks, %d failed\n", g_checks, g_failures);
    return g_failures == 0 ? 0 : 1;
}
