/*
 * Resolves file names written with either separator and in any letter case on file systems that
 * may tell cases apart. A name is split into components, and each is matched against the real
 * entries of the folder reached so far. findFile gives up at the first component without a match,
 * while fileToWrite carries on with the name as written.
 */
#include "paths.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>
#include <vector>

namespace brinemark {

namespace fs = std::filesystem;

namespace {

std::vector<std::string> components(std::string_view name)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            // Empty and "." components are dropped, so ".\Images\\logo3.jpg" gives "Images" and
            // "logo3.jpg". A ".." is kept.
            if (!part.empty() && part != ".")
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty() && part != ".")
        parts.push_back(part);
    return parts;
}

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative char values other than
               // EOF.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of folder whose name matches part; an exact match wins over others.
std::optional<fs::path> matchEntry(const fs::path& folder, const std::string& part)
{
    // With an error code the calls do not throw: a folder that cannot be listed counts as having
    // no match.
    std::error_code error;
    if (fs::exists(folder / part, error))
        return folder / part;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (equalIgnoringCase(it->path().filename().string(), part))
            return it->path();
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> findFile(const fs::path& base, std::string_view name)
{
    fs::path current = base;
    for (const std::string& part : components(name)) {
        auto next = matchEntry(current, part);
        if (!next)
            return std::nullopt;
        current = *next;
    }
    return current;
}

fs::path fileToWrite(const fs::path& base, std::string_view name)
{
    const std::vector<std::string> parts = components(name);
    fs::path current = base;
    for (const std::string& part : parts) {
        auto next = matchEntry(current, part);
        // Creates nothing on disk; below a missing folder the remaining components are simply
        // appended.
        current = next ? *next : current / part;
    }
    return current;
}

}  // namespace brinemark
