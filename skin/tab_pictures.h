#pragma once
// Explains_ImageList: the small pictures of the explanation list. Picture 0 is blank; picture
// k (1 to 9) is a light blue tab with the digit k in blue, two small dots before 5 to 9.

#include <QList>
#include <QPixmap>

namespace quillon::skin {

inline constexpr int TabPictureWidth = 30;
inline constexpr int TabPictureHeight = 20;
inline constexpr int TabPictureCount = 10;

QList<QPixmap> explanationTabPictures();

} // namespace quillon::skin
