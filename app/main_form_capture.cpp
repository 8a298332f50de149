// The main window's word capture: setting up and tearing down the capture bridge, the capture
// switch, Delay_Timer's tick, the hide handler and the captured word's look-up.

#include "app/main_form_capture.h"

#include "app/main_form.h"
#include "capture/capture_bridge.h"
#include "capture/qt/floating_form.h"
#include "platform/desktop_session.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "skin/image_button.h"

#include <QAction>
#include <QCheckBox>
#include <QTimer>

namespace quillon {

// --- What capture needs of the main window ---

bool MainFormCaptureSide::isVisible() const {
    return m_form.isVisible();
}

ScreenRect MainFormCaptureSide::bounds() const {
    const QRect frame = m_form.frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

bool MainFormCaptureSide::captureChecked() const {
    return m_form.controls().mouseTra_Check->isChecked();
}

void MainFormCaptureSide::setCaptureChecked(bool checked) {
    // setChecked raises no click, so the handlers do not run again.
    m_form.controls().mouseTra_Check->setChecked(checked);
}

void MainFormCaptureSide::setCaptureEnabled(bool enabled) {
    m_form.controls().mouseTra_Check->setEnabled(enabled);
}

void MainFormCaptureSide::setCaptureMenuChecked(bool checked) {
    m_form.controls().mouseTraMnu->setChecked(checked);
}

void MainFormCaptureSide::setCaptureMenuEnabled(bool enabled) {
    m_form.controls().mouseTraMnu->setEnabled(enabled);
}

void MainFormCaptureSide::setTrayPicture(int index) {
    m_form.setTrayPicture(index);
}

void MainFormCaptureSide::makeTopmost() {
    m_form.raise();
}

void MainFormCaptureSide::focusQueryButton() {
    m_form.controls().queryBtn->setFocus();
}

void MainFormCaptureSide::showWarning(const std::string& gbkText, const std::string& gbkCaption) {
    // Shown while the main window is being created and not yet on the screen: the box stands
    // on its own, in the middle of the screen.
    showWarningBox(fromGbk(gbkText), fromGbk(gbkCaption));
}

MainFormCapture::MainFormCapture(TMainForm& form)
    : window(form), timer(*form.controls().Delay_Timer),
      control(window, timer, screen, [](ScreenPoint pointer) { RequestCapture(pointer); }),
      words(form.lookup(), form, window),
      selection([&form](const std::string& gbk) { form.GetWordFromSelection(gbk); }) {
    // Under Wayland the pointer is followed over X11 windows only; elsewhere a selected word is
    // the captured one.
    control.setSwitchListener([this](bool on) {
        accessibility.setWanted(on);
        selection.setActive(on && waylandSession());
    });
}

// --- The main window's handlers ---

bool TMainForm::initCaptureBridge() {
    if (!m_capturePlatform)
        return false;
    InstallCapturePlatform(m_capturePlatform);
    // The main window is the program's only top-level window at this point; it stands in for
    // the application window the bridge registers its capture window under.
    const auto self = static_cast<WindowHandle>(winId());
    return InitCaptureBridge(self, self) != 0;
}

void TMainForm::captureUnavailable() {
    m_capture->control.captureUnavailable();
}

void TMainForm::shutDownCaptureBridge() {
    FreeCaptureBridge();
    InstallCapturePlatform(nullptr);
}

CaptureControl& TMainForm::captureControl() {
    return m_capture->control;
}

const CaptureScreen& TMainForm::captureScreen() const {
    return m_capture->screen;
}

void TMainForm::attachFloatingWindow(TFForm& floating) {
    setFloatingWindow(&floating);
    m_capture->control.setFloatingWindow(&floating.logic());
    m_capture->words.setFloatingWindow(&floating.logic());
}

void TMainForm::mouseTra_CheckClick(QObject*) {
    m_capture->control.mouseTra_CheckClick();
}

void TMainForm::mouseTraMnuClick() {
    m_capture->control.mouseTraMnuClick();
}

void TMainForm::Delay_TimerTimer() {
    m_capture->control.Delay_TimerTimer();
}

void TMainForm::GetWordFromSelection(const std::string& gbk) {
    reportErrors([&] { m_capture->words.lookUpCapturedText(gbk); });
}

void TMainForm::GetWordFromBuffer() {
    // The captured word is looked up as a typed one, and its errors are shown the same way.
    reportErrors([this] { m_capture->words.GetWordFromBuffer(); });
}

} // namespace quillon
