#pragma once

#include <functional>
#include <unordered_map>

#include <QObject>
#include <QPointer>
#include <QTimer>

#include "timer.h"

namespace brinemark {

// Drives the screens' timers from the Qt event loop: one precise periodic QTimer per armed Timer.
class QtClock final : public Clock {
public:
    // afterTick runs after every tick, to bring the windows up to date and destroy closed screens.
    explicit QtClock(std::function<void()> afterTick = {});
    ~QtClock() override;

    void setAfterTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }

    void arm(Timer& timer, int intervalMs) override;
    void disarm(Timer& timer) override;

private:
    std::unordered_map<Timer*, QPointer<QTimer>> running_;
    std::function<void()> afterTick_;
};

}  // namespace brinemark
