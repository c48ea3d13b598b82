// The program's window is placed by its outer frame: the client area is the frame at (10, 10),
// 1280 × 720, less the window manager's margins.
#include <gtest/gtest.h>

#include "window_placement.h"

using namespace skyreckon::host;

TEST(WindowPlacement, ClientAreaIsTheFrameLessItsMargins) {
    struct Case {
        const char* what;
        QMargins margins;
        QRect client;
    };
    const Case cases[] = {
        {"no window manager (Xvfb): client area is the frame", {0, 0, 0, 0}, {10, 10, 1280, 720}},
        {"Windows 10 at 100 %: thin borders, 31 px title bar", {8, 31, 8, 8}, {18, 41, 1264, 681}},
        {"a title bar only", {0, 37, 0, 0}, {10, 47, 1280, 683}},
        {"margins wider than the frame keep one pixel", {700, 400, 700, 400}, {710, 410, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QRect client = clientAreaForFrame(kWindowFrame, c.margins);
        EXPECT_EQ(client, c.client);
        // The client area plus the margins is the outer frame again (while it fits).
        if (client.width() > 1 && client.height() > 1) {
            EXPECT_EQ(client.marginsAdded(c.margins), kWindowFrame);
        }
    }
}
