#pragma once

#include <filesystem>

#include "desktop_session.h"
#include "global_state.h"
#include "platform.h"
#include "qt_clock.h"
#include "qt_services.h"
#include "qt_translator.h"
#include "screen_registry.h"
#include "working_directory_files.h"

namespace brinemark {

// The whole game on the desktop: the Qt services, every screen and their windows, working in
// the current directory, in the language asked for (the desktop's when empty), with the machine's
// random draws unless given others. Needs a QApplication.
class GameRuntime {
public:
    explicit GameRuntime(const QString& language = {}, RandomSource* random = nullptr);
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    ScreenRegistry& screens() { return screens_; }
    DesktopSession& session() { return session_; }
    GlobalState& state() { return state_; }
    Platform& platform() { return platform_; }
    WorkingDirectoryFiles& files() { return files_; }

    // The fonts the screens ask for, as this desktop has them.
    static void substituteFonts();

private:
    std::filesystem::path workingDirectory_;
    QtClock clock_;
    GlobalState state_;
    ScreenRegistry screens_;
    QtSoundPlayer sound_;
    QtPictureLoader pictures_;
    QtRandom random_;
    QtDisplay display_;
    QtDesktopHandler desktop_;
    WorkingDirectoryFiles files_;
    QtTranslator translator_;
    Platform platform_;
    DesktopSession session_;
};

}  // namespace brinemark
