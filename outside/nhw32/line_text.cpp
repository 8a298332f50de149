#include "outside/nhw32/line_text.h"

#include <vector>

namespace quillon::outside {

namespace {

struct Character {
    char32_t code;
    std::size_t start; // byte offset
};

// Broken bytes count as one character each, so offsets still line up with the toolkit's.
std::vector<Character> decode(std::string_view text) {
    std::vector<Character> characters;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
        char32_t code = length == 1   ? lead
                        : length == 2 ? lead & 0x1F
                        : length == 3 ? lead & 0x0F
                                      : lead & 0x07;
        bool valid = length != 0 && lead < 0xF8 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            code = 0xFFFD;
            length = 1;
        }
        characters.push_back({code, i});
        i += length;
    }
    return characters;
}

bool isLetterOrDigit(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c >= 0xC0 && c <= 0x24F) // Latin letters with marks, but not × and ÷
        return c != 0xD7 && c != 0xF7;
    if (c >= 0x370 && c <= 0x52F) // Greek and Cyrillic
        return c != 0x37E && c != 0x387;
    // Full-width digits and Latin letters, as Chinese text writes them.
    return (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
           (c >= 0xFF41 && c <= 0xFF5A);
}

} // namespace

bool isWordCharacter(char32_t c) {
    switch (c) {
    case '.':
    case '-':
    case '&':
    case '/':
    case '\'':
    case '+':
    case 0x2019: // the typographic apostrophe of AT&T’s
        return true;
    default:
        return isLetterOrDigit(c);
    }
}

bool endsLine(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
           c == 0x2029 || c == 0xFFFC;
}

std::optional<LineText> wordToLineEnd(std::string_view text, std::size_t pointChar) {
    const std::vector<Character> characters = decode(text);
    if (pointChar >= characters.size() || endsLine(characters[pointChar].code))
        return std::nullopt;
    std::size_t first = pointChar;
    if (isWordCharacter(characters[pointChar].code))
        while (first > 0 && isWordCharacter(characters[first - 1].code))
            --first;
    std::size_t last = pointChar;
    while (last + 1 < characters.size() && !endsLine(characters[last + 1].code))
        ++last;
    const std::size_t begin = characters[first].start;
    const std::size_t end = last + 1 < characters.size() ? characters[last + 1].start : text.size();
    return LineText{std::string(text.substr(begin, end - begin)),
                    characters[pointChar].start - begin};
}

} // namespace quillon::outside
