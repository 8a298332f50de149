#include "tray/notify_icon.h"

#include "platform/x11/connection.h"
#include "tray/status_notifier_item.h"
#include "tray/xembed_tray_icon.h"

#include <QCursor>

namespace quillon::tray {

NotifyIcon::NotifyIcon() = default;

NotifyIcon::~NotifyIcon() = default;

bool NotifyIcon::apply(NotifyIconAction action, const NotifyIconData& data) {
    switch (action) {
    case NotifyIconAction::Add:
        if (m_added)
            return false;
        m_added = true;
        m_data = data;
        m_item = std::make_unique<StatusNotifierItem>();
        connect(m_item.get(), &StatusNotifierItem::registeredChanged, this,
                &NotifyIcon::chooseKind);
        connect(
            m_item.get(), &StatusNotifierItem::mouseMessage, this,
            [this](unsigned message, const QPoint& where) { deliver(message, where); },
            Qt::QueuedConnection);
        chooseKind();
        break;
    case NotifyIconAction::Modify:
        if (!m_added)
            return false;
        m_data = data;
        break;
    case NotifyIconAction::Delete:
        if (!m_added)
            return false;
        m_added = false;
        m_window.reset();
        m_item.reset();
        return true;
    }
    showRecord();
    return true;
}

// The panel's item while a watcher has it, else the XEmbed window.
void NotifyIcon::chooseKind() {
    if (m_item && m_item->registered()) {
        m_window.reset();
    } else if (!m_window && x11::available()) {
        m_window = std::make_unique<XEmbedTrayIcon>();
        connect(
            m_window.get(), &XEmbedTrayIcon::mouseMessage, this,
            [this](unsigned message) { deliver(message, std::nullopt); }, Qt::QueuedConnection);
    }
    showRecord();
}

void NotifyIcon::showRecord() {
    const QString tip = (m_data.flags & NIF_TIP) ? m_data.tip : QString();
    const QImage picture = (m_data.flags & NIF_ICON) ? m_data.icon : QImage();
    if (m_item) {
        m_item->setToolTip(tip);
        m_item->setPicture(picture);
    }
    if (m_window) {
        m_window->setToolTip(tip);
        m_window->setPicture(picture);
    }
}

QPoint NotifyIcon::menuPoint() const {
    return m_deliveredAt.value_or(QCursor::pos());
}

// The desktop reports a mouse event over the icon to its owner as the callback message, like
// any other message to that window.
void NotifyIcon::deliver(unsigned mouseMessage, std::optional<QPoint> where) {
    if (!m_added || !(m_data.flags & NIF_MESSAGE) || !m_data.owner)
        return;
    m_deliveredAt = where;
    m_data.owner(m_data.callbackMessage, static_cast<std::intptr_t>(m_data.id),
                 static_cast<std::intptr_t>(mouseMessage));
    m_deliveredAt.reset();
}

} // namespace quillon::tray
