#pragma once

#include <cstdint>

#include "timer.h"
#include "timer_queue.h"

namespace brinemark {

// A clock that moves only when told to. Ticks fire in deadline order; timers due at the same
// moment fire in the order they were armed.
class VirtualClock final : public Clock {
public:
    void arm(Timer& timer, int intervalMs) override { queue_.arm(timer, now_, intervalMs); }
    void disarm(Timer& timer) override { queue_.disarm(timer); }

    // Runs every tick that falls due within the next ms milliseconds.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    bool armed(const Timer& timer) const { return queue_.armed(timer); }
    // Milliseconds until the earliest pending tick, or -1 when no timer runs.
    std::int64_t nextDeadline() const { return queue_.empty() ? -1 : queue_.earliest() - now_; }

private:
    TimerQueue queue_{1};
    std::int64_t now_ = 0;
};

}  // namespace brinemark
