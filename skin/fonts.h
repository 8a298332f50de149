#pragma once
// The fonts the windows are designed with, and the fonts that stand in for them here.

#include <QFont>

namespace quillon::skin {

inline constexpr const char* SongFamily = "宋体";
inline constexpr const char* DefaultFamily = "MS Sans Serif";
inline constexpr const char* MenuFamily = "Tahoma";

// Maps the design's font names to installed fonts of the same kind: the Song face to a serif
// CJK font with simplified Chinese forms (fallback alone would pick Japanese forms), the
// Windows sans faces to a sans CJK font. Call once, before any window is made.
void installFontSubstitutions();

// A font of the given family and character height in pixels (sizes are pixels, not scaled).
QFont pixelFont(const char* family, int pixels);

} // namespace quillon::skin
