#pragma once

#include <optional>
#include <string>

#include <QString>

namespace brinemark {

// The parts of the environment that decide which window system the program talks to.
struct SessionEnvironment {
    std::string qtPlatform;      // QT_QPA_PLATFORM
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    std::string sessionType;     // XDG_SESSION_TYPE
    std::string x11Display;      // DISPLAY

    static SessionEnvironment current();
};

// The platform plugins to ask Qt for, or nothing to leave Qt its own choice: a Wayland session
// runs the program as a Wayland client, and as an X client where that fails, unless the user has
// named a platform.
std::optional<std::string> chosenPlatform(const SessionEnvironment& environment);

// Answers --help and --version on the standard output without reaching any window system;
// returns the exit status when the program has nothing more to do.
std::optional<int> answerCommandLine(int argc, char** argv);

// After the QApplication has taken its own options: reports an option the program does not
// know and ends it with status 1, as the usual command-line rules have it; returns the language
// chosen with --lang, empty when none is.
QString processCommandLine();

}  // namespace brinemark
