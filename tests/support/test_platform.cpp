#include "test_platform.h"

#include <cstdlib>
#include <system_error>

#include "all_screens.h"

namespace brinemark::testing {

ScratchDirectory::ScratchDirectory()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "brinemark-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        std::abort();
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory()
{
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, error);
    std::filesystem::remove_all(path_, error);
}

TestPlatform::TestPlatform()
    : platform{clock, screens, sound, pictures, random, display, desktop, directory.path()}
{
    screens.setListener(&windows);
    defineScreens(platform, state);
}

}  // namespace brinemark::testing
