#pragma once
// Sending a window message to a window of the program as an X11 ClientMessage, in the layout
// of window_message.h. Shared by both outside libraries.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace quillon::outside {

// The atom of `name`, created when missing; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Sends a format-32 ClientMessage of `type` to `window`, for the client that created it, and
// flushes. A window that no longer exists costs an error event on our own connection, nothing
// more.
void sendClientMessage(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                       const std::array<std::int32_t, 5>& data);

} // namespace quillon::outside
