/*
 * Holds at most one entry for a timer, unsorted, and searches them all for the next tick.
 */
#include "timer_queue.h"

#include <algorithm>

#include "timer.h"

namespace brinemark {

void TimerQueue::arm(Timer& timer, std::int64_t now, int intervalMs)
{
    disarm(timer);
    entries_.push_back(Entry{&timer, now + intervalMs * unitsPerMs_, nextOrder_++});
}

void TimerQueue::disarm(Timer& timer)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
}

bool TimerQueue::armed(const Timer& timer) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.timer == &timer; });
}

std::int64_t TimerQueue::earliest() const
{
    return std::min_element(entries_.begin(), entries_.end(),
                            [](const Entry& a, const Entry& b) { return a.deadline < b.deadline; })
        ->deadline;
}

Timer* TimerQueue::takeDue(std::int64_t target, std::int64_t& deadline)
{
    const auto due = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
    });
    if (due == entries_.end() || due->deadline > target)
        return nullptr;
    deadline = due->deadline;
    // Counted from the old deadline, not from target, so ticks do not drift: at one unit per ms,
    // an interval of 100 and a deadline of 100, a target of 250 yields ticks at 100 and 200 and
    // leaves 300. This happens before the caller runs the tick, so a handler's own arm or disarm
    // has the last word.
    due->deadline += due->timer->interval() * unitsPerMs_;
    due->order = nextOrder_++;
    return due->timer;
}

}  // namespace brinemark
