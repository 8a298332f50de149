#pragma once
// Turns the pointer's button presses over the notification-area icon into the mouse messages
// the icon reports: a press that follows a press of the same button quickly and close by is a
// double click, and the press after a double click starts afresh.

#include <cstdint>

namespace quillon::tray {

enum class MouseButton { Left, Right, Middle, Other };

class MouseMessages {
public:
    // `interval` in milliseconds, `distance` in pixels in either direction.
    MouseMessages(std::uint32_t interval, int distance)
        : m_interval(interval), m_distance(distance) {}

    // The message of a press at `time` (milliseconds) and screen point x, y; 0 for a button
    // without messages (the wheel).
    unsigned press(MouseButton button, std::uint32_t time, int x, int y);
    unsigned release(MouseButton button) const;
    static unsigned move();

private:
    std::uint32_t m_interval;
    int m_distance;
    bool m_pressed = false; // a press that a second one can make a double click
    MouseButton m_lastButton = MouseButton::Other;
    std::uint32_t m_lastTime = 0;
    int m_lastX = 0;
    int m_lastY = 0;
};

} // namespace quillon::tray
