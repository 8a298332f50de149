#pragma once
// Rectangles in screen coordinates and the X window found under a point.

#include <cstdint>
#include <cstdlib>

namespace quillon::outside {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
    // How far apart two rectangles are, edge by edge: 0 for the same rectangle.
    int distanceTo(const ScreenRect& other) const {
        return std::abs(x - other.x) + std::abs(y - other.y) + std::abs(width - other.width) +
               std::abs(height - other.height);
    }
};

// The application window on top at a point, as the X server stacks it.
struct ScreenWindow {
    std::uint32_t id = 0;
    std::uint32_t pid = 0; // 0 when the window does not say (_NET_WM_PID)
    ScreenRect rect;
};

} // namespace quillon::outside
