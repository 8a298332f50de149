#include "tray/status_notifier_item.h"

#include "platform/qt/session_bus.h"
#include "tray/status_notifier_adaptor.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QGuiApplication>
#include <QStyleHints>

#include <unistd.h>

namespace quillon::tray {
namespace {

const QString WatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString ItemPath = QStringLiteral("/StatusNotifierItem");

} // namespace

StatusNotifierItem::StatusNotifierItem()
    : m_mouse(static_cast<std::uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval()),
              QGuiApplication::styleHints()->mouseDoubleClickDistance()) {
    m_clock.start();
    if (!sessionBusThere())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    registerSniTypes();
    m_adaptor = new StatusNotifierItemAdaptor(this);
    m_service = QStringLiteral("org.kde.StatusNotifierItem-%1-1").arg(::getpid());
    m_onBus = bus.registerObject(ItemPath, this, QDBusConnection::ExportAdaptors) &&
              bus.registerService(m_service);
    if (!m_onBus)
        return;
    m_watcher = new QDBusServiceWatcher(WatcherService, bus,
                                        QDBusServiceWatcher::WatchForRegistration |
                                            QDBusServiceWatcher::WatchForUnregistration,
                                        this);
    connect(m_watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &StatusNotifierItem::registerWithWatcher);
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { setRegistered(false); });
    if (bus.interface()->isServiceRegistered(WatcherService))
        registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    if (!m_onBus)
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(m_service);
    bus.unregisterObject(ItemPath);
}

// Counted as shown from the moment the watcher is asked, so that the other icon does not come
// and go meanwhile; a refusal takes it back.
void StatusNotifierItem::registerWithWatcher() {
    setRegistered(true);
    QDBusMessage call = QDBusMessage::createMethodCall(
        WatcherService, QStringLiteral("/StatusNotifierWatcher"), WatcherService,
        QStringLiteral("RegisterStatusNotifierItem"));
    call << m_service;
    auto* pending =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        if (w->isError())
            setRegistered(false);
        w->deleteLater();
    });
}

void StatusNotifierItem::setRegistered(bool registered) {
    if (registered == m_registered)
        return;
    m_registered = registered;
    emit registeredChanged(registered);
}

void StatusNotifierItem::setPicture(const QImage& picture) {
    if (picture == m_picture)
        return;
    m_picture = picture;
    if (m_adaptor)
        emit m_adaptor->NewIcon();
}

void StatusNotifierItem::setToolTip(const QString& tip) {
    if (tip == m_tip)
        return;
    m_tip = tip;
    if (m_adaptor) {
        emit m_adaptor->NewTitle();
        emit m_adaptor->NewToolTip();
    }
}

void StatusNotifierItem::activate(int x, int y) {
    click(MouseButton::Left, x, y);
}

void StatusNotifierItem::contextMenu(int x, int y) {
    click(MouseButton::Right, x, y);
}

// A panel that gives no point (0, 0) gets the menu at the pointer.
void StatusNotifierItem::click(MouseButton button, int x, int y) {
    const QPoint where = (x || y) ? QPoint(x, y) : QCursor::pos();
    const auto time = static_cast<std::uint32_t>(m_clock.elapsed());
    if (const unsigned press = m_mouse.press(button, time, where.x(), where.y()))
        emit mouseMessage(press, where);
    if (const unsigned release = m_mouse.release(button))
        emit mouseMessage(release, where);
}

} // namespace quillon::tray
