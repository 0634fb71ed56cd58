#include "virtual_clock.h"

#include <algorithm>

namespace brinemark {

void VirtualClock::arm(Timer& timer, int intervalMs)
{
    disarm(timer);
    entries_.push_back(Entry{&timer, now_ + intervalMs, nextOrder_++});
}

void VirtualClock::disarm(Timer& timer)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

bool VirtualClock::armed(const Timer& timer) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
}

std::int64_t VirtualClock::nextDeadline() const
{
    if (entries_.empty())
        return -1;
    auto earliest = std::min_element(entries_.begin(), entries_.end(),
                                     [](const Entry& a, const Entry& b) { return a.deadline < b.deadline; });
    return earliest->deadline - now_;
}

void VirtualClock::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + ms;
    for (;;) {
        auto due = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
        });
        if (due == entries_.end() || due->deadline > target)
            break;
        now_ = due->deadline;
        Timer* timer = due->timer;
        // Periodic: the next countdown starts now; a handler that re-arms or disarms overrides it.
        due->deadline = now_ + timer->interval();
        due->order = nextOrder_++;
        timer->tick();
    }
    now_ = target;
}

}  // namespace brinemark
