// The main window's message table and its message handlers.

#include "app/main_form.h"
#include "platform/messages.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

namespace quillon {

std::intptr_t TMainForm::dispatchMessage(unsigned message, std::intptr_t wParam,
                                         std::intptr_t lParam) {
    switch (message) {
    case msg::WM_NCHITTEST:
        return DragByClientArea(lParam);
    case msg::WM_COMMAND:
        PerformCommand();
        return 0;
    case msg::WM_NOTIFYICON:
        WMNotifyIcon(wParam, lParam);
        return 0;
    case msg::WM_CALLINSTANCE:
        CallInstance();
        return 0;
    case msg::WM_WORDCAPTURED:
        GetWordFromBuffer();
        return 0;
    case msg::CM_MOUSEENTER:
        CMMouseEnter();
        return 0;
    case msg::CM_MOUSELEAVE:
        CMMouseLeave();
        return 0;
    default:
        return 0;
    }
}

std::intptr_t TMainForm::DragByClientArea(std::intptr_t lParam) {
    const QPoint local = mapFromGlobal(QPoint(msg::pointParamX(lParam), msg::pointParamY(lParam)));
    const std::intptr_t hit = rect().contains(local) ? msg::HTCLIENT : msg::HTNOWHERE;
    // The bare surface acts as a title bar: pressing and moving there moves the window. A
    // control keeps its own clicks.
    if (hit == msg::HTCLIENT && onBareSurface(local))
        return msg::HTCAPTION;
    return hit;
}

void TMainForm::PerformCommand() {}

// The notification-area icon's callback, WMNotifyIcon: main_form_tray.cpp.

void TMainForm::CallInstance() {
    if (isVisible())
        QApplication::beep();
    else
        showHideWinMnuClick();
}

void TMainForm::CMMouseEnter() {}

void TMainForm::CMMouseLeave() {}

bool TMainForm::event(QEvent* event) {
    // The window's hint shows over its bare surface only; controls without a hint show none.
    if (event->type() == QEvent::ToolTip &&
        !onBareSurface(static_cast<QHelpEvent*>(event)->pos())) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

} // namespace quillon
