#pragma once
// The main window's bar picture as JPEG bytes, drawn at build time by quillon-make-pictures.

#include <cstddef>

namespace quillon::skin {

extern const unsigned char BarPictureJpeg[];
extern const std::size_t BarPictureJpegSize;

} // namespace quillon::skin
