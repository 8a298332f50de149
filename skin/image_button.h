#pragma once
// A button that draws nothing of its own: its picture is part of the window's bar picture
// beneath it. It shows the hand cursor and takes the keyboard focus in the tab order.

#include <QAbstractButton>

namespace quillon::skin {

class ImageButton : public QAbstractButton {
public:
    explicit ImageButton(QWidget* parent);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace quillon::skin
