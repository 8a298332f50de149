#pragma once
// Image1 of the main window: the dark blue bar with the icons of its four image buttons.

#include <QPixmap>

namespace quillon::skin {

inline constexpr int BarPictureWidth = 527;
inline constexpr int BarPictureHeight = 35;

// Decoded from the JPEG built into the program.
QPixmap barPicture();

} // namespace quillon::skin
