#include "capture/capture_strip.h"

#include "dictionary/query_text.h"

#include <algorithm>
#include <string>

namespace quillon {

namespace {
// The class name buffer holds 255 bytes and a NUL.
constexpr std::size_t ClassNameCapacity = 255;
} // namespace

bool isTextControlClass(std::string_view className) {
    className = className.substr(0, std::min(className.find('\0'), ClassNameCapacity));
    const std::string name = trimmed(className);
    return std::find(TextControlClasses.begin(), TextControlClasses.end(), name) !=
           TextControlClasses.end();
}

ScreenRect captureStrip(ScreenPoint pointer, std::string_view className,
                        const std::optional<ScreenRect>& windowRect) {
    if (!windowRect || !isTextControlClass(className))
        return {pointer.x, pointer.y - 1, 1, 1};
    int left = windowRect->left - 4;
    // A control narrower than 9 pixels would give no strip at all; one pixel still works.
    const int width = std::max(windowRect->width - 8, 1);
    if (pointer.x - left > StripReach)
        left = pointer.x - StripReach;
    return {left, pointer.y - 1, width, 1};
}

} // namespace quillon
