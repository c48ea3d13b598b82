// win_probe: what the Windows program's checks under Wine ask of a top-level window, from the
// Windows side (the same calls a Windows test would make):
//   win_probe wait <title> <seconds>   waits for a visible top-level window with exactly that title
//                                      and prints "frame L T W H client X Y W H" (screen pixels:
//                                      the outer frame, and the client area's origin and size);
//                                      exit code 1 when none came in time
//   win_probe count <title>            prints how many visible top-level windows have that title
//   win_probe close <title>            posts WM_CLOSE to every such window (a polite close, as the
//                                      title bar's close button does); exit code 1 when none
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <vector>

namespace {

struct Search {
    const wchar_t* title;
    std::vector<HWND> found;
};

BOOL CALLBACK collect(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    wchar_t text[256] = {};
    if (IsWindowVisible(window) && GetWindowTextW(window, text, 256) > 0 &&
        std::wcscmp(text, search->title) == 0)
        search->found.push_back(window);
    return TRUE;
}

std::vector<HWND> windowsTitled(const wchar_t* title) {
    Search search{title, {}};
    EnumWindows(collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

int usage() {
    std::fputs("usage: win_probe wait <title> <seconds> | count <title> | close <title>\n", stderr);
    return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) return usage();
    const wchar_t* command = argv[1];
    const wchar_t* title = argv[2];
    if (std::wcscmp(command, L"wait") == 0 && argc == 4) {
        const DWORD deadline = GetTickCount() + static_cast<DWORD>(_wtoi(argv[3])) * 1000u;
        for (;;) {
            const std::vector<HWND> found = windowsTitled(title);
            if (!found.empty()) {
                RECT frame{}, client{};
                GetWindowRect(found.front(), &frame);
                GetClientRect(found.front(), &client);
                POINT origin{0, 0};
                ClientToScreen(found.front(), &origin);
                std::printf("frame %ld %ld %ld %ld client %ld %ld %ld %ld\n", frame.left, frame.top,
                            frame.right - frame.left, frame.bottom - frame.top, origin.x, origin.y,
                            client.right - client.left, client.bottom - client.top);
                return 0;
            }
            if (static_cast<LONG>(GetTickCount() - deadline) > 0) return 1;
            Sleep(100);
        }
    }
    if (std::wcscmp(command, L"count") == 0) {
        std::printf("%zu\n", windowsTitled(title).size());
        return 0;
    }
    if (std::wcscmp(command, L"close") == 0) {
        const std::vector<HWND> found = windowsTitled(title);
        for (HWND window : found) PostMessageW(window, WM_CLOSE, 0, 0);
        return found.empty() ? 1 : 0;
    }
    return usage();
}
