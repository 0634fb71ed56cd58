#include <QApplication>

#include "all_screens.h"
#include "game_runtime.h"
#include "session_end.h"

using namespace brinemark;

int main(int argc, char* argv[])
{
    // A frame of the game changes a few small boxes. Sent over the X connection they cost one
    // write; a shared-memory image costs the X server's completion event and two thread wake-ups
    // a frame.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication app(argc, argv);
    app.setApplicationName("Brinemark");
    // The screens close and open windows as they go; only the program's own Exit ends it.
    app.setQuitOnLastWindowClosed(false);
    GameRuntime::substituteFonts();

    GameRuntime game;
    // Logging out or shutting down keeps the game in play, as the board's Exit would.
    SessionEndWatcher sessionEnd([&game] { game.screens().endSession(); });
    startProgram(game.platform(), game.state());
    game.session().settle();
    return QApplication::exec();
}
