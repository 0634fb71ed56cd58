/*
 * Checks timers, form input and drawing order, the screen registry, file name lookup and
 * size-limited file reading. Time moves only when a test advances its VirtualClock, so tick times
 * can be compared exactly and nothing sleeps. The file tests each build what they need in a
 * ScratchDirectory of their own.
 */
#include <fstream>
#include <limits>

#include <gtest/gtest.h>

#include "form.h"
#include "paths.h"
#include "regular_file.h"
#include "screen_registry.h"
#include "test_platform.h"
#include "virtual_clock.h"

namespace brinemark {
namespace {

TEST(TimerTest, TicksEveryIntervalUntilStoppedAndRestartsWhenIntervalChanges)
{
    VirtualClock clock;
    std::vector<std::int64_t> ticks;
    Timer timer(clock, 100, [&] { ticks.push_back(clock.now()); });
    timer.start();
    clock.advance(250);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200}));
    timer.setInterval(30);  // restarts the countdown at 250
    clock.advance(70);
    // The clock stands at 320. Had the old countdown gone on, a tick would have come at 300
    // instead of 280 and 310.
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{100, 200, 280, 310}));
    timer.stop();
    clock.advance(1000);
    EXPECT_EQ(ticks.size(), 4u);
    timer.start();  // a fresh countdown
    clock.advance(30);
    // Stopped time counts for nothing: the clock was at 1320 when the timer started again, so the
    // tick comes at 1320 + 30.
    EXPECT_EQ(ticks.back(), 1350);
}

TEST(TimerTest, EnablingARunningTimerKeepsItsCountdown)
{
    VirtualClock clock;
    int ticks = 0;
    Timer timer(clock, 100, [&] { ++ticks; });
    timer.start();
    clock.advance(60);
    timer.start();
    clock.advance(40);
    // The tick is due at 60 + 40 = 100. A countdown restarted by the second start would end at 160
    // and leave the count at 0.
    EXPECT_EQ(ticks, 1);
}

TEST(TimerTest, SimultaneousTicksFireInArmingOrderAndAHandlerCanStopAnother)
{
    VirtualClock clock;
    std::string order;
    // The first handler needs a timer that is declared after it, so it goes through this pointer,
    // which is set before the clock moves.
    Timer* second = nullptr;
    Timer first(clock, 50, [&] {
        order += 'a';
        second->stop();
    });
    Timer other(clock, 50, [&] { order += 'b'; });
    second = &other;
    first.start();
    other.start();
    clock.advance(50);
    // Both timers are due at 50. The second is stopped while already due, so a clock that gathered
    // all due ticks before firing them would give "ab".
    EXPECT_EQ(order, "a");
}

TEST(FormTest, BringToFrontMovesOneControlToTheTopAndHiddenOrDisabledControlsGetNoInput)
{
    VirtualClock clock;
    Form form(clock);
    Control& a = form.addControl(ControlKind::Label, "a");
    Control& b = form.addControl(ControlKind::Label, "b");
    Control& c = form.addControl(ControlKind::Label, "c");
    form.bringToFront(a);
    // The last control in the order is the topmost; the other two keep their places relative to
    // each other.
    EXPECT_EQ(form.drawingOrder(), (std::vector<Control*>{&b, &c, &a}));

    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    form.click(b);
    b.Enabled = false;
    form.click(b);
    b.Enabled = true;
    b.Visible = false;
    form.click(b);
    EXPECT_EQ(clicks, 1);
}

TEST(ScreenRegistryTest, AnUnloadedScreenLoadsAfreshAndStopsItsTimers)
{
    VirtualClock clock;
    ScreenRegistry screens;
    int loads = 0;
    int ticks = 0;
    screens.define("page", [&] {
        ++loads;
        auto form = std::make_unique<Form>(clock);
        form->addTimer(10, [&] { ++ticks; }).start();
        return form;
    });
    Form& first = screens.show("page");
    EXPECT_EQ(&screens.show("page"), &first);
    EXPECT_EQ(loads, 1);
    screens.unload("page");
    EXPECT_FALSE(screens.loaded("page"));
    clock.advance(100);
    // The clock advances before collect is called, so this shows that unload alone silences the
    // timer.
    EXPECT_EQ(ticks, 0);
    screens.collect();
    screens.show("page");
    EXPECT_EQ(loads, 2);
    EXPECT_TRUE(screens.loaded("page"));
}

TEST(PathsTest, NamesResolveComponentByComponentWithoutRegardToCase)
{
    testing::ScratchDirectory dir;
    std::filesystem::create_directories(dir.path() / "Images");
    std::ofstream(dir.path() / "Images" / "Logo3.JPG") << "x";

    EXPECT_EQ(findFile(dir.path(), "Images\\logo3.jpg"), dir.path() / "Images" / "Logo3.JPG");
    EXPECT_EQ(findFile(dir.path(), "images/LOGO3.jpg"), dir.path() / "Images" / "Logo3.JPG");
    // First a missing file in a folder that exists, then a missing folder.
    EXPECT_EQ(findFile(dir.path(), "images\\start.jpg"), std::nullopt);
    EXPECT_EQ(findFile(dir.path(), "wav\\key.wav"), std::nullopt);
    // A name that matches nothing is kept as given, while an existing folder is taken in its
    // spelling on disk.
    EXPECT_EQ(fileToWrite(dir.path(), "lastgame.inf"), dir.path() / "lastgame.inf");
    EXPECT_EQ(fileToWrite(dir.path(), "IMAGES\\new.jpg"), dir.path() / "Images" / "new.jpg");
}

TEST(RegularFileTest, ReadsWhatTheFileHoldsUpToTheLimitWhateverTheLimit)
{
    testing::ScratchDirectory dir;
    const std::string bytes(10'000, 'w');
    std::ofstream(dir.path() / "sound", std::ios::binary) << bytes;
    const struct {
        std::size_t limit;
        std::size_t expected;
    } cases[] = {
        {0, 0},
        {1, 1},
        {6'000, 6'000},
        {10'000, 10'000},
        {10'001, 10'000},
        // A limit no buffer could hold is a limit, not a size: the file is read as it is.
        {std::numeric_limits<std::size_t>::max(), 10'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        const auto read = readRegularFile(dir.path() / "sound", c.limit);
        ASSERT_TRUE(read);
        EXPECT_EQ(*read, bytes.substr(0, c.expected));
    }
    std::ofstream(dir.path() / "empty");
    // An empty file yields an empty string, which differs from the empty optional of a failed
    // read.
    EXPECT_EQ(readRegularFile(dir.path() / "empty", 100), std::string());
}

}  // namespace
}  // namespace brinemark
