#pragma once
// The floating window's geometry: its size from its lines, the corrections that keep it on the
// screen, where it appears next to the pointer, and the zone the pointer may roam without
// hiding it.

#include "capture/capture_geometry.h"

namespace quillon {

inline constexpr int ListLeft = 4;
inline constexpr int ListTop = 16;
inline constexpr int ItemHeight = 16;
inline constexpr int NarrowestText = 100;

struct FloatingLayout {
    int listWidth = 0;
    int listHeight = 0;
    ScreenRect window;
};

// The list and window sizes for `lineCount` lines whose widest measures `widestLine` pixels,
// with the window at `topLeft` moved back on the screen where it would touch or pass an edge
// (3 pixels kept to the right, 30 to the bottom; never above or left of 0).
FloatingLayout fittedLayout(int widestLine, int lineCount, ScreenPoint topLeft, ScreenSize screen);

// Where a window of `size` appears for the pointer at `pointer`: below and right of it, or
// pulled back in from the right edge and lifted above the taskbar near the bottom.
ScreenPoint shownPosition(ScreenPoint pointer, ScreenSize size, ScreenSize screen,
                          int taskbarHeight);

// The zone around the window the pointer may roam while it stays shown, edges included; its
// bottom lies `extraBottom` lower.
bool inStayZone(ScreenPoint pointer, const ScreenRect& window, int extraBottom);

} // namespace quillon
