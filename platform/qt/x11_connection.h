#pragma once
// The application's own X11 connection, for the few things Qt has no call for: windows that
// are not widgets, atoms, properties of other applications' windows.

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>

namespace quillon {

// Null when the program does not run on X11 (the offscreen platform of the window tests).
xcb_connection_t* x11Connection();
xcb_window_t x11Root();

// The atom of `name`, created when missing; XCB_ATOM_NONE when the server does not answer.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name);

// A text property of a window (STRING or UTF8_STRING, up to `maxBytes`); nothing when the
// window has none or is gone.
std::optional<std::string> textProperty(xcb_connection_t* connection, xcb_window_t window,
                                        xcb_atom_t property, std::uint32_t maxBytes = 1024);

} // namespace quillon
