#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace brinemark {

// Opens a file for reading only when it is a regular file, a link to one included, and never
// waits while opening: a pipe, a device or a folder in its place counts as missing.
// A descriptor the caller closes, or -1.
int openRegularFile(const std::filesystem::path& file);

bool isRegularFile(const std::filesystem::path& file);

// A file opened by openRegularFile, closed with this object.
class OpenRegularFile {
public:
    explicit OpenRegularFile(const std::filesystem::path& file) : fd_(openRegularFile(file)) {}
    ~OpenRegularFile();
    OpenRegularFile(OpenRegularFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OpenRegularFile& operator=(OpenRegularFile&& other) noexcept;

    bool isOpen() const { return fd_ >= 0; }
    // A name that opens this very file again, whatever is put at its own name meanwhile.
    std::string openedName() const;

private:
    int fd_;
};

// The first maxBytes bytes (or fewer) of a regular file; nothing when openRegularFile refuses it
// or reading fails.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace brinemark
