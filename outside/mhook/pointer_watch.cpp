#include "outside/mhook/pointer_watch.h"

#include "outside/window_message.h"
#include "outside/x_client_message.h"
#include "outside/xcb_reply.h"

#include <xcb/xinput.h>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace quillon::outside {

namespace {

using Clock = std::chrono::steady_clock;

// Moves closer together than this make one report: a fast mouse sends hundreds of raw events a
// second, the floating window needs about one per screen refresh.
constexpr auto kBurstInterval = std::chrono::milliseconds(8);

// Raw events reach a root-window listener that is not grabbing only from XInput 2.1 on; 2.2 is
// what every server of the last decade offers.
bool hasRawEvents(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection, &xcb_input_id);
    if (!extension || !extension->present)
        return false;
    const XcbPtr<xcb_input_xi_query_version_reply_t> reply(xcb_input_xi_query_version_reply(
        connection, xcb_input_xi_query_version(connection, 2, 2), nullptr));
    return reply &&
           (reply->major_version > 2 || (reply->major_version == 2 && reply->minor_version >= 2));
}

bool selectRawMotion(xcb_connection_t* connection, xcb_window_t root) {
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_MOTION};
    const XcbPtr<xcb_generic_error_t> error(xcb_request_check(
        connection, xcb_input_xi_select_events_checked(connection, root, 1, &mask.head)));
    return !error;
}

} // namespace

std::unique_ptr<PointerWatch> PointerWatch::start(xcb_window_t window) {
    // 0 and 1 are no windows: as a destination they mean "under the pointer" and "with the
    // focus", which would hand the program's messages to other applications.
    if (window <= 1)
        return nullptr;
    const xcb_screen_t* screen = nullptr;
    xcb_connection_t* connection = connectToDisplay(&screen);
    if (!connection)
        return nullptr;
    const xcb_window_t root = screen->root;

    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const xcb_atom_t atom = internAtom(connection, QUILLON_WM_MESSAGE_ATOM);
    if (wakeFd < 0 || atom == XCB_ATOM_NONE || !hasRawEvents(connection) ||
        !selectRawMotion(connection, root)) {
        if (wakeFd >= 0)
            close(wakeFd);
        xcb_disconnect(connection);
        return nullptr;
    }
    const std::uint8_t opcode = xcb_get_extension_data(connection, &xcb_input_id)->major_opcode;
    return std::unique_ptr<PointerWatch>(
        new PointerWatch(connection, root, opcode, window, atom, wakeFd));
}

PointerWatch::PointerWatch(xcb_connection_t* connection, xcb_window_t root,
                           std::uint8_t inputOpcode, xcb_window_t window, xcb_atom_t messageAtom,
                           int wakeFd)
    : m_connection(connection), m_root(root), m_inputOpcode(inputOpcode), m_window(window),
      m_messageAtom(messageAtom), m_wakeFd(wakeFd), m_thread(&PointerWatch::run, this) {}

PointerWatch::~PointerWatch() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = write(m_wakeFd, &one, sizeof one);
    m_thread.join();
    close(m_wakeFd);
    xcb_disconnect(m_connection);
}

void PointerWatch::run() {
    bool moved = false;
    auto quietUntil = Clock::now();
    for (;;) {
        moved = drainEvents() || moved;
        if (xcb_connection_has_error(m_connection))
            return; // the X server went away: the hook ends quietly, the program goes on
        if (moved && Clock::now() >= quietUntil) {
            moved = false;
            reportPosition();
            quietUntil = Clock::now() + kBurstInterval;
            continue; // the position query may have brought events in with its reply
        }
        // Idle, the thread sleeps here until the server or the stop call wakes it.
        int timeout = -1;
        if (moved) {
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(quietUntil - Clock::now());
            timeout = static_cast<int>(std::max<long long>(left.count(), 0));
        }
        pollfd fds[2] = {{xcb_get_file_descriptor(m_connection), POLLIN, 0}, {m_wakeFd, POLLIN, 0}};
        if (poll(fds, 2, timeout) < 0 && errno != EINTR)
            return;
        if (fds[1].revents)
            return;
    }
}

bool PointerWatch::drainEvents() {
    bool moved = false;
    while (const XcbPtr<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
        // Errors (a window that has gone, say) arrive here as events of type 0 and are dropped.
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event.get());
            if (generic->extension == m_inputOpcode && generic->event_type == XCB_INPUT_RAW_MOTION)
                moved = true;
        }
    }
    return moved;
}

void PointerWatch::reportPosition() {
    const XcbPtr<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
    if (!pointer)
        return;
    const bool onOurScreen = pointer->same_screen;
    const int x = pointer->root_x;
    const int y = pointer->root_y;
    if (!onOurScreen || (m_reported && x == m_lastX && y == m_lastY))
        return;
    m_reported = true;
    m_lastX = x;
    m_lastY = y;
    sendClientMessage(m_connection, m_window, m_messageAtom,
                      {x, y, QUILLON_WM_HOOKMOUSEMOVE, 0, 0});
}

} // namespace quillon::outside
