// The paced clock on a scripted frame source: the timers' timeline is the virtual clock's, the
// windows are brought up to date at most once a frame, and nothing wakes while nothing is due.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "paced_clock.h"
#include "virtual_clock.h"

namespace brinemark {
namespace {

// Microseconds: 1000000 / 60 is 16666.7, rounded up.
constexpr std::int64_t Frame60Hz = 16667;

// Time stands still here unless a test sets now or calls deliver(), so a run is repeatable. There
// is a single wake: a new wakeAt() replaces the one before, and wakeTime means something only
// while pending is true.
class ScriptedFrames final : public FrameSource {
public:
    std::int64_t nowUs() const override { return now; }
    std::int64_t frameUs() const override { return frame; }
    void wakeAt(std::int64_t us) override
    {
        pending = true;
        wakeTime = us;
        ++wakesAsked;
    }
    void cancelWake() override { pending = false; }

    // Moves time to the pending wake, late by lateUs, and delivers it.
    void deliver(PacedClock& clock, std::int64_t lateUs = 0)
    {
        ASSERT_TRUE(pending);
        // The wake may already lie in the past when a test has moved now itself; max keeps time
        // from running backwards.
        now = std::max(now, wakeTime + lateUs);
        // Cleared before wake() is called, since the clock asks for its next wake from inside it
        // and clearing afterwards would lose that request.
        pending = false;
        clock.wake();
    }

    std::int64_t now = 0;
    std::int64_t frame = Frame60Hz;
    bool pending = false;
    std::int64_t wakeTime = 0;
    int wakesAsked = 0;
};

// Timers that arm, restart and stop one another from their ticks, with ties between them.
class Chain {
public:
    explicit Chain(Clock& clock)
        : roll(clock, 5, [this] { rolled(); }), slow(clock, 16, [this] { log.push_back("slow"); }),
          once(clock, 40, [this] { onced(); }), first(clock, 10, [this] { firstTicked(); }),
          second(clock, 10, [this] { log.push_back("second"); })
    {
        roll.start();
        slow.start();
        first.start();  // armed before second: first at every tie until it is restarted
        second.start();
    }

    std::vector<std::string> log;

private:
    void rolled()
    {
        log.push_back("roll");
        if (++rolls == 7) {
            // The seventh roll comes at 35 ms. From there slow, which ticked at 16 and 32 ms, runs
            // every 3 ms from 38 ms on, and once falls due at 75 ms, where roll is due too.
            slow.setInterval(3);
            once.start();
        }
    }
    void onced()
    {
        log.push_back("once");
        // Timers repeat until stopped, so this one has to stop itself to tick a single time.
        once.stop();
        roll.stop();
        roll.start();
    }
    void firstTicked()
    {
        log.push_back("first");
        if (++firsts == 3)
            first.setInterval(10);  // now armed after second
    }

