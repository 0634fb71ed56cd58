#pragma once

#include <cstdint>
#include <vector>

namespace brinemark {

class Timer;

// The timers armed on a clock, with their deadlines in the clock's own unit. Ticks fall due in
// deadline order, ties in the order the timers were armed; after a tick its timer is due again an
// interval after that tick's deadline, unless its handler arms or disarms it.
class TimerQueue {
public:
    explicit TimerQueue(std::int64_t unitsPerMs) : unitsPerMs_(unitsPerMs) {}

    // A fresh countdown of intervalMs from now, replacing any the timer has.
    void arm(Timer& timer, std::int64_t now, int intervalMs);
    void disarm(Timer& timer);
    bool armed(const Timer& timer) const;
    bool empty() const { return entries_.empty(); }
    // The earliest deadline; only when not empty.
    std::int64_t earliest() const;
    // The timer of the first tick due by target, its deadline in deadline, or none; the timer is
    // counted down again from that deadline.
    Timer* takeDue(std::int64_t target, std::int64_t& deadline);

private:
    struct Entry {
        Timer* timer;
        std::int64_t deadline;
        std::uint64_t order;
    };
    std::int64_t unitsPerMs_;
    std::vector<Entry> entries_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace brinemark
