#pragma once
// Where the capture window lies while the library reads the text under the pointer: a strip one
// pixel high on the row just above the pointer, nearly as wide as a text control so that the
// whole line beneath repaints, or a single pixel over anything else.

#include "capture/capture_geometry.h"

#include <array>
#include <optional>
#include <string_view>

namespace quillon {

// Classes of the text controls that get a wide strip, compared whole, case-sensitively.
inline constexpr std::array<std::string_view, 15> TextControlClasses = {
    "Edit",
    "Internet Explorer_Server",
    "RichEdit",
    "RichEdit20A",
    "RichEdit20W",
    "HTML_Internet Explorer",
    "ThunderTextBox",
    "ThunderRT5TextBox",
    "ThunderRT6TextBox",
    "EXCEL<",
    "EXCEL7",
    "EXCEL6",
    "ConsoleWindowClass",
    "tty",
    "ttyGrab",
};

// The farthest left of the pointer that a wide strip may start.
inline constexpr int StripReach = 200;

// Whether a class name, as read from the window (up to its NUL, blanks and control bytes at
// both ends ignored), is one of TextControlClasses.
bool isTextControlClass(std::string_view className);

// The strip for the pointer at `pointer` over a window of `className` whose rectangle is
// `windowRect` (nothing when it could not be read: the strip is then a single pixel).
ScreenRect captureStrip(ScreenPoint pointer, std::string_view className,
                        const std::optional<ScreenRect>& windowRect);

} // namespace quillon
