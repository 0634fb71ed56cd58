#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform.h"

namespace brinemark {

// The game's files in a folder of the machine: read under the regular-file guard, written
// through a temporary file renamed over the old one.
class WorkingDirectoryFiles final : public GameFiles {
public:
    explicit WorkingDirectoryFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::optional<std::string> read(const std::string& name, std::size_t maxBytes) override;
    bool write(const std::string& name, const std::string& contents) override;

    // The file that writes would write last, and its contents, found without writing it.
    struct Write {
        std::string name;
        std::string contents;
        friend bool operator==(const Write&, const Write&) = default;
    };
    std::optional<Write> withheld(const std::function<void()>& writes);
    // Where write() puts the file of that name.
    std::filesystem::path pathOf(const std::string& name) const;

private:
    std::filesystem::path folder_;
    std::optional<Write>* withheld_ = nullptr;  // while withheld() runs
};

// Writes all of data to the open file, through short writes and interruptions; only write(2), so
// a signal handler may call it too.
bool writeAll(int fd, const char* data, std::size_t size);

// Writes the file so that it holds either what it held or the contents, never a part: through a
// temporary file in its folder, renamed over it. Where the folder refuses new files but the file
// itself may be written, it is rewritten in place (a torn record is the reader's to reject). The
// file gets the mode the umask gives. Temporaries are named after temporaryName
// (".NAME.*"); those a writer ended part-way left before this program started are removed first.
// False on failure.
bool writeWhole(const std::filesystem::path& target, const std::string& contents, const std::string& temporaryName);

}  // namespace brinemark
