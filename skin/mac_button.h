#pragma once
// A push button in the skin's MacOS style: rounded and glossy, transparent around its corners,
// with a 16 x 16 picture left of its caption (a grey picture while disabled).

#include <QAbstractButton>
#include <QPixmap>

namespace quillon::skin {

class MacButton : public QAbstractButton {
public:
    explicit MacButton(QWidget* parent);

    // The picture and its variant for the disabled state.
    void setPictures(const QPixmap& normal, const QPixmap& disabled);
    const QPixmap& picture() const { return m_picture; }
    const QPixmap& disabledPicture() const { return m_disabledPicture; }

    QSize sizeHint() const override;

    static constexpr int PictureGap = 4; // pixels between the picture and the caption

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap m_picture;
    QPixmap m_disabledPicture;
    bool m_hovered = false;
};

} // namespace quillon::skin
