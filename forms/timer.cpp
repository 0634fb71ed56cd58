/*
 * Keeps a timer's enabled state and its countdown on the clock in step.
 */
#include "timer.h"

#include <algorithm>
#include <utility>

namespace brinemark {

namespace {
// With an interval of 0 a deadline would never move on, and VirtualClock::advance() would loop
// forever.
int validInterval(int ms) { return std::max(ms, 1); }
}  // namespace

Timer::Timer(Clock& clock, int intervalMs, std::function<void()> onTick)
    : clock_(clock), interval_(validInterval(intervalMs)), onTick_(std::move(onTick))
{
}

Timer::~Timer()
{
    if (enabled_)
        clock_.disarm(*this);
}

void Timer::setEnabled(bool enabled)
{
    // Enabling a timer that already runs must not restart its countdown.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (enabled_)
        clock_.arm(*this, interval_);
    else
        clock_.disarm(*this);
}

void Timer::setInterval(int intervalMs)
{
    interval_ = validInterval(intervalMs);
    if (enabled_)
        clock_.arm(*this, interval_);
}

void Timer::tick()
{
    if (enabled_ && onTick_)
        onTick_();
}

}  // namespace brinemark
