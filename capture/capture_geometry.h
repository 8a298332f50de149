#pragma once
// Window handles and screen geometry as the capture side sees them.

namespace quillon {

// A window handle: the X11 window id. 0 is no window.
using WindowHandle = unsigned long;

struct ScreenPoint {
    int x = 0;
    int y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

struct ScreenSize {
    int width = 0;
    int height = 0;
};

// A rectangle in screen coordinates, kept as the windows keep it: left, top, width, height.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }

    // Edges belong to the window: a pointer exactly on left + width is still over it.
    bool containsInclusive(ScreenPoint p) const {
        return left <= p.x && p.x <= right() && top <= p.y && p.y <= bottom();
    }

    bool operator==(const ScreenRect&) const = default;
};

} // namespace quillon
