#include "working_directory_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "paths.h"
#include "regular_file.h"

namespace brinemark {

namespace fs = std::filesystem;

bool writeAll(int fd, const char* data, std::size_t left)
{
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

namespace {

// Set as the program starts.
const fs::file_time_type programStart = fs::file_time_type::clock::now();

// Writes the complete record to an open file and makes it durable.
bool writeDurably(int fd, const std::string& record)
{
    return writeAll(fd, record.data(), record.size()) && ::fsync(fd) == 0;
}

bool isRefusal(int error) { return error == EACCES || error == EPERM; }

// The mode a file created now gets: read and write for everyone, less the umask.
mode_t creationMode()
{
    // The process's umask as the kernel reports it, without changing it under other threads.
    if (const auto status = readRegularFile("/proc/self/status", 4096)) {
        const std::size_t at = status->find("\nUmask:");
        if (at != std::string::npos)
            return 0666 & ~static_cast<mode_t>(std::strtoul(status->c_str() + at + 7, nullptr, 8));
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The record in an unnamed file of the folder, named only once complete, so that a process
// killed while writing leaves nothing behind. False, with nothing named, when that cannot be done;
// refused tells whether the folder refused the file.
bool writeUnnamedThenName(const std::string& record, const fs::path& folder, const std::string& prefix, std::string& named,
                          bool& refused)
{
    // The kernel applies the umask to the mode given here.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        refused = isRefusal(errno);
        return false;
    }
    bool done = writeDurably(fd, record);
    if (done) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        done = false;
        for (int attempt = 0; attempt < 8 && !done; ++attempt) {
            named = (folder / (prefix + std::to_string(::getpid()) + "-" + std::to_string(attempt))).string();
            done = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!done && errno != EEXIST) {
                refused = isRefusal(errno);
                break;
            }
        }
    }
    return ::close(fd) == 0 && done;
}

// The same through a named temporary file, where the folder has no unnamed files.
bool writeTemporaryFile(const std::string& record, const fs::path& folder, const std::string& prefix, std::string& named,
                        bool& refused)
{
    named = (folder / (prefix + "XXXXXX")).string();
    const int fd = ::mkstemp(named.data());
    if (fd < 0) {
        refused = isRefusal(errno);
        return false;
    }
    // mkstemp makes its file private whatever the umask; give it the mode any new file gets.
    const bool written = writeDurably(fd, record) && ::fchmod(fd, creationMode()) == 0;
    if (::close(fd) == 0 && written)
        return true;
    std::error_code error;
    fs::remove(named, error);
    return false;
}

// Where the folder takes no new file but the file itself may be written, the record goes
// into it in place. A process killed meanwhile leaves a torn record, which the reader rejects.
// Only a regular file is written: never a pipe or a device, nor a link's target.
bool rewriteInPlace(const std::string& record, const fs::path& target)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool done = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0 &&
                      writeDurably(fd, record);
    return ::close(fd) == 0 && done;
}

// A name writeUnnamedThenName ("<pid>-<attempt>") or writeTemporaryFile (six letters or digits)
// gives, after the prefix.
bool isTemporaryName(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return false;
    name.remove_prefix(prefix.size());
    auto digits = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::size_t dash = name.find('-');
    if (dash != std::string_view::npos)
        return digits(name.substr(0, dash)) && digits(name.substr(dash + 1));
    return name.size() == 6 &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Removes the temporaries a writer ended part-way left: those named as the writers name them and
// last changed before this program started (a later one may be another running copy's).
void removeStaleTemporaries(const fs::path& folder, std::string_view prefix)
{
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        const bool regular = entry->symlink_status(ignored).type() == fs::file_type::regular;
        if (regular && isTemporaryName(entry->path().filename().string(), prefix) &&
            entry->last_write_time(ignored) < programStart)
            fs::remove(entry->path(), ignored);
    }
}

}  // namespace

bool writeWhole(const fs::path& target, const std::string& record, const std::string& temporaryName)
{
    const fs::path folder = target.parent_path();
    const std::string prefix = "." + temporaryName + ".";
    removeStaleTemporaries(folder, prefix);
    std::string temporary;
    bool refused = false;
    if (writeUnnamedThenName(record, folder, prefix, temporary, refused) ||
        (!refused && writeTemporaryFile(record, folder, prefix, temporary, refused))) {
        std::error_code error;
        fs::rename(temporary, target, error);
        if (!error)
            return true;
        // A sticky folder lets us add files but not replace another's.
        refused = isRefusal(error.value());
        fs::remove(temporary, error);
    }
    // A full disk or a folder in the way is not a refusal: the file there stays as it is.
    return refused && rewriteInPlace(record, target);
}

std::optional<std::string> WorkingDirectoryFiles::read(const std::string& name, std::size_t maxBytes)
{
    const auto file = findFile(folder_, name);
    if (!file)
        return std::nullopt;
    return readRegularFile(*file, maxBytes);
}

bool WorkingDirectoryFiles::write(const std::string& name, const std::string& contents)
{
    if (withheld_) {
        *withheld_ = Write{name, contents};
        return true;
    }
    return writeWhole(fileToWrite(folder_, name), contents, name);
}

fs::path WorkingDirectoryFiles::pathOf(const std::string& name) const { return fileToWrite(folder_, name); }

std::optional<WorkingDirectoryFiles::Write> WorkingDirectoryFiles::withheld(const std::function<void()>& writes)
{
    std::optional<Write> last;
    withheld_ = &last;
    writes();
    withheld_ = nullptr;
    return last;
}

}  // namespace brinemark
