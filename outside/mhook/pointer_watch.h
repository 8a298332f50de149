#pragma once
// The hook's thread: waits for raw pointer motion on its own X connection and reports the
// pointer's position to one window.

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <thread>

namespace quillon::outside {

class PointerWatch {
public:
    // Null when there is no X server or it lacks XInput 2.2 (raw motion on the root window).
    static std::unique_ptr<PointerWatch> start(xcb_window_t window);
    ~PointerWatch(); // returns once the thread has ended

    PointerWatch(const PointerWatch&) = delete;
    PointerWatch& operator=(const PointerWatch&) = delete;

private:
    PointerWatch(xcb_connection_t* connection, xcb_window_t root, std::uint8_t inputOpcode,
                 xcb_window_t window, xcb_atom_t messageAtom, int wakeFd);

    void run();
    bool drainEvents();    // true when raw motion was among them
    void reportPosition(); // one position per burst, and only a changed one

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    std::uint8_t m_inputOpcode;
    xcb_window_t m_window;
    xcb_atom_t m_messageAtom;
    int m_wakeFd;
    bool m_reported = false;
    int m_lastX = 0;
    int m_lastY = 0;
    std::thread m_thread;
};

} // namespace quillon::outside
