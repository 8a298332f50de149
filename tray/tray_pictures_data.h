#pragma once
// The pictures of the tray icon, the menus and the About window, as the bytes of their files
// (PNG, the About picture JPEG), drawn at build time by quillon-make-tray-pictures.

#include <cstddef>

namespace quillon::tray {

struct PictureBytes {
    const unsigned char* data;
    std::size_t size;
};

inline constexpr int TrayIconPictureCount = 4;
inline constexpr int MenuPictureCount = 7;

extern const PictureBytes TrayIconPictureBytes[TrayIconPictureCount];
extern const PictureBytes MenuPictureBytes[MenuPictureCount];
extern const PictureBytes CloseButtonPictureBytes;
extern const PictureBytes CloseButtonDisabledPictureBytes;
extern const PictureBytes AboutPictureBytes;

} // namespace quillon::tray
