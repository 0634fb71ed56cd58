#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The platform plugin to ask Qt for, or nothing to leave Qt its own choice. The screens place
// and stack their windows (centred screens, a backdrop behind them), which a Wayland client
// cannot do, so a Wayland session with XWayland runs the program as an X client, unless the
// user has named a platform.
std::optional<std::string> chosenPlatform(const SessionEnvironment& environment);

// The program's arguments with "-platform NAME" added after the program's name when a platform
// is given; the pointers stay valid as long as the returned strings and arguments do.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv, const std::optional<std::string>& platform);
    int& count() { return count_; }
    char** values() { return pointers_.data(); }

private:
    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
    int count_ = 0;
};

// Answers --help and --version on the standard output without reaching any window system;
// returns the exit status when the program has nothing more to do.
std::optional<int> answerCommandLine(int argc, char** argv);

// After the QApplication has taken its own options: reports an option the program does not
// know and ends it with status 1, as the usual command-line rules have it; returns the language
// chosen with --lang, empty when none is.
QString processCommandLine();

}  // namespace brinemark
