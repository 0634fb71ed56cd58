#include "qt_clock.h"

namespace brinemark {

QtClock::QtClock(std::function<void()> afterTick) : afterTick_(std::move(afterTick)) {}

QtClock::~QtClock()
{
    for (auto& [timer, qtimer] : running_)
        delete qtimer.data();
}

void QtClock::arm(Timer& timer, int intervalMs)
{
    QPointer<QTimer>& qtimer = running_[&timer];
    if (!qtimer) {
        qtimer = new QTimer;
        qtimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(qtimer, &QTimer::timeout, qtimer, [this, &timer] {
            timer.tick();
            if (afterTick_)
                afterTick_();
        });
    }
    qtimer->start(intervalMs);
}

void QtClock::disarm(Timer& timer)
{
    auto it = running_.find(&timer);
    if (it == running_.end())
        return;
    if (QTimer* qtimer = it->second) {
        qtimer->stop();
        // The timer may be disarming itself from inside its own tick.
        qtimer->deleteLater();
    }
    running_.erase(it);
}

}  // namespace brinemark
