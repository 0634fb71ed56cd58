#include "kept_through_crash.h"

#include "working_directory_files.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Qt has nothing for a fatal signal, and a crash leaves nothing safe to call but a few POSIX
// calls: the handler writes with those alone (open, write, fsync, close, rename, unlink,
// sigaction, raise), from buffers prepared beforehand.

namespace brinemark {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr std::size_t FatalSignalCount = std::size(FatalSignals);

struct Record {
    char target[4096];
    char temporary[4096 + 64];
    char contents[4096];
    std::size_t length;
};

// Two records, so that the one a handler may be reading is never the one being prepared.
Record records[2];
std::atomic<Record*> current{nullptr};
std::atomic_flag crashed = ATOMIC_FLAG_INIT;
struct sigaction previous[FatalSignalCount];
bool installed = false;

void writeRecord(const Record& record)
{
    // The kernel gives the new file the mode the umask leaves, as any save does.
    int fd = ::open(record.temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && ::unlink(record.temporary) == 0)
        fd = ::open(record.temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    const bool written = writeAll(fd, record.contents, record.length) && ::fsync(fd) == 0;
    if (::close(fd) == 0 && written && ::rename(record.temporary, record.target) == 0)
        return;
    ::unlink(record.temporary);
}

extern "C" void fatalSignal(int number)
{
    const int saved = errno;
    if (!crashed.test_and_set())
        if (const Record* record = current.load())
            writeRecord(*record);
    // The program ends as it would have without this handler: the signal comes again, or comes
    // back with its fault, once the handler returns.
    for (std::size_t k = 0; k < FatalSignalCount; ++k)
        if (FatalSignals[k] == number) {
            struct sigaction before = previous[k];
            if (!(before.sa_flags & SA_SIGINFO) && before.sa_handler == SIG_IGN)
                before.sa_handler = SIG_DFL;
            ::sigaction(number, &before, nullptr);
        }
    ::raise(number);
    errno = saved;
}

}  // namespace

KeptThroughCrash::KeptThroughCrash()
{
    if (installed)
        return;
    installed = true;
    struct sigaction action {};
    action.sa_handler = fatalSignal;
    sigfillset(&action.sa_mask);
    for (std::size_t k = 0; k < FatalSignalCount; ++k)
        ::sigaction(FatalSignals[k], &action, &previous[k]);
}

KeptThroughCrash::~KeptThroughCrash()
{
    current.store(nullptr);
    for (std::size_t k = 0; k < FatalSignalCount; ++k)
        ::sigaction(FatalSignals[k], &previous[k], nullptr);
    installed = false;
}

void KeptThroughCrash::keep(const std::filesystem::path& target, const std::string& contents)
{
    const std::string path = target.string();
    // A name the saves' own temporaries never take, and one the next save removes if left.
    const std::string temporary = (target.parent_path() / ("." + target.filename().string() + "." +
                                                           std::to_string(::getpid()) + "-99")).string();
    Record* published = current.load();
    if (path.empty() || temporary.size() >= sizeof Record::temporary || path.size() >= sizeof Record::target ||
        contents.size() > sizeof Record::contents) {
        current.store(nullptr);
        return;
    }
    Record& next = published == &records[0] ? records[1] : records[0];
    std::memcpy(next.target, path.c_str(), path.size() + 1);
    std::memcpy(next.temporary, temporary.c_str(), temporary.size() + 1);
    std::memcpy(next.contents, contents.data(), contents.size());
    next.length = contents.size();
    current.store(&next);
}

void failWritesInsteadOfEnding()
{
    // A handler that does nothing, not SIG_IGN, which the programs the game starts would inherit.
    struct sigaction action {};
    action.sa_handler = [](int) {};
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGXFSZ, &action, nullptr);
    ::sigaction(SIGPIPE, &action, nullptr);
}

}  // namespace brinemark
