#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace brinemark {

// Resolves a file name such as "Images\logo3.jpg" against a base folder: backslashes and slashes
// separate components, and each component is matched without regard to letter case.
// Nothing when the file does not exist.
std::optional<std::filesystem::path> findFile(const std::filesystem::path& base, std::string_view name);

// As findFile, for a file that may not exist yet: folders and an existing file are matched
// without regard to case, a new file keeps the name as written.
std::filesystem::path fileToWrite(const std::filesystem::path& base, std::string_view name);

}  // namespace brinemark
