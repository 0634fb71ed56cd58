#pragma once

#include <array>
#include <cstdint>

namespace brinemark {

// The one record all screens share for the whole run.
struct GlobalState {
    std::int16_t PlayerCount = 0;       // seats in the game, 2 to 4 while a board is open
    std::int16_t SoundOn = 0;           // sounds play only while this is exactly 1
    std::int16_t ComputerOpponent = 0;  // 1 when the computer plays seat 1 (Magenta)
    std::int16_t Resuming = 0;          // 1 only while a saved game is being opened
    std::int16_t HideDesktop = 0;       // 1 when the full-screen backdrop is shown
    std::array<std::int16_t, 4> SavedTotals{};  // totals shown by a board as it opens
    std::int16_t CurrentPlayer = 0;
    std::int16_t Round = 0;  // 1 to 4 during play; 5 once the game has ended
};

}  // namespace brinemark
