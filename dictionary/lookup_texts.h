#pragma once
// The fixed texts of the look-up and the explanation view, as UTF-8 source; the look-up
// converts them to GBK where it uses them.

namespace quillon::texts {

inline constexpr const char* CaptionEmptyInput = "Quillon——请输入查找的缩略词";
inline constexpr const char* CaptionNotFound = "Quillon——对不起，没有找到相关解释";
inline constexpr const char* CaptionDone = "Quillon——查找完毕";
inline constexpr const char* CaptionDoneCountBefore = "Quillon——查找完毕，共有记录 ";
inline constexpr const char* CaptionDoneCountAfter = " 条";

inline constexpr const char* NoFullForm = "<未找到该英文全称>";
inline constexpr const char* NoExplanation = "<未找到该中文解释>";
inline constexpr const char* NoCategory = "<未找到该应用类别>";
inline constexpr const char* CategoryOpen = "（";
inline constexpr const char* CategoryClose = "）";

inline constexpr const char* ColumnBelowZero = "输入的列号小于0。";
inline constexpr const char* ColumnBeyondSubItems = "输入的列号:转化为子项号后大于最大子项数。";

} // namespace quillon::texts
