#pragma once

#include <filesystem>

#include <QFile>

namespace brinemark {

// Opens the file into device for reading only when it is a regular file (openRegularFile), so
// that Qt never opens a pipe or a device by name.
bool openRegularFile(QFile& device, const std::filesystem::path& file);

}  // namespace brinemark
