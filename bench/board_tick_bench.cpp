// One tick of the rolling dice on the board, as the program runs it 200 times a second: the
// faces change, the window's widgets catch up, and what changed is drawn. The whole window drawn
// each tick is kept for comparison. Runs offscreen unless QT_QPA_PLATFORM says otherwise.

#include <filesystem>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "form_window.h"
#include "global_state.h"
#include "qt_services.h"
#include "screen_registry.h"
#include "human_board.h"
#include "virtual_clock.h"
#include "working_directory_files.h"

namespace {

using namespace brinemark;

struct BoardOnScreen {
    BoardOnScreen()
        : workingDirectory(std::filesystem::current_path()), sound(workingDirectory), pictures(workingDirectory),
          files(workingDirectory), platform{clock, screens, sound, pictures, random, display, desktop, files, workingDirectory}
    {
        state.playerCount = 4;
        state.soundOn = 0;
        board.load();
        window.sync();
        window.show();
        // The window is painted only once the platform has exposed it; on X the labels' looks
        // go to the server once the first frame is out.
        QElapsedTimer waited;
        waited.start();
        while (!(window.windowHandle() && window.windowHandle()->isExposed()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }

    // A fresh game and a first throw, run on to where the faces change every 5 ms.
    bool throwAfresh()
    {
        for (int attempt = 0; attempt < 3 && !board.rollTimer.enabled(); ++attempt) {
            board.click(*board.newGameButton);
            clock.advance(10);
            board.click(*board.throwButton);
            if (!board.rollTimer.enabled())
                clock.advance(5000);  // a turn-over wait holds both buttons
        }
        clock.advance(250);
        return board.rollTimer.enabled() && board.rollTimer.interval() == 5;
    }

    std::filesystem::path workingDirectory;
    VirtualClock clock;
    ScreenRegistry screens;
    QtSoundPlayer sound;
    QtPictureLoader pictures;
    QtRandom random;
    QtDisplay display;
    QtDesktopHandler desktop;
    WorkingDirectoryFiles files;
    Platform platform;
    GlobalState state;
    HumanBoard board{platform, state};
    FormWindow window{board, {}};
};

// Counts the widgets painted and the pixels they cover.
class PaintCounter final : public QObject {
public:
    PaintCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++widgets;
            for (const QRect& area : static_cast<QPaintEvent*>(event)->region())
                pixels += static_cast<double>(area.width()) * area.height();
        }
        return false;
    }
    double widgets = 0, pixels = 0;
};

// The engine's tick and the widgets brought up to date, one function for instruction counts.
[[gnu::noinline]] void tickAndSync(BoardOnScreen& screen)
{
    screen.clock.advance(5);
    screen.window.sync();
}

// As the program's event loop does next: the window's pending update request paints what the
// tick changed into the backing store and flushes it.
[[gnu::noinline]] void paintChanges(FormWindow& window)
{
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&window, &request);
}

[[gnu::noinline]] void paintWholeWindow(FormWindow& window, QImage& frame)
{
    window.render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
}

// Ticks with the dice rolling; a roll that has ended is thrown again, untimed.
template <typename AfterTick>
void rollingTicks(benchmark::State& run, BoardOnScreen& screen, AfterTick afterTick)
{
    if (!screen.throwAfresh()) {
        run.SkipWithError("the dice do not roll");
        return;
    }
    for (auto _ : run) {
        if (!screen.board.rollTimer.enabled()) {
            run.PauseTiming();
            const bool rolling = screen.throwAfresh();
            run.ResumeTiming();
            if (!rolling) {
                run.SkipWithError("the dice stopped rolling");
                return;
            }
        }
        tickAndSync(screen);
        afterTick();
    }
}

// What the program does each tick: the changed dice are painted, nothing else.
void rollingTick(benchmark::State& run)
{
    BoardOnScreen screen;
    paintChanges(screen.window);
    PaintCounter painted;
    rollingTicks(run, screen, [&] { paintChanges(screen.window); });
    run.counters["widgets"] = benchmark::Counter(painted.widgets, benchmark::Counter::kAvgIterations);
    run.counters["pixels"] = benchmark::Counter(painted.pixels, benchmark::Counter::kAvgIterations);
}

// For comparison: the whole window drawn after every tick.
void rollingTickDrawingWholeWindow(benchmark::State& run)
{
    BoardOnScreen screen;
    const qreal ratio = screen.window.devicePixelRatio();
    QImage frame(screen.window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(ratio);
    rollingTicks(run, screen, [&] { paintWholeWindow(screen.window, frame); });
}

// The desktop layer's own share: the tick and bringing the widgets up to date, without drawing.
void rollingTickWithoutDrawing(benchmark::State& run)
{
    BoardOnScreen screen;
    rollingTicks(run, screen, [] {});
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    using brinemark::bench::registerBenchmark;
    registerBenchmark("rollingTick", rollingTick)->Unit(benchmark::kMicrosecond);
    registerBenchmark("rollingTickWithoutDrawing", rollingTickWithoutDrawing)->Unit(benchmark::kMicrosecond);
    registerBenchmark("rollingTickDrawingWholeWindow", rollingTickDrawingWholeWindow)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
