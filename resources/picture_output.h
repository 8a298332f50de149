#pragma once
// What the build-time picture makers share: JPEG encoding and writing their files.

#include <QImage>

#include <string>
#include <vector>

namespace quillon::pictures {

// A JPEG at full colour resolution, so that drawn edges stay clean.
std::vector<unsigned char> encodeJpeg(const QImage& picture, int quality);

bool writeFile(const std::string& path, const std::string& text);

} // namespace quillon::pictures
