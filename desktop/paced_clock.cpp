/*
 * Keeps a list of timer deadlines and ticks the due ones in time order, with wakes paced to the
 * display's frames. Arming, disarming, runDue() and wake() all end in reschedule(), which keeps a
 * single wake pending. Ticks run through runDue() leave a frame owed, and the next wake() pays it
 * by calling afterFrame_.
 */
#include "paced_clock.h"

#include <algorithm>
#include <limits>

namespace brinemark {

namespace {
constexpr std::int64_t UsPerMs = 1000;
}  // namespace

PacedClock::PacedClock(FrameSource& frames, std::function<void()> afterFrame)
    : frames_(frames), afterFrame_(std::move(afterFrame)), lastFrame_(std::numeric_limits<std::int64_t>::min() / 2)
{
}

PacedClock::~PacedClock()
{
    if (wakePending_)
        frames_.cancelWake();
}

void PacedClock::arm(Timer& timer, int intervalMs)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
    // Within a tick, time counts from its deadline: one due at 100 ms, run at 107 and armed again
    // for 50, is next due at 150.
    const std::int64_t start = running_ ? tickTime_ : frames_.nowUs();
    entries_.push_back(Entry{&timer, start + intervalMs * UsPerMs, nextOrder_++});
    reschedule();
}

void PacedClock::disarm(Timer& timer)
{
    std::erase_if(entries_, [&](const Entry& e) { return e.timer == &timer; });
    reschedule();
}

void PacedClock::runDue()
{
    runUntil(frames_.nowUs());
    reschedule();
}

void PacedClock::wake()
{
    wakePending_ = false;
    const std::int64_t now = frames_.nowUs();
    // A wake a little early still runs what it was set for.
    runUntil(std::max(now, wakeTime_));
    if (frameOwed_) {
        frameOwed_ = false;
        lastFrame_ = now;
        if (afterFrame_)
            afterFrame_();
    }
    reschedule();
}

void PacedClock::runUntil(std::int64_t target)
{
    if (running_)
        return;
    running_ = true;
    // A late run catches up tick by tick: a 10 ms timer due at 100, with a target of 125, ticks
    // for 100, 110 and 120.
    for (;;) {
        auto due = std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
            return a.deadline != b.deadline ? a.deadline < b.deadline : a.order < b.order;
        });
        if (due == entries_.end() || due->deadline > target)
            break;
        tickTime_ = due->deadline;
        Timer* timer = due->timer;
        // Periodic: the next countdown starts at this deadline; a handler that re-arms or disarms
        // overrides it.
        due->deadline = tickTime_ + timer->interval() * UsPerMs;
        due->order = nextOrder_++;
        frameOwed_ = true;
        // The handler may arm or disarm and so change entries_, after which due is no longer
        // valid; the next pass searches anew.
        timer->tick();
    }
    running_ = false;
}

void PacedClock::reschedule()
{
    if (running_)
        return;  // the run reschedules when it ends
    const std::int64_t nextFrame = lastFrame_ + frames_.frameUs();
    std::int64_t when;
    if (frameOwed_) {
        when = nextFrame;
    } else if (!entries_.empty()) {
        const auto earliest = std::min_element(entries_.begin(), entries_.end(),
                                               [](const Entry& a, const Entry& b) { return a.deadline < b.deadline; });
        // With the last frame at 1000 ms and frames of 16 ms, a deadline of 1005 waits until 1016.
        when = std::max(earliest->deadline, nextFrame);
    } else {
        if (wakePending_)
            frames_.cancelWake();
        wakePending_ = false;
        return;
    }
    if (wakePending_ && when == wakeTime_)
        return;
    wakePending_ = true;
    wakeTime_ = when;
    frames_.wakeAt(when);
}

}  // namespace brinemark
