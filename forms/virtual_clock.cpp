#include "virtual_clock.h"

namespace brinemark {

void VirtualClock::advance(std::int64_t ms)
{
    const std::int64_t target = now_ + ms;
    // A handler that arms a timer counts from its own tick's deadline.
    while (Timer* timer = queue_.takeDue(target, now_))
        timer->tick();
    now_ = target;
}

}  // namespace brinemark
