#pragma once
// The X11 helpers both outside libraries share: a connection of their own to the display, and
// sending a window message to a window of the program as an X11 ClientMessage, in the layout
// of window_message.h.

#include <xcb/xcb.h>

#include <array>
#include <cstdint>

namespace quillon::outside {

// A connection of the library's own to $DISPLAY and the screen it names; nullptr (nothing left
// open) when there is no display or the screen does not exist.
xcb_connection_t* connectToDisplay(const xcb_screen_t** screen);

// The atom of `name`, created when missing; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// Sends a format-32 ClientMessage of `type` to `window`, for the client that created it, and
// flushes. A window that no longer exists costs an error event on our own connection, nothing
// more.
void sendClientMessage(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                       const std::array<std::int32_t, 5>& data);

} // namespace quillon::outside
