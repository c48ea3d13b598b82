/*
 * Insets the outer frame by its margins using arithmetic alone, so no window is needed.
 */
#include "window_placement.h"

#include <algorithm>

namespace skyreckon::host {

QRect clientAreaForFrame(const QRect& frame, const QMargins& margins) {
    // Side margins of 8 and 8 turn 1280 into 1264; margins totalling 1280 or more give 1.
    const int width = std::max(1, frame.width() - margins.left() - margins.right());
    const int height = std::max(1, frame.height() - margins.top() - margins.bottom());
    return {frame.left() + margins.left(), frame.top() + margins.top(), width, height};
}

}  // namespace skyreckon::host
