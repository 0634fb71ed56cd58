#pragma once

#include <filesystem>

#include <QFile>
#include <QImageReader>

namespace brinemark {

// Opens the file into device for reading only when it is a regular file (openRegularFile), so
// that Qt never opens a pipe or a device by name.
bool openRegularFile(QFile& device, const std::filesystem::path& file);

// Reads the open picture as the format its file's name gives, which loads that format's decoder
// alone; a picture made in another format than its name says is still read, by its content.
void readPicture(QImageReader& reader, QFile& device, const std::filesystem::path& file);

}  // namespace brinemark
