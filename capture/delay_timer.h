#pragma once
// Delay_Timer, the main window's capture timer: every tick asks for the text under the pointer.

namespace quillon {

inline constexpr int DelayTimerInterval = 500; // milliseconds

// A periodic timer of the platform whose ticks call Delay_TimerTimer. start() begins a fresh
// period even when it runs (as QTimer::start does); stop() ends it.
class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// Setting Delay_Timer to the state it already has changes nothing, so a steady stream of
// pointer moves never postpones the next tick; only switching it from off to on starts a new
// 500 ms period. Off at start.
class DelayTimer {
public:
    explicit DelayTimer(PeriodicTimer& timer) : m_timer(timer) {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) {
        if (on == m_enabled)
            return;
        m_enabled = on;
        if (on)
            m_timer.start();
        else
            m_timer.stop();
    }

private:
    PeriodicTimer& m_timer;
    bool m_enabled = false;
};

} // namespace quillon
