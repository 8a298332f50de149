#pragma once
// Finding the text under a screen point through the accessibility bus: the application's
// window there, the deepest accessible under the point, the character at the point and the
// text around it.

#include "outside/nhw32/a11y_bus.h"
#include "outside/nhw32/a11y_text_object.h"
#include "outside/nhw32/screen_geometry.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace quillon::outside {

class A11yTextAtPoint {
public:
    // `window` is the application window on top at the point, as the X server stacks it.
    std::optional<TextAround> find(A11yBus& bus, const ScreenWindow& window, int x, int y,
                                   const StillWanted& wanted);

private:
    A11yObject windowAccessible(A11yBus& bus, const ScreenWindow& window, int x, int y,
                                const StillWanted& wanted);
    A11yObject deepestAt(A11yBus& bus, A11yObject object, int x, int y, const StillWanted& wanted);
    std::optional<TextAround> textAt(A11yBus& bus, A11yObject object, int x, int y,
                                     const StillWanted& wanted);
    std::uint32_t processOf(A11yBus& bus, const std::string& busName);

    // Bus names are never reused while the bus runs, so their processes can be remembered.
    std::unordered_map<std::string, std::uint32_t> m_processes;
};

} // namespace quillon::outside
