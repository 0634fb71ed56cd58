#pragma once

#include <functional>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "paced_clock.h"

class QScreen;

namespace brinemark {

// Drives the screens' timers from the Qt event loop, paced to the display: one precise
// single-shot QTimer wakes the paced clock when a tick is due, and every input event first runs
// the ticks that have come due.
class QtClock final : public QObject, public Clock, private FrameSource {
public:
    // afterFrame runs after the ticks of a wake, to bring the windows up to date and destroy
    // closed screens.
    explicit QtClock(std::function<void()> afterFrame = {});
    ~QtClock() override;

    void setAfterFrame(std::function<void()> afterFrame) { paced_.setAfterFrame(std::move(afterFrame)); }

    void arm(Timer& timer, int intervalMs) override { paced_.arm(timer, intervalMs); }
    void disarm(Timer& timer) override { paced_.disarm(timer); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::int64_t nowUs() const override;
    std::int64_t frameUs() const override { return frameUs_; }
    void followScreen(QScreen* screen);
    void wakeAt(std::int64_t us) override;
    void cancelWake() override;

    QElapsedTimer elapsed_;
    std::int64_t frameUs_ = 0;  // of the primary screen
    QMetaObject::Connection refreshFollower_;
    QTimer wake_;
    PacedClock paced_;
};

}  // namespace brinemark
