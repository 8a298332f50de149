// The main window in the notification area: adding, changing and removing its icon, the
// icon's callback, and the help and About entries of the program menu.

#include "app/main_form_tray.h"

#include "app/main_form.h"
#include "app/main_form_texts.h"
#include "capture/capture_control.h"
#include "platform/messages.h"
#include "tray/about_form.h"
#include "tray/tray_pictures.h"
#include "tray/tray_texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QMenu>

namespace quillon {

MainFormTray::MainFormTray()
    : ImageList_TrayIcons(tray::trayIconPictures()), ImageList_MnuPics(tray::menuPictures()) {}

void TMainForm::addTrayIcon() {
    tray::NotifyIconData& data = m_tray->TrayIconData;
    data.size = 88;
    data.owner = [this](unsigned message, std::intptr_t wParam, std::intptr_t lParam) {
        dispatchMessage(message, wParam, lParam);
    };
    data.id = 0;
    data.flags = tray::NIF_MESSAGE | tray::NIF_ICON | tray::NIF_TIP;
    data.callbackMessage = msg::WM_NOTIFYICON;
    data.icon = m_tray->ImageList_TrayIcons.value(1); // shown, capture off
    data.tip = QString::fromUtf8(texts::TrayTip);
    m_tray->icon.apply(tray::NotifyIconAction::Add, data);
}

void TMainForm::removeTrayIcon() {
    m_tray->icon.apply(tray::NotifyIconAction::Delete, m_tray->TrayIconData);
}

void TMainForm::updateTrayPicture() {
    setTrayPicture(trayPicture(isVisible(), m_ui.mouseTra_Check->isChecked()));
}

void TMainForm::setTrayPicture(int index) {
    if (index < 0 || index >= m_tray->ImageList_TrayIcons.size())
        return;
    m_tray->TrayIconData.icon = m_tray->ImageList_TrayIcons[index];
    m_tray->icon.apply(tray::NotifyIconAction::Modify, m_tray->TrayIconData);
}

// lParam is the mouse message that happened over the icon. Only presses count: the second
// press of a double click arrives as a double click and changes nothing.
void TMainForm::WMNotifyIcon(std::intptr_t, std::intptr_t lParam) {
    switch (lParam) {
    case msg::WM_LBUTTONDOWN:
        showHideWinMnuClick();
        break;
    case msg::WM_RBUTTONDOWN:
        m_ui.iconPopupMnu->popup(m_tray->icon.menuPoint());
        break;
    default:
        break;
    }
}

// Before either menu opens: the first entry of the program menu offers what the toggle would do.
void TMainForm::iconPopupMnuPopup() {
    const bool shown = isVisible();
    m_ui.showHideWinMnu->setText(
        QString::fromUtf8(shown ? texts::HideWindowEntry : texts::ShowWindowEntry));
    m_ui.showHideWinMnu->setIcon(
        m_tray->ImageList_MnuPics.value(shown ? tray::HideWindowPicture : tray::ShowWindowPicture));
}

void TMainForm::setMenuPictures() {
    const QList<QPixmap>& pictures = m_tray->ImageList_MnuPics;
    m_ui.showHideWinMnu->setIcon(pictures.value(tray::HideWindowPicture));
    m_ui.A1->setIcon(pictures.value(tray::HelpPicture));
    m_ui.aboutMnu->setIcon(pictures.value(tray::AboutPicture));
    m_ui.exitMnu->setIcon(pictures.value(tray::ExitPicture));
    m_ui.N1->setIcon(pictures.value(tray::CopyPicture));
    m_ui.N2->setIcon(pictures.value(tray::CollapsePicture));
}

void TMainForm::A1Click() {
    tray::openHelpFile(QCoreApplication::applicationFilePath(), m_tray->openDocument,
                       m_tray->hasChmViewer);
}

void TMainForm::aboutMnuClick() {
    // One more window at each use; each frees itself when closed, and any left open go with
    // the main window.
    auto* frmabout = new Tfrmabout(this);
    frmabout->show();
}

const MainFormTray& TMainForm::notificationArea() const {
    return *m_tray;
}

void TMainForm::setDocumentOpener(tray::DocumentOpener open) {
    m_tray->openDocument = std::move(open);
}

void TMainForm::setChmViewerProbe(tray::ViewerProbe probe) {
    m_tray->hasChmViewer = std::move(probe);
}

} // namespace quillon
