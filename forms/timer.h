#pragma once

#include <functional>

namespace brinemark {

class Timer;

// Where timers get their time from: a virtual clock in tests, QTimer in the program.
class Clock {
public:
    virtual ~Clock() = default;
    // Starts a fresh countdown of intervalMs for the timer, replacing any running one.
    virtual void arm(Timer& timer, int intervalMs) = 0;
    virtual void disarm(Timer& timer) = 0;
};

// An interval timer: enabling starts a fresh countdown, changing the interval of an enabled
// timer restarts it, and it keeps ticking every interval until it is disabled.
class Timer {
public:
    Timer(Clock& clock, int intervalMs, std::function<void()> onTick);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void start() { setEnabled(true); }
    void stop() { setEnabled(false); }
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    void setInterval(int intervalMs);
    int interval() const { return interval_; }

    // Called by the clock when the countdown has run out.
    void tick();

private:
    Clock& clock_;
    int interval_;
    bool enabled_ = false;
    std::function<void()> onTick_;
};

}  // namespace brinemark
