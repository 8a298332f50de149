#pragma once
// Desktop hints of a top-level window that Qt has no flag for, set through the X11 window
// manager protocol. Without an X11 display (tests on the offscreen platform) they do nothing.

class QWidget;

namespace quillon {

// Keeps the window out of the taskbar (_NET_WM_STATE_SKIP_TASKBAR). Call it before every
// show: the window manager drops the state when the window is withdrawn.
void setSkipTaskbar(QWidget* window);

// Whether the program talks to an X11 display.
bool onX11();

} // namespace quillon
