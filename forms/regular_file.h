#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace brinemark {

// Opens a file for reading only when it is a regular file, a link to one included, and never
// waits while opening: a pipe, a device or a folder in its place counts as missing.
// A descriptor the caller closes, or -1.
int openRegularFile(const std::filesystem::path& file);

bool isRegularFile(const std::filesystem::path& file);

// The first maxBytes bytes (or fewer) of a regular file; nothing when openRegularFile refuses it
// or reading fails.
std::optional<std::string> readRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace brinemark
