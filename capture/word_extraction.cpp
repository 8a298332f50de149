#include "capture/word_extraction.h"

#include "capture/capture_bridge.h"
#include "capture/capture_texts.h"
#include "capture/floating_window_logic.h"
#include "dictionary/key_text.h"
#include "platform/text_encoding.h"

#include <cstring>

namespace quillon {

namespace {
// Rows after these are never shown.
constexpr std::size_t ShownRows = 18;
} // namespace

std::string_view firstWord(std::string_view text) {
    return text.substr(0, text.find(' '));
}

std::string_view fitCaptureBuffer(std::string_view gbk) {
    const std::size_t most = CaptureBufferSize - 1;
    std::size_t end = 0;
    while (end < gbk.size() && end + gbkCharacterLength(gbk, end) <= most)
        end += gbkCharacterLength(gbk, end);
    return gbk.substr(0, end);
}

WordExtraction::WordExtraction(Lookup& lookup, LookupWindow& mainWindow,
                               const CaptureMainWindow& captureSwitch)
    : m_lookup(lookup), m_mainWindow(mainWindow), m_captureSwitch(captureSwitch) {}

void WordExtraction::GetWordFromBuffer() {
    char* buffer = captureBuffer();
    std::memset(buffer, 0, CaptureBufferSize);
    const BL_GetText32Entry getText = getText32Entry();
    if (!getText || getText(buffer, CaptureBufferSize, captureExtra()) == 0)
        return;
    // A library that leaves no NUL still ends the text at the buffer's end.
    showCapturedText(std::string_view(buffer, strnlen(buffer, CaptureBufferSize)));
}

void WordExtraction::lookUpCapturedText(std::string_view text) {
    showCapturedText(fitCaptureBuffer(text));
}

void WordExtraction::showCapturedText(std::string_view text) {
    const std::string word(firstWord(text));
    // Nothing before the first blank is nothing to look up: neither a search for an empty
    // input nor an empty header would tell the user anything.
    if (word.empty())
        return;

    // The same word again costs nothing while the list still holds its meanings; after a
    // search of the user's own it is looked up again, or the window would show that search's
    // meanings under this word.
    if (word != m_lastCapturedWord || m_lookup.viewGeneration() != m_viewOfLastWord) {
        m_lastCapturedWord = word;
        m_mainWindow.setInputText(word);
        m_lookup.queryBtnClick(Sender::DelayTimer);
        m_viewOfLastWord = m_lookup.viewGeneration();
    }
    if (!m_floating)
        return;
    if (m_captureSwitch.captureChecked())
        fillFloatingList(word);
    m_floating->AdjustListBox();
    m_floating->Show();
    m_floating->BringToFront();
}

void WordExtraction::fillFloatingList(const std::string& word) {
    // Whatever goes wrong while filling, the lines added so far are shown.
    try {
        if (!m_floating->lines().empty())
            m_floating->clearList();
        m_floating->AddStrToListBox(utf8ToGbk(capture_texts::HeaderOpen) + word +
                                    utf8ToGbk(capture_texts::HeaderClose));
        if (m_lookup.ADOQuery_Explains().recordCount() <= 0)
            m_floating->AddStrToListBox(utf8ToGbk(capture_texts::NothingFound));
        const auto& rows = m_lookup.Explains_ListView().rows;
        for (std::size_t i = 0; i < ShownRows && i < rows.size(); ++i) {
            const std::string& text = rows[i].text;
            if (text.empty())
                continue;
            // Numbering follows the row's position: a meaning is an English row and a
            // Chinese row.
            if (i % 2 == 0) {
                if (i >= 2)
                    m_floating->AddStrToListBox(utf8ToGbk(capture_texts::Separator));
                m_floating->AddStrToListBox(utf8ToGbk(capture_texts::MeaningNumbers[i / 2]) + text);
            } else {
                m_floating->AddStrToListBox(utf8ToGbk(capture_texts::Indent) + text);
            }
        }
    } catch (...) {
    }
}

} // namespace quillon
