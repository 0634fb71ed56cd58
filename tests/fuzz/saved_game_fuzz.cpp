// Every byte string, read as "lastgame.inf", is either a position some game can reach or rejected.
// The same entry runs under libFuzzer (clang) and as a replay of the corpus (any compiler).

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "saved_game.h"
#include "scratch_directory.h"

namespace {

using brinemark::GlobalState;
using brinemark::SavedGame;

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

bool inGameRange(const SavedGame& g)
{
    if (g.playerCount < 2 || g.playerCount > 4 || g.currentPlayer < 0 || g.currentPlayer >= g.playerCount)
        return false;
    if (g.round < 1 || g.round > 4 || (g.computerOpponent != 0 && g.playerCount != 2))
        return false;
    for (int total : g.totals)
        if (total < -999 || total > 9999)
            return false;
    return g.soundOn >= -32768 && g.soundOn <= 32767 && (g.hideDesktop == 0 || g.hideDesktop == 1);
}

// A state no file can produce, so that every field the reader writes shows.
GlobalState sentinelState()
{
    GlobalState s;
    s.playerCount = s.currentPlayer = s.round = s.computerOpponent = -7777;
    s.savedTotals = {-7777, -7777, -7777, -7777};
    s.soundOn = s.hideDesktop = -7777;
    s.resuming = 5;
    return s;
}

void checkParse(std::string_view contents)
{
    const brinemark::SavedGameParse parse = brinemark::parseSavedGame(contents);
    require(parse.fieldsRead >= 0 && parse.fieldsRead <= 10, "fieldsRead outside 0..10");
    if (parse.fieldsRead < 10)
        require(!parse.inRange, "a short file was accepted");
    if (parse.inRange) {
        require(inGameRange(parse.game), "an accepted record is outside the game's ranges");
        // What the game writes for this position reads back as the same position.
        const brinemark::SavedGameParse again = brinemark::parseSavedGame(brinemark::formatSavedGame(parse.game));
        require(again.inRange && again.fieldsRead == 10 && again.game == parse.game,
                "an accepted record does not survive writing and reading");
    }
}

void checkRead(std::string_view contents)
{
    static const brinemark::testing::ScratchDirectory folder("brinemark-fuzz");
    {
        std::ofstream out(folder.path() / brinemark::SavedGameFile, std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        if (!out)
            fail("cannot write the scratch file");
    }
    GlobalState state = sentinelState();
    const bool read = brinemark::readSavedGame(state, folder.path());
    require(state.resuming == 5, "the reader touched Resuming");
    if (read) {
        require(inGameRange(savedGameOf(state)), "readSavedGame accepted a record outside the game's ranges");
        return;
    }
    // A rejected file changes only the fields before its first unreadable line, and those to what
    // they read; a complete file out of range changes nothing.
    const brinemark::SavedGameParse parse = brinemark::parseSavedGame(contents.substr(0, 4096));
    const int changed = parse.fieldsRead == 10 ? 0 : parse.fieldsRead;
    const auto after = fieldsOf(savedGameOf(state));
    const auto parsed = fieldsOf(parse.game);
    const auto before = fieldsOf(savedGameOf(sentinelState()));
    for (int field = 0; field < 10; ++field)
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
