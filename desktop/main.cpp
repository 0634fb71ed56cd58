#include <QApplication>

#include "all_screens.h"
#include "game_runtime.h"

using namespace brinemark;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName("Brinemark");
    // The screens close and open windows as they go; only the program's own Exit ends it.
    app.setQuitOnLastWindowClosed(false);
    GameRuntime::substituteFonts();

    GameRuntime game;
    startProgram(game.platform(), game.state());
    game.session().settle();
    return QApplication::exec();
}
