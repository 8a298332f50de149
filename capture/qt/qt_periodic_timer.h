#pragma once
// A platform timer for the capture core, over a QTimer of a window.

#include "capture/delay_timer.h"

#include <QTimer>

namespace quillon {

class QtPeriodicTimer : public PeriodicTimer {
public:
    explicit QtPeriodicTimer(QTimer& timer) : m_timer(timer) {}
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }

private:
    QTimer& m_timer;
};

} // namespace quillon
