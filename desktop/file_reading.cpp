#include "file_reading.h"

#include <unistd.h>

#include "regular_file.h"

namespace brinemark {

bool openRegularFile(QFile& device, const std::filesystem::path& file)
{
    const int fd = openRegularFile(file);
    if (fd < 0)
        return false;
    if (device.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

}  // namespace brinemark
