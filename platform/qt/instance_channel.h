#pragma once
// The running instance's end of the instance lock: answers the messages of second starts from
// the event loop, one at a time, through a handler (the main window's message table).

#include "platform/instance_lock.h"

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace quillon {

class InstanceChannel : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<std::int64_t(const InstanceMessage&)>;

    // Until this exists, second starts wait in the socket's queue.
    InstanceChannel(InstanceLock& lock, Handler handler, QObject* parent = nullptr);
    ~InstanceChannel() override;

private:
    class Caller;
    void acceptCallers();
    void answer(Caller* caller);

    InstanceLock& m_lock;
    Handler m_handler;
    QSocketNotifier* m_notifier;
};

} // namespace quillon
