/*
 * Opens a picture file through a checked descriptor and sets up an image reader for it, trying the
 * decoder its extension names first.
 */
#include "file_reading.h"

#include <unistd.h>

#include "regular_file.h"

namespace brinemark {

bool openRegularFile(QFile& device, const std::filesystem::path& file)
{
    const int fd = openRegularFile(file);
    if (fd < 0)
        return false;
    // Only a successful open hands the descriptor to the device; otherwise it is closed here.
    if (device.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

void readPicture(QImageReader& reader, QFile& device, const std::filesystem::path& file)
{
    const qint64 start = device.pos();
    reader.setDevice(&device);
    // The dot is dropped and case ignored: ".PNG" becomes "png".
    reader.setFormat(QByteArray::fromStdString(file.extension().string()).mid(1).toLower());
    reader.setAutoDetectImageFormat(false);
    if (reader.canRead())
        return;
    // Asks every decoder, loading each in turn.
    device.seek(start);
    reader.setDevice(&device);
    reader.setFormat(QByteArray());
    reader.setAutoDetectImageFormat(true);
}

}  // namespace brinemark
