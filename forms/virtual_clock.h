#pragma once

#include <cstdint>
#include <vector>

#include "timer.h"

namespace brinemark {

// A clock that moves only when told to. Ticks fire in deadline order; timers due at the same
// moment fire in the order they were armed.
class VirtualClock final : public Clock {
public:
    void arm(Timer& timer, int intervalMs) override;
    void disarm(Timer& timer) override;

    // Runs every tick that falls due within the next ms milliseconds.
    void advance(std::int64_t ms);
    std::int64_t now() const { return now_; }
    bool armed(const Timer& timer) const;
    // Milliseconds until the earliest pending tick, or -1 when no timer runs.
    std::int64_t nextDeadline() const;

private:
    struct Entry {
        Timer* timer;
        std::int64_t deadline;
        std::uint64_t order;
    };
    std::vector<Entry> entries_;
    std::int64_t now_ = 0;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace brinemark
