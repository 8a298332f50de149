#pragma once
// The texts of the notification-area icon and the About window, as UTF-8 source.

namespace quillon::texts {

inline constexpr const char* TrayTip = "Quillonex";

inline constexpr const char* AboutCaption = "关于Quillon";
inline constexpr const char* AboutCloseCaption = " 关 闭";
inline constexpr const char* AboutMaker = "Quillon 开发组";
inline constexpr const char* AboutContact = "quillon@example.org";

} // namespace quillon::texts
