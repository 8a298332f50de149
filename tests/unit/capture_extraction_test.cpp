#include "capture/word_extraction.h"
#include "tests/unit/capture_fakes.h"
#include "tests/unit/dictionary_fixture.h"

#include <gtest/gtest.h>

using namespace quillon;
using namespace quillon::testing;

namespace {

std::vector<DictionaryRecord> records() {
    return {
        record("CPU", {"central processing unit", "中央处理器", "计算机"}),
        record("CD",
               {"compact disc", "光盘", "计算机", "certificate of deposit", "存款单", "金融"}),
    };
}

// A set-up bridge over a fake library, the look-up over a small dictionary, and the two
// windows, wired as the program wires them.
class WordExtractionTest : public ::testing::Test, protected InstalledCaptureBridge {
protected:
    WordExtractionTest() : database(records()), lookup(database, windows.main) {
        extraction.setFloatingWindow(&windows.floating);
        windows.main.capture = true;
        InitCaptureBridge(Instance, Owner);
    }

    // The library answers `text` (UTF-8) and message 2035 arrives.
    void captured(const std::string& text) {
        library.text = gbk(text);
        extraction.GetWordFromBuffer();
    }
    std::vector<std::string> shownLines() const {
        std::vector<std::string> lines;
        for (const auto& line : windows.view.lines)
            lines.push_back(utf8(line));
        return lines;
    }
    int searches() const { return windows.main.captions; }

    CaptureWindows windows;
    DictionaryDatabase database;
    Lookup lookup;
    WordExtraction extraction{lookup, windows.main, windows.main};
};
// Suites are named after the subsystem, so the capture tests run together by name.
using captureWordExtraction = WordExtractionTest;

TEST_F(captureWordExtraction, OnlyABlankEndsTheWord) {
    struct Case {
        std::string text;
        std::string word;
    };
    const Case cases[] = {
        {"CPU unit", "CPU"},
        {"CPU,unit", "CPU,unit"},
        {"CPU\tunit", "CPU\tunit"},
        {"中央 处理器", "中央"},
        {std::string(1024, 'Q'), std::string(1024, 'Q')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word.substr(0, 20));
        captured(c.text);
        EXPECT_EQ(utf8(extraction.LastCapturedWord()), c.word);
        EXPECT_EQ(utf8(windows.main.input), c.word);
        if (c.word.size() <= 44) {
            EXPECT_EQ(shownLines().front(), "【 " + c.word + " 】");
        }
    }
}

TEST_F(captureWordExtraction, SelectedTextIsCutAsTheCaptureBufferHoldsIt) {
    // 1023 bytes of Latin letters, then a double-byte character that would end at byte 1025.
    const std::string straddling = std::string(1023, 'Q') + "\xd6\xd0";
    EXPECT_EQ(fitCaptureBuffer(straddling), std::string(1023, 'Q'));
    EXPECT_EQ(fitCaptureBuffer(std::string(2000, 'Q')), std::string(1024, 'Q'));
    const std::string chineseFirst = std::string("\xd6\xd0") + "CPU";
    EXPECT_EQ(fitCaptureBuffer(chineseFirst), chineseFirst);

    extraction.lookUpCapturedText(gbk("CPU unit"));
    EXPECT_EQ(utf8(windows.main.input), "CPU");
    EXPECT_EQ(shownLines().front(), "【 CPU 】");
}

TEST_F(captureWordExtraction, FoundWordShowsNumberedMeaningsNextToThePointer) {
    captured("CD player");
    EXPECT_EQ(shownLines(), (std::vector<std::string>{
                                "【 CD 】",
                                " ① compact disc",
                                "      光盘（计算机）",
                                "--------------------------------------",
                                " ② certificate of deposit",
                                "      存款单（金融）",
                            }));
    EXPECT_TRUE(windows.view.visible);
    EXPECT_EQ(windows.view.placements.size(), 1u);
    EXPECT_EQ(windows.view.fronts, 1);
    EXPECT_EQ(windows.view.listHeight, 6 * 16 + 3); // sized to its lines
    EXPECT_EQ(lookup.history().back(), "CD");       // a captured hit joins the history
}

TEST_F(captureWordExtraction, CaseCountsButTheSameWordIsShownWithoutSearchingAgain) {
    captured("cpu");
    captured("CPU");
    EXPECT_EQ(searches(), 2);

    windows.view.visible = false;
    captured("CPU");
    EXPECT_EQ(searches(), 2);
    EXPECT_EQ(windows.view.shows, 3);
    EXPECT_EQ(windows.view.placements.size(), 2u); // hidden in between: placed anew
    EXPECT_EQ(shownLines()[0], "【 CPU 】");
    EXPECT_EQ(shownLines().size(), 3u); // refilled, not added to
}

// A search the user typed since the word was captured changed what the list holds: the same
// word captured again is looked up again, so its own meanings show under it.
TEST_F(captureWordExtraction, TheSameWordAfterATypedSearchIsLookedUpAgain) {
    captured("CPU");
    windows.main.input = gbk("CD");
    lookup.queryBtnClick(Sender::QueryButton);
    const int before = searches();
    captured("CPU");
    EXPECT_EQ(searches(), before + 1);
    EXPECT_EQ(utf8(windows.main.input), "CPU");
    EXPECT_EQ(shownLines()[0], "【 CPU 】");
    EXPECT_EQ(shownLines()[1], " ① central processing unit");
    captured("CPU"); // resting on it: no search
    EXPECT_EQ(searches(), before + 1);
}

TEST_F(captureWordExtraction, UnknownWordShowsTheHeaderAndTheNothingFoundLine) {
    const std::string fits(44, 'Z');
    captured(fits);
    EXPECT_EQ(shownLines(),
              (std::vector<std::string>{"【 " + fits + " 】", " 对不起，没有找到相关解释。"}));

    // Two more bytes and the header passes 50 bytes: it takes two lines.
    captured(std::string(45, 'Y'));
    ASSERT_EQ(windows.view.lines.size(), 3u);
    EXPECT_EQ(windows.view.lines[0].size(), 50u);
    EXPECT_EQ(windows.view.lines[1], gbk(" 】").substr(2)); // the cut splits "】"
    EXPECT_EQ(shownLines()[2], " 对不起，没有找到相关解释。");
}

TEST_F(captureWordExtraction, SwitchedOffItSearchesButShowsTheLinesItHad) {
    captured("CPU");
    const auto before = shownLines();
    windows.main.capture = false;
    windows.view.visible = false;
    captured("CD");
    EXPECT_EQ(searches(), 2);
    EXPECT_EQ(utf8(lookup.ADOQuery_Explains().field("vuv")), "CD");
    EXPECT_EQ(shownLines(), before);
    EXPECT_TRUE(windows.view.visible);
}

TEST_F(captureWordExtraction, NoTextOrNoWordDoesNothing) {
    for (const std::string text : {"", " CPU"}) {
        SCOPED_TRACE(text);
        captured(text);
        EXPECT_EQ(searches(), 0);
        EXPECT_TRUE(extraction.LastCapturedWord().empty());
        EXPECT_EQ(windows.main.input, "");
        EXPECT_TRUE(windows.view.lines.empty());
        EXPECT_EQ(windows.view.shows, 0);
    }
}

TEST_F(captureWordExtraction, TextWithoutNulEndsAtTheBuffer) {
    library.endsWithNul = false;
    extraction.GetWordFromBuffer();
    EXPECT_EQ(extraction.LastCapturedWord(), std::string(CaptureBufferSize, 'A'));
    EXPECT_EQ(log.back(), "BL_GetText32(1025)");
}

} // namespace
