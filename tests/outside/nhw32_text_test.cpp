// Cutting the capture library's answer out of the text around the point, and handing it out as
// GBK: the cases a test window cannot easily show (broken text, every kind of line end, the
// edges of the buffer).

#include "outside/nhw32/gbk_text.h"
#include "outside/nhw32/line_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace quillon::outside {
namespace {

TEST(WordToLineEnd, StartsAtTheWordAndEndsWithTheLine) {
    const struct {
        const char* what;
        std::string text;
        std::size_t pointChar;
        std::string answer;
        std::size_t pointByte;
    } cases[] = {
        {"first character of the text", "NATO and more", 0, "NATO and more", 0},
        {"word after a blank", "see R&D now", 6, "R&D now", 2},
        {"ends at a line break", "one TWO three\nnext", 5, "TWO three", 1},
        {"ends at a carriage return", "one TWO\r\nnext", 4, "TWO", 0},
        {"ends at a paragraph separator", "a PhD\u2029next", 3, "PhD", 1},
        {"ends at an embedded object", "a CPU\uFFFCtail", 2, "CPU", 0},
        {"a line that starts the text", "x\nABC def", 3, "ABC def", 1},
        {"accented letters are letters", "le café Noël", 4, "café Noël", 1},
        {"full-width letters are letters", "用ＡＢＣ码", 2, "ＡＢＣ码", 3},
        {"a Chinese character is no word", "中文ABC", 1, "文ABC", 0},
        {"typographic apostrophe", "AT&T\u2019s line", 5, "AT&T\u2019s line", 7},
        {"on a bracket", "(TCP) x", 0, "(TCP) x", 0},
        {"broken bytes count one each", "\xFF\xFE ABC", 3, "ABC", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto line = wordToLineEnd(c.text, c.pointChar);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->text, c.answer);
        EXPECT_EQ(line->pointByte, c.pointByte);
    }
}

TEST(WordToLineEnd, GivesNothingPastTheTextOrOnALineBreak) {
    EXPECT_FALSE(wordToLineEnd("abc", 3));
    EXPECT_FALSE(wordToLineEnd("", 0));
    EXPECT_FALSE(wordToLineEnd("abc\ndef", 3));
}

TEST(Gbk, ConvertsAndMarksWhatItCannotHold) {
    const struct {
        const char* what;
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"ASCII", "TCP/IP", "TCP/IP"},
        {"Chinese", "中文", "\xD6\xD0\xCE\xC4"},
        {"typographic apostrophe", "\u2019", "\xA1\xAF"},
        {"an emoji", "a\U0001F600b", "a?b"},
        {"a letter GBK lacks", "\u0189x", "?x"},
        {"a broken byte", "a\xFFz", "a?z"},
        {"a cut-off character at the end", "ab\xE4\xB8", "ab?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk);
    }
}

TEST(Gbk, CopiesWholeCharactersWithinTheSize) {
    const std::string gbk = "AB\xD6\xD0"
                            "C";
    const struct {
        int size;
        std::string copied;
    } cases[] = {{1, ""}, {2, "A"}, {3, "AB"}, {4, "AB"}, {5, "AB\xD6\xD0"}, {6, gbk}, {100, gbk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size);
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        EXPECT_EQ(copyGbk(gbk, buffer, c.size), c.copied.size());
        EXPECT_EQ(std::string(buffer), c.copied);
    }
    char untouched = '#';
    EXPECT_EQ(copyGbk(gbk, &untouched, 0), 0u);
    EXPECT_EQ(untouched, '#');
    EXPECT_EQ(copyGbk(gbk, nullptr, 10), 0u);
}

} // namespace
} // namespace quillon::outside
