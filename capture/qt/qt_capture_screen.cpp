#include "capture/qt/qt_capture_screen.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace quillon {

ScreenSize QtCaptureScreen::size() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    const QSize size = screen->geometry().size();
    return {size.width(), size.height()};
}

ScreenRect QtCaptureScreen::taskbarRect() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    // Qt follows the window manager's _NET_WORKAREA, which leaves out the struts.
    const QRect whole = screen->geometry();
    const QRect free = screen->availableGeometry();
    const int freeBottom = free.y() + free.height();
    const int band = whole.y() + whole.height() - freeBottom;
    if (band <= 0)
        return {};
    return {whole.x(), freeBottom, whole.width(), band};
}

std::optional<ScreenPoint> QtCaptureScreen::cursorPos() const {
    const QPoint pointer = QCursor::pos();
    return ScreenPoint{pointer.x(), pointer.y()};
}

} // namespace quillon
