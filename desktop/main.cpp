#include <filesystem>

#include <QApplication>
#include <QFont>

#include "all_screens.h"
#include "desktop_session.h"
#include "qt_clock.h"
#include "qt_services.h"
#include "screen_registry.h"

using namespace brinemark;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName("Brinemark");
    // The screens close and open windows as they go; only the program's own Exit ends it.
    app.setQuitOnLastWindowClosed(false);
    // Arial finds Liberation Sans through fontconfig; Tahoma needs telling.
    QFont::insertSubstitutions("Tahoma", {"Liberation Sans", "DejaVu Sans"});

    const std::filesystem::path workingDirectory = std::filesystem::current_path();
    QtClock clock;
    GlobalState state;
    ScreenRegistry screens;
    QtSoundPlayer sound(workingDirectory);
    QtPictureLoader pictures(workingDirectory);
    QtRandom random;
    QtDisplay display;
    QtDesktopHandler desktop;
    Platform platform{clock, screens, sound, pictures, random, display, desktop, workingDirectory};

    DesktopSession session(screens);
    clock.setAfterTick([&session] { session.settle(); });

    defineScreens(platform, state);
    startProgram(platform, state);
    session.settle();
    const int status = QApplication::exec();

    clock.setAfterTick({});
    screens.unloadAll();
    screens.collect();
    return status;
}
