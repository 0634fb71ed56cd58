#pragma once

#include <array>
#include <cstdint>

#include "game_size.h"

namespace brinemark {

// The one record all screens share for the whole run.
struct GlobalState {
    std::int16_t playerCount = 0;       // seats in the game, 2 to SeatCount while a board is open
    std::int16_t soundOn = 0;           // sounds play only while this is exactly 1
    std::int16_t computerOpponent = 0;  // 1 when the computer plays seat 1 (Magenta)
    std::int16_t resuming = 0;          // 1 only while a saved game is being opened
    std::int16_t hideDesktop = 0;       // 1 when the full-screen backdrop is shown
    std::array<std::int16_t, SeatCount> savedTotals{};  // totals shown by a board as it opens
    std::int16_t currentPlayer = 0;
    std::int16_t round = 0;  // 1 to RoundCount during play; one more once the game has ended
};

}  // namespace brinemark
