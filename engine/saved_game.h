#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "global_state.h"

namespace brinemark {

class GameFiles;

inline constexpr const char* SavedGameFile = "lastgame.inf";

// The position at the start of a seat's turn, as "lastgame.inf" keeps it.
struct SavedGame {
    int playerCount = 0;
    int currentPlayer = 0;
    int round = 0;
    int computerOpponent = 0;
    std::array<int, SeatCount> totals{};
    int soundOn = 0;
    int hideDesktop = 0;
    friend bool operator==(const SavedGame&, const SavedGame&) = default;
};

inline constexpr int SavedGameFieldCount = 6 + SeatCount;
// The record's fields in the file's order.
std::array<int, SavedGameFieldCount> fieldsOf(const SavedGame& game);
std::array<int*, SavedGameFieldCount> fieldsOf(SavedGame& game);

// The shared state as a record and back; the totals are those a board opens with.
SavedGame savedGameOf(const GlobalState& state);
void restoreSavedGame(GlobalState& state, const SavedGame& game);

// One line of a decimal number for each field, each ended by CR LF.
std::string formatSavedGame(const SavedGame& game);

// Saves the game in the working directory's "lastgame.inf", whole or not at all. False on failure.
bool writeSavedGame(const SavedGame& game, GameFiles& files);

// How far a file's contents could be read.
struct SavedGameParse {
    SavedGame game;
    int fieldsRead = 0;   // SavedGameFieldCount when every line was read
    bool inRange = false;  // the values are a position a board can open with
};
SavedGameParse parseSavedGame(std::string_view contents);

// Reads the saved game into the state. On a failure to read a line, the fields before it keep
// their new values; a file whose values no board can open with changes nothing. True on success.
bool readSavedGame(GlobalState& state, GameFiles& files);

}  // namespace brinemark
