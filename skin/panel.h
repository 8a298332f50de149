#pragma once
// A plain coloured panel. It keeps the mouse presses made on it, so that they do not reach
// the window beneath and start a drag.

#include "skin/colors.h"

#include <QMouseEvent>
#include <QWidget>

namespace quillon::skin {

class Panel : public QWidget {
public:
    Panel(unsigned bgrColor, QWidget* parent) : QWidget(parent) {
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, colorOf(bgrColor));
        setPalette(palette);
        setAutoFillBackground(true);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

} // namespace quillon::skin
