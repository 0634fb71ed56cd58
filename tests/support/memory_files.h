#pragma once

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "platform.h"

namespace brinemark::testing {

// The game's files in memory, each name matched without regard to letter case.
class MemoryFiles final : public GameFiles {
public:
    std::optional<std::string> read(const std::string& name, std::size_t maxBytes) override
    {
        const auto file = find(name);
        if (file == files.end())
            return std::nullopt;
        return file->second.substr(0, maxBytes);
    }
    bool write(const std::string& name, const std::string& contents) override
    {
        const auto file = find(name);
        files[file == files.end() ? name : file->first] = contents;
        return true;
    }
    // The file's whole contents, or nothing when there is none.
    std::optional<std::string> contents(const std::string& name) const
    {
        const auto file = find(name);
        return file == files.end() ? std::nullopt : std::optional<std::string>(file->second);
    }

    std::map<std::string, std::string> files;  // by the name first written

private:
    std::map<std::string, std::string>::const_iterator find(const std::string& name) const
    {
        const auto sameName = [&name](const auto& file) {
            return std::equal(file.first.begin(), file.first.end(), name.begin(), name.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
        };
        return std::find_if(files.begin(), files.end(), sameName);
    }
};

}  // namespace brinemark::testing
