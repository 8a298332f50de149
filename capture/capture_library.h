#pragma once
// The four entries of the capture library, resolved by name when the library is loaded at run
// time. Their types come from the library's own declarations, so the two sides cannot drift
// apart; the program never links the library itself.

#include "outside/nhw32/nhw32.h"

namespace quillon {

using SetNHW32Entry = decltype(&::SetNHW32);
using BL_SetFlag32Entry = decltype(&::BL_SetFlag32);
using BL_GetText32Entry = decltype(&::BL_GetText32);
using ResetNHW32Entry = decltype(&::ResetNHW32);

// The name the program asks the platform for; the platform maps it to its own shared object
// in the program's folder.
inline constexpr const char* CaptureLibraryName = "nhw32.dll";

inline constexpr int CaptureStartCode = NHW32_START_QUERY; // 1001
inline constexpr int CaptureStopCode = NHW32_STOP_QUERY;   // 1002

} // namespace quillon
