#include "regular_file.h"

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

std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes)
{
    const int fd = openRegularFile(file);
    if (fd < 0)
        return std::nullopt;
    std::string contents(maxBytes, '\0');
    std::size_t filled = 0;
    while (filled < maxBytes) {
        const ssize_t got = ::read(fd, contents.data() + filled, maxBytes - filled);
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
