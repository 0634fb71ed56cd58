#pragma once

#include <cstdint>
#include <functional>

#include "timer.h"
#include "timer_queue.h"

namespace brinemark {

// Wall time and wake-ups, in microseconds: the event loop's in the program, scripted in tests.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual std::int64_t nowUs() const = 0;  // monotonic
    virtual std::int64_t frameUs() const = 0;  // one frame of the display
    // The clock's wake() is to run at this time (at once when it is past), replacing any pending one.
    virtual void wakeAt(std::int64_t us) = 0;
    virtual void cancelWake() = 0;
};

// Keeps every timer on its exact timeline, as the virtual clock does: ticks fall due every
// interval after their arming, run in deadline order, ties in the order they were armed, and a
// countdown armed by a tick starts at that tick's deadline. But it wakes only when a tick is due,
// runs every tick due since in one go and brings the windows up to date once for them, at most
// once per display frame. A tick's sounds play as it runs: never more than a frame late.
class PacedClock final : public Clock {
public:
    // afterFrame brings the windows up to date after the ticks of a wake.
    explicit PacedClock(FrameSource& frames, std::function<void()> afterFrame = {});
    ~PacedClock() override;
    PacedClock(const PacedClock&) = delete;
    PacedClock& operator=(const PacedClock&) = delete;

    void setAfterFrame(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }

    void arm(Timer& timer, int intervalMs) override;
    void disarm(Timer& timer) override;

    // Runs the ticks due by now, before an input event reaches a screen, so that the screen sees
    // them first as it would on the virtual clock. The windows follow with the input's own update
    // or at the next frame.
    void runDue();
    // The frame source's wake-up.
    void wake();

private:
    void runUntil(std::int64_t target);
    void reschedule();

    FrameSource& frames_;
    std::function<void()> afterFrame_;
    TimerQueue queue_{1000};  // microseconds on the frame source's clock
    bool running_ = false;
    std::int64_t tickTime_ = 0;  // the deadline of the tick that is running
    bool frameOwed_ = false;  // ticks have run since the windows were last brought up to date
    std::int64_t lastFrame_;
    bool wakePending_ = false;
    std::int64_t wakeTime_ = 0;
};

}  // namespace brinemark
