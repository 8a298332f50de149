#include "tray/status_notifier_adaptor.h"

#include "tray/status_notifier_item.h"

namespace quillon::tray {

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), m_item(item) {}

QString StatusNotifierItemAdaptor::category() const {
    return QStringLiteral("ApplicationStatus");
}

QString StatusNotifierItemAdaptor::id() const {
    return QStringLiteral("quillon");
}

QString StatusNotifierItemAdaptor::title() const {
    return m_item->toolTip();
}

QString StatusNotifierItemAdaptor::status() const {
    return QStringLiteral("Active");
}

QList<SniPixmap> StatusNotifierItemAdaptor::iconPixmap() const {
    return sniPixmapsOf(m_item->picture());
}

SniToolTip StatusNotifierItemAdaptor::toolTip() const {
    return {QString(), {}, m_item->toolTip(), QString()};
}

void StatusNotifierItemAdaptor::Activate(int x, int y) {
    m_item->activate(x, y);
}

void StatusNotifierItemAdaptor::SecondaryActivate(int x, int y) {
    m_item->contextMenu(x, y);
}

void StatusNotifierItemAdaptor::ContextMenu(int x, int y) {
    m_item->contextMenu(x, y);
}

// The wheel over the icon does nothing, as over the XEmbed icon.
void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}

} // namespace quillon::tray
