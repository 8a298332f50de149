#pragma once
// Decoding of the windows' JPEG pictures with libjpeg.

#include <QImage>

#include <cstddef>

namespace quillon::skin {

// The picture in RGB; a null image when the bytes are not a JPEG picture libjpeg can read.
QImage decodeJpeg(const unsigned char* data, std::size_t size);

} // namespace quillon::skin
