#pragma once
// The main window's own texts, as UTF-8 source.

namespace quillon::texts {

inline constexpr const char* StartCaption = "Quillon";
inline constexpr const char* FormHint = "Quillonex";
inline constexpr const char* InputHint = "输入缩略词以进行查询";
inline constexpr const char* QueryHint = "查找";
inline constexpr const char* MenuHint = "主菜单";
inline constexpr const char* HideHint = "隐藏";
inline constexpr const char* ExitHint = "退出";
inline constexpr const char* CaptureCaption = "鼠标取词";
inline constexpr const char* FuzzyCaption = "模糊查找";

// The list menu.
inline constexpr const char* CopyEntry = "复制";
inline constexpr const char* CollapseEntry = "隐藏";

// The program menu.
inline constexpr const char* ShowWindowEntry = "显示窗口 (&S)";
inline constexpr const char* HideWindowEntry = "隐藏窗口 (&H)";
inline constexpr const char* CaptureEntry = "鼠标取词 (&M)";
inline constexpr const char* HelpEntry = "联机帮助 (&H)";
inline constexpr const char* AboutEntry = "关于Quillon (&A)";
inline constexpr const char* ExitEntry = "退出程序 (&E)";

// A second start that could not hand over to the running instance.
inline constexpr const char* AlreadyRunning = "Quillon程序正在运行中！";
inline constexpr const char* AlreadyRunningCaption = "提示";

} // namespace quillon::texts
