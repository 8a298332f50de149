#pragma once
// Cutting the answer out of the text around the point: from the start of the word under the
// point to the end of its line.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillon::outside {

struct LineText {
    std::string text;          // UTF-8
    std::size_t pointByte = 0; // where the character under the point starts in `text`
};

// Letters and digits of the alphabetic scripts, and the marks people put inside abbreviations
// (U.S.A., R&D, TCP/IP, C++, x-ray, AT&T's).
bool isWordCharacter(char32_t c);
// Ends a line: line and paragraph breaks, and the stand-in for an embedded object (a link or a
// picture in a browser), whose text is not part of this line's.
bool endsLine(char32_t c);

// `text` is UTF-8 and the point is on its `pointChar`-th character. When that character is part
// of a word, the answer starts where the word starts; otherwise at that character. Nothing when
// the point is past the text or on a line break.
std::optional<LineText> wordToLineEnd(std::string_view text, std::size_t pointChar);

} // namespace quillon::outside
