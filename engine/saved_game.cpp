#include "saved_game.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "paths.h"
#include "regular_file.h"

namespace brinemark {

namespace fs = std::filesystem;

namespace {

// A saved game is a few short lines; anything longer than this is not one.
constexpr std::size_t MaxReadBytes = 4096;

bool writeAll(int fd, const std::string& text)
{
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// A whole number with an optional sign that fits in 16 bits.
std::optional<int> parseInt16(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 6)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    value = negative ? -value : value;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

// Any decimal number, possibly with a fraction; only whether it equals 1 matters.
std::optional<bool> parseEqualsOne(std::string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool digits = false, dot = false, fractionIsZero = true;
    std::string whole;  // the whole part without leading zeros
    for (char c : text) {
        if (c == '.' && !dot) {
            dot = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            digits = true;
            if (dot)
                fractionIsZero = fractionIsZero && c == '0';
            else if (!(whole.empty() && c == '0'))
                whole += c;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    return !negative && whole == "1" && fractionIsZero;
}

// A score box shows four characters whole.
constexpr int LowestShownTotal = -999;
constexpr int HighestShownTotal = 9999;

// What a board can open with: seats it has score boxes for, a seat and a round its banners can
// show, and totals its score boxes show. The computer's board shows Orange and Magenta alone.
bool inGameRange(const SavedGame& g)
{
    if (g.playerCount < 2 || g.playerCount > SeatCount)
        return false;
    if (g.computerOpponent != 0 && g.playerCount != 2)
        return false;
    if (g.currentPlayer < 0 || g.currentPlayer >= g.playerCount)
        return false;
    if (g.round < 1 || g.round > RoundCount)
        return false;
    for (int total : g.totals)
        if (total < LowestShownTotal || total > HighestShownTotal)
            return false;
    return true;
}

}  // namespace

std::array<int*, SavedGameFieldCount> fieldsOf(SavedGame& g)
{
    std::array<int*, SavedGameFieldCount> fields{&g.playerCount, &g.currentPlayer, &g.round, &g.computerOpponent};
    for (int seat = 0; seat < SeatCount; ++seat)
        fields[4 + seat] = &g.totals[seat];
    fields[4 + SeatCount] = &g.soundOn;
    fields[5 + SeatCount] = &g.hideDesktop;
    return fields;
}

std::array<int, SavedGameFieldCount> fieldsOf(const SavedGame& g)
{
    SavedGame copy = g;
    std::array<int, SavedGameFieldCount> values{};
    const auto fields = fieldsOf(copy);
    for (int field = 0; field < SavedGameFieldCount; ++field)
        values[field] = *fields[field];
    return values;
}

SavedGame savedGameOf(const GlobalState& s)
{
    SavedGame game{s.playerCount, s.currentPlayer, s.round, s.computerOpponent, {}, s.soundOn, s.hideDesktop};
    std::copy(s.savedTotals.begin(), s.savedTotals.end(), game.totals.begin());
    return game;
}

void restoreSavedGame(GlobalState& s, const SavedGame& g)
{
    auto narrow = [](int value) { return static_cast<std::int16_t>(value); };
    s.playerCount = narrow(g.playerCount);
    s.currentPlayer = narrow(g.currentPlayer);
    s.round = narrow(g.round);
    s.computerOpponent = narrow(g.computerOpponent);
    for (int seat = 0; seat < SeatCount; ++seat)
        s.savedTotals[seat] = narrow(g.totals[seat]);
    s.soundOn = narrow(g.soundOn);
    s.hideDesktop = narrow(g.hideDesktop);
}

std::string formatSavedGame(const SavedGame& g)
{
    std::string text;
    for (int value : fieldsOf(g))
        text += std::to_string(value) + "\r\n";
    return text;
}

namespace {

// Writes the complete record to an open file and makes it durable.
bool writeDurably(int fd, const std::string& record)
{
    return writeAll(fd, record) && ::fsync(fd) == 0;
}

bool isRefusal(int error) { return error == EACCES || error == EPERM; }

// The mode a file created now gets: read and write for everyone, less the umask.
mode_t creationMode()
{
    // The process's umask as the kernel reports it, without changing it under other threads.
    if (const auto status = readRegularFile("/proc/self/status", 4096)) {
        const std::size_t at = status->find("\nUmask:");
        if (at != std::string::npos)
            return 0666 & ~static_cast<mode_t>(std::strtoul(status->c_str() + at + 7, nullptr, 8));
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The record in an unnamed file of the folder, named only once complete, so that a process
// killed while writing leaves nothing behind. False, with nothing named, when that cannot be done;
// refused tells whether the folder refused the file.
bool writeUnnamedThenName(const std::string& record, const fs::path& folder, std::string& named, bool& refused)
{
    // The kernel applies the umask to the mode given here.
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) {
        refused = isRefusal(errno);
        return false;
    }
    bool done = writeDurably(fd, record);
    if (done) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd);
        done = false;
        for (int attempt = 0; attempt < 8 && !done; ++attempt) {
            named = (folder / (".lastgame.inf." + std::to_string(::getpid()) + "-" + std::to_string(attempt))).string();
            done = ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, named.c_str(), AT_SYMLINK_FOLLOW) == 0;
            if (!done && errno != EEXIST) {
                refused = isRefusal(errno);
                break;
            }
        }
    }
    return ::close(fd) == 0 && done;
}

// The same through a named temporary file, where the folder has no unnamed files.
bool writeTemporaryFile(const std::string& record, const fs::path& folder, std::string& named, bool& refused)
{
    named = (folder / ".lastgame.inf.XXXXXX").string();
    const int fd = ::mkstemp(named.data());
    if (fd < 0) {
        refused = isRefusal(errno);
        return false;
    }
    // mkstemp makes its file private whatever the umask; give it the mode any new file gets.
    const bool written = writeDurably(fd, record) && ::fchmod(fd, creationMode()) == 0;
    if (::close(fd) == 0 && written)
        return true;
    std::error_code error;
    fs::remove(named, error);
    return false;
}

// Where the folder takes no new file but the saved game itself may be written, the record goes
// into it in place. A process killed meanwhile leaves a torn record, which the reader rejects.
// Only a regular file is written: never a pipe or a device, nor a link's target.
bool rewriteInPlace(const std::string& record, const fs::path& target)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool done = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::ftruncate(fd, 0) == 0 &&
                      writeDurably(fd, record);
    return ::close(fd) == 0 && done;
}

}  // namespace

bool writeSavedGame(const SavedGame& game, const fs::path& workingDirectory)
{
    const fs::path target = fileToWrite(workingDirectory, SavedGameFile);
    const fs::path folder = target.parent_path();
    const std::string record = formatSavedGame(game);
    std::string temporary;
    bool refused = false;
    if (writeUnnamedThenName(record, folder, temporary, refused) ||
        (!refused && writeTemporaryFile(record, folder, temporary, refused))) {
        std::error_code error;
        fs::rename(temporary, target, error);
        if (!error)
            return true;
        // A sticky folder lets us add files but not replace another's.
        refused = isRefusal(error.value());
        fs::remove(temporary, error);
    }
    // A full disk or a folder in the way is not a refusal: the saved game there stays as it is.
    return refused && rewriteInPlace(record, target);
}

SavedGameParse parseSavedGame(std::string_view contents)
{
    SavedGameParse result;
    SavedGame& g = result.game;
    const auto fields = fieldsOf(g);
    for (int field = 0; field < SavedGameFieldCount; ++field) {
        const std::size_t end = contents.find('\n');
        if (end == std::string_view::npos && contents.empty())
            return result;
        const std::string_view line = contents.substr(0, end);
        contents.remove_prefix(end == std::string_view::npos ? contents.size() : end + 1);
        // The last field, the backdrop, is read as a flag.
        if (fields[field] != &g.hideDesktop) {
            auto value = parseInt16(line);
            if (!value)
                return result;
            *fields[field] = *value;
        } else {
            auto equalsOne = parseEqualsOne(line);
            if (!equalsOne)
                return result;
            g.hideDesktop = *equalsOne ? 1 : 0;
        }
        result.fieldsRead = field + 1;
    }
    result.inRange = inGameRange(g);
    return result;
}

bool readSavedGame(GlobalState& state, const fs::path& workingDirectory)
{
    const auto file = findFile(workingDirectory, SavedGameFile);
    if (!file)
        return false;
    const auto contents = readRegularFile(*file, MaxReadBytes);
    if (!contents)
        return false;

    const SavedGameParse parse = parseSavedGame(*contents);
    if (parse.fieldsRead == SavedGameFieldCount && !parse.inRange)
        return false;
    // The fields read take their new values even when a later one cannot be read.
    SavedGame restored = savedGameOf(state);
    const auto from = fieldsOf(parse.game);
    const auto to = fieldsOf(restored);
    for (int field = 0; field < parse.fieldsRead; ++field)
        *to[field] = from[field];
    restoreSavedGame(state, restored);
    return parse.fieldsRead == SavedGameFieldCount;
}

}  // namespace brinemark
