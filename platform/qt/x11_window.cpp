#include "x11_window.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace quillon {
namespace {

Display* x11Display() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

// Adds a state to _NET_WM_STATE: written into the property while the window is unmapped (Qt
// merges its own states into it when it maps the window), asked of the window manager once it
// is mapped.
void addNetWmState(QWidget* widget, const char* stateName) {
    Display* display = x11Display();
    if (!display || !widget)
        return;
    const Window window = static_cast<Window>(widget->winId());
    const Atom netWmState = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom state = XInternAtom(display, stateName, False);

    XWindowAttributes attributes;
    const bool mapped =
        XGetWindowAttributes(display, window, &attributes) && attributes.map_state != IsUnmapped;
    if (mapped) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = netWmState;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1; // _NET_WM_STATE_ADD
        event.xclient.data.l[1] = static_cast<long>(state);
        event.xclient.data.l[3] = 1; // from an application
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XFlush(display);
        return;
    }

    std::vector<Atom> states;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, netWmState, 0, 64, False, XA_ATOM, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (type == XA_ATOM && format == 32) {
            const auto* atoms = reinterpret_cast<const Atom*>(data);
            states.assign(atoms, atoms + count);
        }
        XFree(data);
    }
    if (std::find(states.begin(), states.end(), state) == states.end()) {
        states.push_back(state);
        XChangeProperty(display, window, netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(states.data()),
                        static_cast<int>(states.size()));
        XFlush(display);
    }
}

} // namespace

bool onX11() {
    return x11Display() != nullptr;
}

void setSkipTaskbar(QWidget* window) {
    addNetWmState(window, "_NET_WM_STATE_SKIP_TASKBAR");
}

} // namespace quillon
