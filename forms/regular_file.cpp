#include "regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brinemark {

int openRegularFile(const std::filesystem::path& file)
{
    // O_NONBLOCK: opening a pipe with no writer would otherwise wait for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isRegularFile(const std::filesystem::path& file)
{
    const int fd = openRegularFile(file);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

OpenRegularFile::~OpenRegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

OpenRegularFile& OpenRegularFile::operator=(OpenRegularFile&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

std::string OpenRegularFile::openedName() const { return "/proc/self/fd/" + std::to_string(fd_); }

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    const int fd = openRegularFile(file);
    if (fd < 0)
        return std::nullopt;
    // Sized from the file, not from the limit: filling a buffer of the limit's size would cost a
    // small file as much as a large one. A file that grows meanwhile is read on, up to the limit.
    struct stat info {};
    const std::size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    constexpr std::size_t MinimumChunk = 4096;
    std::string contents;
    std::size_t filled = 0;
    while (filled < maxBytes) {
        if (filled == contents.size()) {
            const std::size_t wanted = std::max({expected + 1, contents.size() * 2, MinimumChunk});
            contents.resize(std::min(maxBytes, wanted));
        }
        const ssize_t got = ::read(fd, contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    contents.resize(filled);
    return contents;
}

}  // namespace brinemark
