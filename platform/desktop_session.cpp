#include "platform/desktop_session.h"

#include <cstdlib>
#include <cstring>

namespace quillon {

bool waylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    const char* type = std::getenv("XDG_SESSION_TYPE");
    return (display && *display) || (type && std::strcmp(type, "wayland") == 0);
}

void preferX11UnderWayland() {
    const char* chosen = std::getenv("QT_QPA_PLATFORM");
    if (waylandSession() && !(chosen && *chosen))
        ::setenv("QT_QPA_PLATFORM", "xcb", 1);
}

} // namespace quillon
