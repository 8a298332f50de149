#pragma once
// The screen as capture reads it, from Qt: the primary screen's size, the pointer, and the
// taskbar as the band along the bottom that the window manager keeps free for docks and panels.

#include "capture/capture_screen.h"

namespace quillon {

class QtCaptureScreen : public CaptureScreen {
public:
    ScreenSize size() const override;
    // The docks' and panels' struts along the bottom, as the window manager sums them up in
    // the work area; a panel at the top or a side is no taskbar here. Height 0 without one.
    ScreenRect taskbarRect() const override;
    std::optional<ScreenPoint> cursorPos() const override;
};

} // namespace quillon
