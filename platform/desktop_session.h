#pragma once
// What kind of desktop session the program runs in. Under Wayland the program runs as an X11
// client of the compositor's X server (XWayland): its tray icon, its always-on-top bar and the
// capture library are X11 things.

namespace quillon {

// Whether the session is a Wayland one (WAYLAND_DISPLAY is set, or XDG_SESSION_TYPE says so).
bool waylandSession();

// Under Wayland, has Qt use its X11 platform, unless the user chose a platform with
// QT_QPA_PLATFORM. Call before the application object is made.
void preferX11UnderWayland();

} // namespace quillon
