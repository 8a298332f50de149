#pragma once
// The mouse-hook library, as the floating window uses it: installhook makes it report every
// pointer move on the screen to the window as WM_HOOKMOUSEMOVE, uninstallhook stops that.

#include "capture/capture_geometry.h"

namespace quillon {

class MouseHook {
public:
    virtual ~MouseHook() = default;
    virtual void installhook(WindowHandle window, int flags) = 0;
    virtual void uninstallhook() = 0;
};

} // namespace quillon
