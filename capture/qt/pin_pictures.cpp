#include "capture/qt/pin_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace quillon {
namespace {

const QColor Outline(24, 44, 92);
const QColor HeadLight(120, 170, 240);
const QColor HeadDark(30, 70, 160);
const QColor Needle(110, 110, 110);

QPixmap blank() {
    QPixmap picture(PinPictureSize, PinPictureSize);
    picture.fill(Qt::transparent);
    return picture;
}

// Lying on its side, the point to the left: free to be pressed in.
QPixmap sideView() {
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Needle, 1.2));
    p.drawLine(QPointF(1, 8.5), QPointF(7, 8.5));

    QLinearGradient shade(0, 3, 0, 14);
    shade.setColorAt(0, HeadLight);
    shade.setColorAt(1, HeadDark);
    p.setPen(QPen(Outline, 1));
    p.setBrush(shade);
    p.drawRect(QRectF(6.5, 4.5, 2, 8));                // the collar
    p.drawRect(QRectF(8.5, 6.5, 3, 4));                // the waist
    p.drawRoundedRect(QRectF(11.5, 2.5, 3, 12), 1, 1); // the head
    return picture;
}

// Seen from above, pressed in: only the round head shows.
QPixmap headOn() {
    QPixmap picture = blank();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(6, 6), 8);
    shade.setColorAt(0, HeadLight);
    shade.setColorAt(1, HeadDark);
    p.setPen(QPen(Outline, 1));
    p.setBrush(shade);
    p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(HeadDark.darker(130), 1));
    p.drawEllipse(QPointF(8, 8), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(QPointF(6, 5.5), 1.4, 1.4);
    return picture;
}

} // namespace

QList<QPixmap> pinPictures() {
    return {sideView(), headOn()};
}

} // namespace quillon
