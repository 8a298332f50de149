#pragma once
// The main window's side of word capture: the capture switch (mouseTra_Check and the tray menu
// entry mouseTraMnu) as the capture control sees it, Delay_Timer, the capture control, word
// extraction for the captured text, and the desktop's accessibility switch that goes with
// capture.

#include "capture/capture_control.h"
#include "capture/capture_main_window.h"
#include "capture/qt/qt_capture_screen.h"
#include "capture/qt/qt_periodic_timer.h"
#include "capture/qt/selection_watch.h"
#include "capture/word_extraction.h"
#include "platform/qt/desktop_accessibility.h"

namespace quillon {

class TMainForm;

// What capture needs of the main window, on its controls.
class MainFormCaptureSide : public CaptureMainWindow {
public:
    explicit MainFormCaptureSide(TMainForm& form) : m_form(form) {}

    bool isVisible() const override;
    ScreenRect bounds() const override;
    bool captureChecked() const override;
    void setCaptureChecked(bool checked) override;
    void setCaptureEnabled(bool enabled) override;
    void setCaptureMenuChecked(bool checked) override;
    void setCaptureMenuEnabled(bool enabled) override;
    void setTrayPicture(int index) override;
    void makeTopmost() override;
    void focusQueryButton() override;
    void showWarning(const std::string& gbkText, const std::string& gbkCaption) override;

private:
    TMainForm& m_form;
};

struct MainFormCapture {
    explicit MainFormCapture(TMainForm& form);

    MainFormCaptureSide window;
    QtPeriodicTimer timer; // over Delay_Timer
    QtCaptureScreen screen;
    CaptureControl control;
    WordExtraction words;
    // On while capture is on, so that applications show their text to the capture library.
    DesktopAccessibility accessibility;
    // On while capture is on in a Wayland session.
    SelectionWatch selection;
};

} // namespace quillon
