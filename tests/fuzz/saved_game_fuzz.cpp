// Every byte string, read as "lastgame.inf", is either a position some game can reach or rejected.
// The same entry runs under libFuzzer (clang) and as a replay of the corpus (any compiler).

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "memory_files.h"
#include "saved_game.h"

namespace {

using brinemark::GlobalState;
using brinemark::SavedGame;

constexpr std::size_t ScoreBoxCharacters = 4;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "saved-game reader: %s\n", what);
    std::abort();
}

void require(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

// What a board needs of a position it opens with, stated as what it shows: a seat whose banner it
// has among the seats in play, a round of the game, a total a score box shows whole, and the
// computer only as the second of two seats; the flags as the state keeps them.
bool boardCanShow(const SavedGame& g)
{
    const bool seats = g.playerCount >= 2 && g.playerCount <= brinemark::SeatCount;
    const bool seat = g.currentPlayer >= 0 && g.currentPlayer < g.playerCount;
    const bool round = g.round >= 1 && g.round <= brinemark::RoundCount;
    const bool computer = g.computerOpponent == 0 || g.playerCount == 2;
    bool totals = true;
    for (int total : g.totals)
        totals = totals && std::to_string(total).size() <= ScoreBoxCharacters;
    const bool flags = g.soundOn >= INT16_MIN && g.soundOn <= INT16_MAX && (g.hideDesktop == 0 || g.hideDesktop == 1);
    return seats && seat && round && computer && totals && flags;
}

// A state no file can produce, so that every field the reader writes shows.
GlobalState sentinelState()
{
    GlobalState s;
    s.playerCount = s.currentPlayer = s.round = s.computerOpponent = -7777;
    s.savedTotals.fill(-7777);
    s.soundOn = s.hideDesktop = -7777;
    s.resuming = 5;
    return s;
}

void checkParse(std::string_view contents)
{
    const brinemark::SavedGameParse parse = brinemark::parseSavedGame(contents);
    require(parse.fieldsRead >= 0 && parse.fieldsRead <= brinemark::SavedGameFieldCount, "fieldsRead outside the record");
    if (parse.fieldsRead < brinemark::SavedGameFieldCount)
        require(!parse.inRange, "a short file was accepted");
    if (parse.inRange) {
        require(boardCanShow(parse.game), "an accepted record holds a position no board can show");
        // What the game writes for this position reads back as the same position.
        const brinemark::SavedGameParse again = brinemark::parseSavedGame(brinemark::formatSavedGame(parse.game));
        require(again.inRange && again.fieldsRead == brinemark::SavedGameFieldCount && again.game == parse.game,
                "an accepted record does not survive writing and reading");
    }
}

void checkRead(std::string_view contents)
{
    brinemark::testing::MemoryFiles files;
    files.write(brinemark::SavedGameFile, std::string(contents));
    GlobalState state = sentinelState();
    const bool read = brinemark::readSavedGame(state, files);
    require(state.resuming == 5, "the reader touched Resuming");
    if (read) {
        require(boardCanShow(savedGameOf(state)), "readSavedGame accepted a position no board can show");
        return;
    }
    // A rejected file changes only the fields before its first unreadable line, and those to what
    // they read; a complete file out of range changes nothing.
    const brinemark::SavedGameParse parse = brinemark::parseSavedGame(contents.substr(0, 4096));
    const int changed = parse.fieldsRead == brinemark::SavedGameFieldCount ? 0 : parse.fieldsRead;
    const auto after = fieldsOf(savedGameOf(state));
    const auto parsed = fieldsOf(parse.game);
    const auto before = fieldsOf(savedGameOf(sentinelState()));
    for (int field = 0; field < brinemark::SavedGameFieldCount; ++field)
        require(after[field] == (field < changed ? parsed[field] : before[field]),
                "a rejected file changed a field it had not read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view contents(reinterpret_cast<const char*>(data), size);
    checkParse(contents);
    checkRead(contents);
    return 0;
}
