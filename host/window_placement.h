// Where the program's window goes: its outer frame, title bar included, at (10, 10) and 1280 × 720
// logical pixels. Qt places and sizes a window by its client area, so the client area is the frame
// less the window manager's margins, which are known once the window exists.
#pragma once

#include <QMargins>
#include <QRect>

namespace skyreckon::host {

// The outer frame of the program's window in logical pixels.
inline constexpr QRect kWindowFrame{10, 10, 1280, 720};

// The client area that gives this outer frame with these frame margins (left, top, right,
// bottom, in logical pixels). The client area keeps at least one pixel each way.
QRect clientAreaForFrame(const QRect& frame, const QMargins& margins);

}  // namespace skyreckon::host
