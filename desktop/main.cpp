#include <QApplication>
#include <QIcon>

#include "all_screens.h"
#include "command_line.h"
#include "game_runtime.h"
#include "kept_through_crash.h"
#include "platform_failure.h"
#include "program_start.h"
#include "remembered_zoom.h"
#include "session_end_watcher.h"

using namespace brinemark;

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName("Brinemark");
    QCoreApplication::setApplicationVersion(BRINEMARK_VERSION);
    // Ties the windows to the installed menu entry, whose icon and name the desktop shows.
    QGuiApplication::setDesktopFileName("org.example.Brinemark");
    if (const auto answered = answerCommandLine(argc, argv))
        return *answered;
    // A save beyond the file-size limit fails as on a full disk, and a display that goes away is
    // noticed as a broken connection, rather than either ending the program unsaved.
    failWritesInsteadOfEnding();
    // Read before Qt takes its options out of argv.
    const bool zoomForThisRun = givesWindowSize(argc, argv);

    // A frame of the game changes a few small boxes. Sent over the X connection they cost the
    // program and the X server less than a shared-memory image and its completion event.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    PlatformStartWatch platformStart;
    QApplication app(argc, argv);
    platformStart.started();
    const QString language = processCommandLine();
    QIcon icon;
    for (const int size : {16, 24, 32, 48, 64, 128})
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/org.example.Brinemark.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
    // The screens close and open windows as they go; only the program's own Exit ends it.
    app.setQuitOnLastWindowClosed(false);
    GameRuntime::substituteFonts();

    GameRuntime game(language);
    // Logging out or shutting down keeps the game in play, as the board's Exit would.
    SessionEndWatcher sessionEnd([&game] { game.screens().endSession(); });
    // So does a broken connection to the display, which Qt answers with exit().
    const KeptAtExit keptAtExit([&game] { game.screens().keepBeforeEnd(); });
    // And so does a crash: what the game would keep is made ready each time the screens settle,
    // since a crash leaves nothing to work it out with.
    KeptThroughCrash keptThroughCrash;
    std::optional<WorkingDirectoryFiles::Write> readyForCrash;
    game.session().setAfterSettle([&] {
        auto kept = game.files().withheld([&game] { game.screens().keepBeforeEnd(); });
        if (kept == readyForCrash)
            return;
        readyForCrash = std::move(kept);
        if (readyForCrash)
            keptThroughCrash.keep(game.files().pathOf(readyForCrash->name), readyForCrash->contents);
        else
            keptThroughCrash.keep({}, {});
    });
    // A window size on the command line is for that run alone.
    const RememberedZoom zoom(game.session(), !zoomForThisRun);
    startProgram(game.platform(), game.state());
    game.session().settle();
    const int status = QApplication::exec();
    game.session().setAfterSettle({});
    return status;
}
