#pragma once

#include <filesystem>

#include "desktop_session.h"
#include "global_state.h"
#include "platform.h"
#include "qt_clock.h"
#include "qt_services.h"
#include "screen_registry.h"

namespace brinemark {

// The whole game on the desktop: the Qt services, every screen and their windows, working in
// the current directory. Needs a QApplication.
class GameRuntime {
public:
    GameRuntime();
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    ScreenRegistry& screens() { return screens_; }
    DesktopSession& session() { return session_; }
    GlobalState& state() { return state_; }
    Platform& platform() { return platform_; }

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
    Platform platform_;
    DesktopSession session_;
};

}  // namespace brinemark
