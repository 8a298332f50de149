#pragma once
// GetWordFromBuffer, the main window's handler of WM_WORDCAPTURED: the captured text's first
// word is looked up like a typed one (unless it was the last word captured and the explanation
// list still holds its result) and the floating window shows what the list now holds.

#include "capture/capture_main_window.h"
#include "dictionary/lookup.h"
#include "dictionary/lookup_window.h"

#include <string>
#include <string_view>

namespace quillon {

class FloatingWindowLogic;

// The text up to its first blank. Only the blank ends a word: tabs, punctuation and Chinese
// characters stay in it, and a GBK trail byte is never a blank.
std::string_view firstWord(std::string_view text);

// Text captured another way, as the capture buffer holds it: at most 1024 bytes, never half a
// double-byte character.
std::string_view fitCaptureBuffer(std::string_view gbk);

class WordExtraction {
public:
    WordExtraction(Lookup& lookup, LookupWindow& mainWindow,
                   const CaptureMainWindow& captureSwitch);
    // The floating window is created after the main window.
    void setFloatingWindow(FloatingWindowLogic* floating) { m_floating = floating; }

    // Errors of the look-up reach the caller, as for a typed look-up.
    void GetWordFromBuffer();
    // The same for text captured another way (a selection), in GBK, cut to what the capture
    // buffer holds.
    void lookUpCapturedText(std::string_view text);

    const std::string& LastCapturedWord() const { return m_lastCapturedWord; }

private:
    void showCapturedText(std::string_view text);
    void fillFloatingList(const std::string& word);

    Lookup& m_lookup;
    LookupWindow& m_mainWindow;
    const CaptureMainWindow& m_captureSwitch;
    FloatingWindowLogic* m_floating = nullptr;
    std::string m_lastCapturedWord;
    unsigned m_viewOfLastWord = 0; // the look-up's view generation right after its search
};

} // namespace quillon
