#pragma once
// The D-Bus types of the StatusNotifierItem protocol: a picture as (width, height, ARGB32 bytes
// in network order), and a tip as (icon name, pictures, title, text).

#include <QByteArray>
#include <QDBusArgument>
#include <QImage>
#include <QList>
#include <QMetaType>
#include <QString>

namespace quillon::tray {

struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};

struct SniToolTip {
    QString iconName;
    QList<SniPixmap> pixmaps;
    QString title;
    QString text;
};

// The picture as the protocol carries it; none for a null image.
QList<SniPixmap> sniPixmapsOf(const QImage& picture);

// Makes the types known to Qt's D-Bus layer; once is enough, more is harmless.
void registerSniTypes();

QDBusArgument& operator<<(QDBusArgument& out, const SniPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& in, SniPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& out, const SniToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& in, SniToolTip& tip);

} // namespace quillon::tray

Q_DECLARE_METATYPE(quillon::tray::SniPixmap)
Q_DECLARE_METATYPE(quillon::tray::SniToolTip)
