/*
 * Runs timers from a frame source's wake-ups. Arming, disarming, runDue and wake all end in
 * reschedule, which keeps at most one wake-up pending. Ticks that have run leave frameOwed_ set
 * until a wake calls afterFrame_.
 */
#include "paced_clock.h"

#include <algorithm>
#include <limits>

namespace brinemark {

// The last frame starts far in the past, so the first wake-up is not held back.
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
    // During a tick the countdown starts from that tick's deadline, not the present time, so late
    // wake-ups add no drift.
    queue_.arm(timer, running_ ? tickTime_ : frames_.nowUs(), intervalMs);
    reschedule();
}

void PacedClock::disarm(Timer& timer)
{
    queue_.disarm(timer);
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
    // A tick that leads back here must not start a second run inside the first.
    if (running_)
        return;
    running_ = true;
    while (Timer* timer = queue_.takeDue(target, tickTime_)) {
        frameOwed_ = true;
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
    } else if (!queue_.empty()) {
        // With the last frame at 100000, a frame of 16000 and a tick due at 105000, the wake-up is
        // set for 116000.
        when = std::max(queue_.earliest(), nextFrame);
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
