#pragma once
// The program's icon in the desktop's notification area. On X11 it is a small window that the
// desktop's tray embeds (the XEmbed system tray protocol), waiting for a tray when there is
// none yet; elsewhere (the offscreen platform of the window tests) it only keeps its record.

#include "tray/notify_icon_data.h"

#include <QObject>

#include <memory>

namespace quillon::tray {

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

private:
    void deliver(unsigned mouseMessage);

    NotifyIconData m_data;
    bool m_added = false;
    std::unique_ptr<XEmbedTrayIcon> m_window;
};

} // namespace quillon::tray
