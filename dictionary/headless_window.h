#pragma once
// A main window without a screen: it keeps what the look-up sets, for the command line and
// for tests.

#include "dictionary/lookup_window.h"

#include <string>
#include <vector>

namespace quillon {

class HeadlessWindow : public LookupWindow {
public:
    std::string input;
    bool fuzzy = false;
    bool visible = true;
    int height = CollapsedHeight;
    bool bottomStrip = false;
    std::string caption = "Quillon";
    bool referencePanel = false;
    enum class Focus { None, Input, Grid } focus = Focus::None;
    std::vector<std::string> messages;
    int explanationUpdates = 0;
    int historyUpdates = 0;
    int resultUpdates = 0;

    std::string inputText() const override { return input; }
    void setInputText(const std::string& gbk) override { input = gbk; }
    bool fuzzyChecked() const override { return fuzzy; }
    bool isVisible() const override { return visible; }
    void setHeight(int h) override { height = h; }
    void setBottomStripVisible(bool v) override { bottomStrip = v; }
    void setCaption(const std::string& gbk) override { caption = gbk; }
    void setReferencePanelVisible(bool v) override { referencePanel = v; }
    bool referencePanelVisible() const override { return referencePanel; }
    void focusInput() override { focus = Focus::Input; }
    void focusGrid() override { focus = Focus::Grid; }
    void showMessage(const std::string& gbk) override { messages.push_back(gbk); }
    void explanationsChanged() override { ++explanationUpdates; }
    void historyChanged() override { ++historyUpdates; }
    void resultChanged() override { ++resultUpdates; }
};

} // namespace quillon
