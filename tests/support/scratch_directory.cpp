#include "scratch_directory.h"

#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace brinemark::testing {

ScratchDirectory::ScratchDirectory(std::string_view prefix)
{
    std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "no scratch folder at " + pattern);
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    // A test may have taken its own rights away to make writing fail.
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(path_, error);
}

}  // namespace brinemark::testing
