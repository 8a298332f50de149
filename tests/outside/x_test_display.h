#pragma once
// A connection to the test's X server with what the outside-library tests need: windows to
// receive messages, waiting for a ClientMessage, the pointer, and running helper programs.

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quillon::test {

struct ReceivedMessage {
    xcb_window_t window = 0;
    xcb_atom_t type = 0;
    int format = 0;
    std::array<std::int32_t, 5> data{}; // read as signed, as the program does
};

class TestDisplay {
public:
    TestDisplay(); // connects to $DISPLAY; fails the test when it cannot
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    bool connected() const { return m_connection != nullptr; }
    xcb_window_t root() const { return m_root; }

    // An unmapped window, as good as any for messages; shown, it covers what lies below.
    xcb_window_t createWindow(int x = 0, int y = 0, int width = 10, int height = 10);
    void showWindow(xcb_window_t window);    // mapped and on top, waited for
    void destroyWindow(xcb_window_t window); // waited for
    xcb_atom_t atom(const char* name);

    void warpPointer(int x, int y);
    std::pair<int, int> pointer();

    // The next ClientMessage to any of our windows, or nothing when none comes in time.
    std::optional<ReceivedMessage> waitForMessage(std::chrono::milliseconds timeout);
    // Every ClientMessage that arrives within `period`.
    std::vector<ReceivedMessage> collectMessages(std::chrono::milliseconds period);

private:
    void sync();

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = 0;
};

// Runs a program found on PATH with the arguments and waits for it; true when it exits with 0.
bool runProgram(const std::vector<std::string>& arguments);

} // namespace quillon::test
