#pragma once

#include <functional>

#include <QObject>

class QSocketNotifier;

namespace brinemark {

// Turns the end of the desktop session into one call on the event loop's thread: SIGTERM,
// SIGHUP and SIGINT reach it through a pipe written by the signal handler, and the session
// manager's request to save comes through QGuiApplication. One instance per program.
class SessionEndWatcher final : public QObject {
public:
    // ending: keep the game in play and end the program; called once, whatever arrives after.
    explicit SessionEndWatcher(std::function<void()> ending);
    ~SessionEndWatcher() override;
    SessionEndWatcher(const SessionEndWatcher&) = delete;
    SessionEndWatcher& operator=(const SessionEndWatcher&) = delete;

private:
    void signalled();
    void end();

    std::function<void()> ending_;
    QSocketNotifier* notifier_ = nullptr;
    bool ended_ = false;
};

// While it lives, a program ended by exit() from elsewhere (Qt ends it so when the display
// connection breaks) first keeps what the player would lose. One instance per program.
class KeptAtExit {
public:
    explicit KeptAtExit(std::function<void()> keep);
    ~KeptAtExit();
    KeptAtExit(const KeptAtExit&) = delete;
    KeptAtExit& operator=(const KeptAtExit&) = delete;

private:
    static void atExit();
    std::function<void()> keep_;
};

}  // namespace brinemark
