#pragma once
// The outline of a rectangle with rounded corners, as a window's visible region.

#include <QRegion>

namespace quillon::skin {

// The region from (0, 0) to (width, height) whose corners are cut by ellipses of the given
// size; an ellipse of 2 x 2 takes off the corner pixels, one of 10 x 10 rounds by 5 pixels.
QRegion roundRectRegion(int width, int height, int ellipseWidth, int ellipseHeight);

} // namespace quillon::skin
