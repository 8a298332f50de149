#pragma once
// The program's icon in the desktop's notification area. Where the panel shows
// StatusNotifierItems (a watcher is on the session bus) it is one of those; otherwise, on X11,
// it is a small window that the desktop's tray embeds (the XEmbed system tray protocol), waiting
// for a tray when there is none yet. It moves from one to the other when a watcher comes or
// goes. Elsewhere (the offscreen platform of the window tests) it only keeps its record.

#include "tray/notify_icon_data.h"

#include <QObject>
#include <QPoint>

#include <memory>
#include <optional>

namespace quillon::tray {

class StatusNotifierItem;
class XEmbedTrayIcon;

class NotifyIcon : public QObject {
    Q_OBJECT
public:
    NotifyIcon();
    ~NotifyIcon() override;

    // Adds, changes or removes the icon; false when the action does not fit the icon's state
    // (adding twice, changing or removing an icon that is not there).
    bool apply(NotifyIconAction action, const NotifyIconData& data);

    bool added() const { return m_added; }
    // The record as last applied.
    const NotifyIconData& data() const { return m_data; }

    // Where a menu opened for the mouse message being delivered belongs: the point the panel
    // gave with it, else the pointer's position.
    QPoint menuPoint() const;

private:
    void chooseKind();
    void showRecord();
    void deliver(unsigned mouseMessage, std::optional<QPoint> where);

    NotifyIconData m_data;
    bool m_added = false;
    std::unique_ptr<StatusNotifierItem> m_item;
    std::unique_ptr<XEmbedTrayIcon> m_window;
    std::optional<QPoint> m_deliveredAt;
};

} // namespace quillon::tray
