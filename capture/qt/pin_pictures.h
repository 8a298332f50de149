#pragma once
// Res_ImageList: the floating window's pin button pictures, 16 x 16. Picture 0 is a push-pin
// seen from the side (the window is not pinned), picture 1 a push-pin seen head-on (pinned).

#include <QList>
#include <QPixmap>

namespace quillon {

inline constexpr int PinPictureSize = 16;

QList<QPixmap> pinPictures();

} // namespace quillon
