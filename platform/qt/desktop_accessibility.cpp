#include "platform/qt/desktop_accessibility.h"

#include "platform/qt/session_bus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace quillon {

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");
const QString kEnabled = QStringLiteral("IsEnabled");
// At the end of the run, how long the bus may take to put the switch back.
constexpr int kLastCallMs = 300;

} // namespace

DesktopAccessibility::~DesktopAccessibility() {
    if (m_switchedOn)
        switchTo(false, true);
}

void DesktopAccessibility::setWanted(bool wanted) {
    if (wanted == m_wanted)
        return;
    m_wanted = wanted;
    if (!wanted) {
        if (m_switchedOn) {
            switchTo(false, false);
            m_switchedOn = false;
        }
        return;
    }
    if (m_switchedOn || !sessionBusThere())
        return;
    QDBusMessage get =
        QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
    get << kStatus << kEnabled;
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(get), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* call) {
                const QDBusPendingReply<QDBusVariant> reply = *call;
                call->deleteLater();
                // No launcher on the bus (a desktop without accessibility): nothing to switch.
                if (!reply.isError())
                    enabledRead(reply.value().variant().toBool());
            });
}

void DesktopAccessibility::enabledRead(bool enabled) {
    // Capture may have gone off while the bus was answering; a switch already on is left alone.
    if (!m_wanted || enabled || m_switchedOn)
        return;
    switchTo(true, false);
    m_switchedOn = true;
}

void DesktopAccessibility::switchTo(bool on, bool wait) {
    QDBusMessage set =
        QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Set"));
    set << kStatus << kEnabled << QVariant::fromValue(QDBusVariant(on));
    if (wait)
        QDBusConnection::sessionBus().call(set, QDBus::Block, kLastCallMs);
    else
        QDBusConnection::sessionBus().asyncCall(set);
}

} // namespace quillon
