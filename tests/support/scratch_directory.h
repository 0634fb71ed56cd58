#pragma once

#include <filesystem>
#include <string_view>

namespace brinemark::testing {

// A folder of its own under the system's temporary folder, removed with everything in it when
// the object goes. Throws std::system_error when none can be made.
class ScratchDirectory {
public:
    explicit ScratchDirectory(std::string_view prefix = "brinemark-test");
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace brinemark::testing
