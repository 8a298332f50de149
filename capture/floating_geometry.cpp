#include "capture/floating_geometry.h"

#include <algorithm>

namespace quillon {

FloatingLayout fittedLayout(int widestLine, int lineCount, ScreenPoint topLeft, ScreenSize screen) {
    FloatingLayout layout;
    layout.listWidth = std::max(widestLine, NarrowestText) + 4;
    layout.listHeight = lineCount * ItemHeight + 3;
    const int width = layout.listWidth + 25;
    const int height = ListTop + layout.listHeight + 5;

    // In this order, so that a window larger than the screen ends up at 0.
    int left = topLeft.x;
    int top = topLeft.y;
    if (left + width + 3 >= screen.width)
        left = screen.width - width - 3;
    if (top + height + 30 >= screen.height)
        top = screen.height - height - 30;
    left = std::max(left, 0);
    top = std::max(top, 0);
    layout.window = {left, top, width, height};
    return layout;
}

ScreenPoint shownPosition(ScreenPoint pointer, ScreenSize size, ScreenSize screen,
                          int taskbarHeight) {
    ScreenPoint at{pointer.x + 10, pointer.y + 20};
    if (pointer.x + size.width + 10 >= screen.width)
        at.x = screen.width - size.width - 5;
    if (pointer.y + size.height + 20 >= screen.height)
        at.y = screen.height - size.height - 5 - taskbarHeight;
    return at;
}

bool inStayZone(ScreenPoint pointer, const ScreenRect& window, int extraBottom) {
    return window.left - 10 <= pointer.x && pointer.x <= window.right() + 10 &&
           window.top - 20 <= pointer.y && pointer.y <= window.bottom() + 10 + extraBottom;
}

} // namespace quillon
