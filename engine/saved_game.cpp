/*
 * Keeps a game as text, one number to a line, and brings it back. Saving passes a SavedGame
 * through formatSavedGame to the file; reading passes the file's contents through parseSavedGame,
 * and restoreSavedGame then copies the result into the shared state. Both directions take their
 * field order from fieldsOf, so changing that order changes the file format.
 */
#include "saved_game.h"

#include <algorithm>
#include <cctype>

#include "platform.h"

namespace brinemark {

namespace {

// A saved game is a few short lines; anything longer than this is not one.
constexpr std::size_t MaxReadBytes = 4096;

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    // Lines are cut at '\n', so a file with "\r\n" endings leaves a '\r' at the end of each.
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
    // Six digits at most keep value below 1,000,000, so it cannot overflow an int before the
    // 16-bit range is checked. Leading zeros count towards the six.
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
    // Kept as text, so a long number cannot overflow. "001.00" leaves "1" with a zero fraction and
    // gives true; "1.5" and "-1" give false; a second dot or a lack of digits gives no value.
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
    // A round of RoundCount + 1 marks an ended game, so such a save is refused.
    if (g.round < 1 || g.round > RoundCount)
        return false;
    for (int total : g.totals)
        if (total < LowestShownTotal || total > HighestShownTotal)
            return false;
    return true;
}

}  // namespace

// The pointers lead into g and hold only while it lives. Their order is the order of lines in the
// file: the totals start at index 4, with the sound at 8 and the backdrop at 9.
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
    // The pointer version needs an object it may change, so it gets a copy, and the numbers are
    // taken out before that copy goes.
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
    // The cast would silently cut larger values; those parsed from a file already fit 16 bits.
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

bool writeSavedGame(const SavedGame& game, GameFiles& files)
{
    return files.write(SavedGameFile, formatSavedGame(game));
}

SavedGameParse parseSavedGame(std::string_view contents)
{
    SavedGameParse result;
    SavedGame& g = result.game;
    const auto fields = fieldsOf(g);
    for (int field = 0; field < SavedGameFieldCount; ++field) {
        const std::size_t end = contents.find('\n');
        // A last line without '\n' is still read: substr takes the rest and contents becomes
        // empty, so the next pass ends here. A blank line is not the end but a field that fails to
        // parse.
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
        // Counted after the value is stored, so a failure at index 3 leaves fieldsRead at 3, with
        // fields 0 to 2 filled.
        result.fieldsRead = field + 1;
    }
    result.inRange = inGameRange(g);
    return result;
}

bool readSavedGame(GlobalState& state, GameFiles& files)
{
    const auto contents = files.read(SavedGameFile, MaxReadBytes);
    if (!contents)
        return false;

    const SavedGameParse parse = parseSavedGame(*contents);
    if (parse.fieldsRead == SavedGameFieldCount && !parse.inRange)
        return false;
    // The fields read take their new values even when a later one cannot be read.
    SavedGame restored = savedGameOf(state);
    // Starting from the current state keeps its values for the fields not read. With three good
    // lines, the player count, current player and round are replaced while false is still
    // returned.
    const auto from = fieldsOf(parse.game);
    const auto to = fieldsOf(restored);
    for (int field = 0; field < parse.fieldsRead; ++field)
        *to[field] = from[field];
    restoreSavedGame(state, restored);
    return parse.fieldsRead == SavedGameFieldCount;
}

}  // namespace brinemark
