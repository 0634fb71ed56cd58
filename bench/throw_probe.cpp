// The cost of a throw on a two-player board in the real program's windows, on whatever window
// system Qt is given (QT_QPA_PLATFORM), so that X and Wayland can be measured alike:
//   throw_probe [DISPLAY_SERVER_PID [full-screen]]
// run in a folder with the game's Images/ and wav/. Opens the board (full screen if asked), waits
// 3 s, then presses Throw Dice twice, 2.5 s apart, and prints for each press (first, later) the
// program's CPU time and context switches in the 2.5 s after it, the display server's CPU time in
// the same spell (when its process id is given) and the frames the board's window drew; then the
// resident memory on the board; and the time from the press to its first frame drawn. Sound is
// off: the figures are those of drawing.

#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include "board.h"
#include "game_runtime.h"
#include "human_board.h"

namespace {

using namespace brinemark;

// Summed over the process's threads, from the scheduler's nanoseconds.
double processCpuMs(long pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns)
            total += ns / 1e6;
    }
    return total;
}

struct Counters {
    double cpuMs = 0, serverMs = 0;
    long switches = 0;
};

Counters counters(long serverPid)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto ms = [](timeval t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return {ms(usage.ru_utime) + ms(usage.ru_stime), serverPid > 0 ? processCpuMs(serverPid) : 0,
            usage.ru_nvcsw + usage.ru_nivcsw};
}

double residentMib()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// Counts the frames a window draws.
class FrameCounter final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::UpdateRequest)
            ++frames;
        return false;
    }
    int frames = 0;
};

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const long serverPid = argc > 1 ? std::stol(argv[1]) : 0;
    GameRuntime::substituteFonts();
    GameRuntime game;
    game.state().playerCount = 2;
    game.state().soundOn = 0;  // the cost of drawing a throw
    auto& board = static_cast<Board&>(game.screens().show(screen::HumanBoard));
    game.session().settle();
    FormWindow* window = game.session().windowOf(board);
    if (argc > 2 && std::string(argv[2]) == "full-screen")
        window->showFullScreen();
    FrameCounter frames;
    window->installEventFilter(&frames);

    const char* names[] = {"first", "later"};
    int press = 0;
    Counters before;
    QTimer presses;
    presses.setInterval(2500);
    auto measureAndPress = [&] {
        if (press > 0) {
            const Counters after = counters(serverPid);
            std::printf("%s_cpu_ms %.1f %s_server_ms %.1f %s_switches %ld %s_frames %d\n", names[press - 1],
                        after.cpuMs - before.cpuMs, names[press - 1], after.serverMs - before.serverMs,
                        names[press - 1], after.switches - before.switches, names[press - 1], frames.frames);
        }
        if (press == 2) {
            presses.stop();
            std::printf("board_rss_mib %.1f\n", residentMib());
            std::fflush(stdout);
            QCoreApplication::exit(0);  // quit() would ask the windows, which close only as the game says
            return;
        }
        frames.frames = 0;
        before = counters(serverPid);
        QElapsedTimer handling;
        handling.start();
        board.click(*board.throwButton);
        game.session().settle();
        // What the press changed, drawn and sent as the event loop would next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        std::printf("%s_frame_ms %.2f ", names[press], handling.nsecsElapsed() / 1e6);
        ++press;
    };
    QObject::connect(&presses, &QTimer::timeout, &app, measureAndPress);
    QTimer::singleShot(3000, &app, [&] {
        measureAndPress();
        presses.start();
    });
    return QApplication::exec();
}
