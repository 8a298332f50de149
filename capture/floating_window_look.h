#pragma once
// The floating window's colours, as BGR integers like the rest of the program's colours.

namespace quillon {

inline constexpr int FloatingBackground = 14745599; // light yellow, window, frame and list
inline constexpr int FloatingFrameBorder = 6842472;
inline constexpr int FirstLineColor = 255;     // red: the header's first line
inline constexpr int OtherLineColor = 8421376; // teal

inline constexpr int lineColor(int index) {
    return index == 0 ? FirstLineColor : OtherLineColor;
}

} // namespace quillon
