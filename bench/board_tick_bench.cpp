// One tick of the rolling dice on the board, as the program runs it 200 times a second: the
// faces change, the window's widgets catch up, and the window is drawn.
// Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include <filesystem>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "form_window.h"
#include "global_state.h"
#include "qt_services.h"
#include "screen_registry.h"
#include "ship.h"
#include "virtual_clock.h"

namespace {

using namespace brinemark;

struct BoardOnScreen {
    BoardOnScreen()
        : workingDirectory(std::filesystem::current_path()), sound(workingDirectory), pictures(workingDirectory),
          platform{clock, screens, sound, pictures, random, display, desktop, workingDirectory}
    {
        state.PlayerCount = 4;
        state.SoundOn = 0;
        board.load();
        window.sync();
        window.show();
    }

    // A fresh game and a first throw, run on to where the faces change every 5 ms.
    bool throwAfresh()
    {
        for (int attempt = 0; attempt < 3 && !board.Timer8.enabled(); ++attempt) {
            board.click(*board.Label2[Board::NewGameButton]);
            clock.advance(10);
            board.click(*board.Label2[Board::ThrowButton]);
            if (!board.Timer8.enabled())
                clock.advance(5000);  // a turn-over wait holds both buttons
        }
        clock.advance(250);
        return board.Timer8.enabled() && board.Timer8.interval() == 5;
    }

    std::filesystem::path workingDirectory;
    VirtualClock clock;
    ScreenRegistry screens;
    QtSoundPlayer sound;
    QtPictureLoader pictures;
    QtRandom random;
    QtDisplay display;
    QtDesktopHandler desktop;
    Platform platform;
    GlobalState state;
    Ship board{platform, state};
    FormWindow window{board, {}};
};

// Ticks with the dice rolling; a roll that has ended is thrown again, untimed.
template <typename AfterTick>
void rollingTicks(benchmark::State& run, BoardOnScreen& screen, AfterTick afterTick)
{
    if (!screen.throwAfresh()) {
        run.SkipWithError("the dice do not roll");
        return;
    }
    for (auto _ : run) {
        if (!screen.board.Timer8.enabled()) {
            run.PauseTiming();
            const bool rolling = screen.throwAfresh();
            run.ResumeTiming();
            if (!rolling) {
                run.SkipWithError("the dice stopped rolling");
                return;
            }
        }
        screen.clock.advance(5);
        screen.window.sync();
        afterTick();
    }
}

// The whole window drawn after every tick.
void rollingTick(benchmark::State& run)
{
    BoardOnScreen screen;
    const qreal ratio = screen.window.devicePixelRatio();
    QImage frame(screen.window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    rollingTicks(run, screen, [&] {
        screen.window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    });
}
BENCHMARK(rollingTick)->Unit(benchmark::kMicrosecond);

// The desktop layer's own share: the tick and bringing the widgets up to date, without drawing.
void rollingTickWithoutDrawing(benchmark::State& run)
{
    BoardOnScreen screen;
    rollingTicks(run, screen, [] {});
}
BENCHMARK(rollingTickWithoutDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
