#pragma once
// The fixed texts of screen word capture, as UTF-8 source; they are converted to GBK where they
// are used.

namespace quillon::capture_texts {

// Loading the capture library.
inline constexpr const char* LoadLibraryFailed = "装载动态链接库失败";
inline constexpr const char* EntryFailedBefore = "装载屏幕取词动态链接库函数: ";
inline constexpr const char* EntryFailedAfter = "失败!";
inline constexpr const char* SetUpRefused = "无法设置屏幕取词!";
inline constexpr const char* CaptionWarning = "警告";
inline constexpr const char* CaptionInformation = "信息";

// Capture unavailable for the run.
inline constexpr const char* CaptureUnavailable = "您将无法使用鼠标取词功能!";

// The lines of the floating window.
inline constexpr const char* HeaderOpen = "【 ";
inline constexpr const char* HeaderClose = " 】";
inline constexpr const char* NothingFound = " 对不起，没有找到相关解释。";
inline constexpr const char* Separator = "--------------------------------------";
inline constexpr const char* MeaningNumbers[9] = {" ① ", " ② ", " ③ ", " ④ ", " ⑤ ",
                                                  " ⑥ ", " ⑦ ", " ⑧ ", " ⑨ "};
inline constexpr const char* Indent = "      ";

} // namespace quillon::capture_texts
