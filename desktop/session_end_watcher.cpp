#include "session_end_watcher.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

namespace brinemark {

namespace {

constexpr int EndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

int signalPipe[2] = {-1, -1};

KeptAtExit* keptAtExit = nullptr;

// Only write() here: everything else waits for the event loop.
extern "C" void noteSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

SessionEndWatcher::SessionEndWatcher(std::function<void()> ending) : ending_(std::move(ending))
{
    // The program ends here, once the game is saved, rather than when the session manager asks
    // it to: that request closes the windows first, and a board answers a close as its Exit.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { end(); });
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SessionEndWatcher::signalled);
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a signal during a save does not cut a write short.
    action.sa_flags = SA_RESTART;
    for (int number : EndingSignals)
        ::sigaction(number, &action, nullptr);
}

SessionEndWatcher::~SessionEndWatcher()
{
    if (signalPipe[0] < 0)
        return;
    struct sigaction action {};
    // Once the session has ended, a late signal must not cut the program's own end short.
    action.sa_handler = ended_ ? SIG_IGN : SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : EndingSignals)
        ::sigaction(number, &action, nullptr);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void SessionEndWatcher::signalled()
{
    char bytes[64];
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    end();
}

void SessionEndWatcher::end()
{
    if (ended_)
        return;
    ended_ = true;
    ending_();
}

KeptAtExit::KeptAtExit(std::function<void()> keep) : keep_(std::move(keep))
{
    static const bool registered = std::atexit(&KeptAtExit::atExit) == 0;
    if (registered)
        keptAtExit = this;
}

KeptAtExit::~KeptAtExit()
{
    if (keptAtExit == this)
        keptAtExit = nullptr;
}

// main() has not returned, so everything it made is still there.
void KeptAtExit::atExit()
{
    if (KeptAtExit* kept = std::exchange(keptAtExit, nullptr))
        kept->keep_();
}

}  // namespace brinemark
