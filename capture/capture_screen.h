#pragma once
// What capture reads of the screen.

#include "capture/capture_geometry.h"

#include <optional>

namespace quillon {

class CaptureScreen {
public:
    virtual ~CaptureScreen() = default;

    // The primary screen's size.
    virtual ScreenSize size() const = 0;
    // The taskbar's rectangle: on X11 the strut of the dock or panel window along the bottom;
    // an empty rectangle (height 0) when there is none.
    virtual ScreenRect taskbarRect() const = 0;
    // The pointer in screen coordinates; nothing when it cannot be read.
    virtual std::optional<ScreenPoint> cursorPos() const = 0;
};

} // namespace quillon
