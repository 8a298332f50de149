#pragma once
// The notification-area icon on desktops whose panel shows StatusNotifierItems over D-Bus
// (KDE Plasma, GNOME with the AppIndicator extension, XFCE's panel, waybar): the program offers
// an item on the session bus and registers it with the panel's org.kde.StatusNotifierWatcher
// whenever one is there. The panel draws the picture and the tip and calls back on clicks;
// they come out as the same mouse messages as the XEmbed icon's.
//
// The protocol reports a click, not a press: each Activate is a left press and release, and
// one that follows another quickly and close by is a double click, as the pointer's would be.
// ContextMenu and SecondaryActivate are a right click.

#include "tray/mouse_messages.h"

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class QDBusServiceWatcher;

namespace quillon::tray {

class StatusNotifierItemAdaptor;

class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    // Offers the item on the session bus and registers it with the watcher once one is there.
    // Without a session bus it never registers.
    StatusNotifierItem();
    ~StatusNotifierItem() override;

    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;

    void setPicture(const QImage& picture);
    void setToolTip(const QString& tip);

    // Whether a watcher has taken the item: the panel shows it.
    bool registered() const { return m_registered; }

    // The panel's calls, for the adaptor.
    void activate(int x, int y);
    void contextMenu(int x, int y);

    const QImage& picture() const { return m_picture; }
    const QString& toolTip() const { return m_tip; }

signals:
    void registeredChanged(bool registered);
    // A mouse message over the icon, and the screen point the panel gave for it.
    void mouseMessage(unsigned message, const QPoint& where);

private:
    void registerWithWatcher();
    void setRegistered(bool registered);
    void click(MouseButton button, int x, int y);

    QString m_service;
    bool m_onBus = false;
    bool m_registered = false;
    QImage m_picture;
    QString m_tip;
    StatusNotifierItemAdaptor* m_adaptor = nullptr; // owned by this object
    QDBusServiceWatcher* m_watcher = nullptr;       // owned by this object
    QElapsedTimer m_clock;
    MouseMessages m_mouse;
};

} // namespace quillon::tray