    int rolls = 0, firsts = 0;

public:
    Timer roll, slow, once, first, second;
};

std::vector<std::string> virtualTimeline(std::int64_t ms)
{
    // Declared before the chain so that the clock outlives the timers that refer to it.
    VirtualClock clock;
    Chain chain(clock);
    clock.advance(ms);
    return chain.log;
}

TEST(PacedClock, RunsTheVirtualClocksTimelineHoweverLateItWakes)
{
    const std::vector<std::string> expected = virtualTimeline(1000);
    ASSERT_GT(expected.size(), 300u);
    // 25000 us is longer than a frame, so one wake then has several ticks to make up, still in the
    // right order.
    for (std::int64_t lateUs : {0, 700, 4000, 25000}) {
        ScriptedFrames frames;
        int updates = 0;
        PacedClock clock(frames, [&] { ++updates; });
        Chain chain(clock);
        while (chain.log.size() < expected.size())
            frames.deliver(clock, lateUs);
        // A late wake can run more ticks than were waited for, and the surplus has no counterpart
        // in the expected log.
        chain.log.resize(expected.size());
        EXPECT_EQ(chain.log, expected) << "waking " << lateUs << " us late";
        EXPECT_LE(updates, 1000000 / Frame60Hz + 2) << "waking " << lateUs << " us late";
    }
}

TEST(PacedClock, UpdatesTheWindowsAtMostOnceAFrameAndTicksNoLaterThanAFrame)
{
    for (std::int64_t frame : {Frame60Hz, std::int64_t{6944} /* 144 Hz */, std::int64_t{4000} /* 250 Hz */}) {
        ScriptedFrames frames;
        frames.frame = frame;
        // A start other than zero shows that deadlines count from start(): the first tick is due
        // at 123456 + 5000 = 128456.
        frames.now = 123456;
        std::vector<std::int64_t> updates;
        PacedClock clock(frames, [&] { updates.push_back(frames.now); });
        std::vector<std::int64_t> ticks;
        Timer roll(clock, 5, [&] { ticks.push_back(frames.now); });
        roll.start();
        const std::int64_t start = frames.now;
        while (ticks.size() < 200)
            frames.deliver(clock);
        for (std::size_t k = 0; k < ticks.size(); ++k) {
            const std::int64_t due = start + 5000 * static_cast<std::int64_t>(k + 1);
            ASSERT_GE(ticks[k], due) << "tick " << k << ", frame " << frame;
            ASSERT_LE(ticks[k] - due, frame) << "tick " << k << ", frame " << frame;
        }
        for (std::size_t k = 1; k < updates.size(); ++k)
            ASSERT_GE(updates[k] - updates[k - 1], frame) << "update " << k << ", frame " << frame;
        // Ticks are 5000 us apart. With a longer frame, ticks share updates: at 6944 us the second
        // of ticks leaves room for 1000000 / 6944 = 144 updates, plus 2 for the ends. At 4000 us
        // no tick has to wait for a frame, so each gets its own update.
        if (frame > 5000)
            EXPECT_LE(updates.size(), static_cast<std::size_t>(1000000 / frame + 2)) << "frame " << frame;
        else
            EXPECT_EQ(updates.size(), 200u) << "a frame for every tick when the display is the quicker";
    }
}

TEST(PacedClock, WakesOnlyWhenATickIsDue)
{
    ScriptedFrames frames;
    int updates = 0;
    PacedClock clock(frames, [&] { ++updates; });
    EXPECT_FALSE(frames.pending);

    int ticks = 0;
    Timer slow(clock, 1000, [&] { ++ticks; });
    slow.start();
    ASSERT_TRUE(frames.pending);
    EXPECT_EQ(frames.wakeTime, 1000000);
    frames.deliver(clock);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(frames.wakeTime, 2000000) << "the next wake is the next tick, not the next frame";

    slow.stop();
    EXPECT_FALSE(frames.pending);
    const int asked = frames.wakesAsked;
    frames.now += 5000000;
    clock.runDue();
    EXPECT_FALSE(frames.pending);
    EXPECT_EQ(frames.wakesAsked, asked);
    EXPECT_EQ(updates, 1);
}

TEST(PacedClock, InputFirstRunsTheTicksDueAndTheWindowsFollowWithinAFrame)
{
    ScriptedFrames frames;
    int updates = 0;
    PacedClock clock(frames, [&] { ++updates; });
    int ticks = 0;
    Timer roll(clock, 5, [&] { ++ticks; });
    roll.start();

    frames.now = 12000;  // an input event arrives before the wake
    // Runs the ticks of 5 and 10 ms but leaves the windows to the wake that follows.
    clock.runDue();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(updates, 0);
    ASSERT_TRUE(frames.pending);
    EXPECT_LE(frames.wakeTime, frames.now) << "the ticks' changes are shown at once";
    frames.deliver(clock);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ticks, 2);

    // Armed from the input: the countdown starts at the input, not at the last tick.
    frames.now = 13500;
    roll.setInterval(5);
    frames.deliver(clock);
    // The windows were updated at 12000, so the next wake waits a whole frame, to 28667, although
    // a tick is due at 18500.
    EXPECT_EQ(frames.now, 12000 + Frame60Hz);
    EXPECT_EQ(ticks, 5) << "due at 18.5, 23.5 and 28.5 ms";
}

TEST(PacedClock, ATimerDestroyedByATickNeverTicksAgain)
{
    ScriptedFrames frames;
    PacedClock clock(frames);
    auto victim = std::make_unique<int>(0);
    // Declared before killer, whose callback refers to it, and filled in only afterwards.
    std::unique_ptr<Timer> doomed;
    int killerTicks = 0;
    Timer killer(clock, 5, [&] {
        ++killerTicks;
        doomed.reset();
    });
    doomed = std::make_unique<Timer>(clock, 5, [&] { ++*victim; });
    killer.start();
    doomed->start();  // due with the killer, after it
    // Both timers fall due at 5 ms and are served by this one wake, so the second is destroyed
    // when it is already due but has not had its turn.
    frames.deliver(clock);
    EXPECT_EQ(killerTicks, 1);
    EXPECT_EQ(*victim, 0);
    killer.stop();
    EXPECT_FALSE(frames.pending);
}

}  // namespace
}  // namespace brinemark
