#pragma once

// How large a game is. Every table, loop and range check of the game is sized by these.
namespace brinemark {

inline constexpr int SeatCount = 4;
inline constexpr int RoundCount = 4;
inline constexpr int DiceCount = 5;
inline constexpr int SymbolCount = 5;
inline constexpr int ThrowsPerTurn = 3;
inline constexpr int HighestFace = 6;
// CREW and CARGO score; the other three dice are the officers.
inline constexpr int HighestTurnScore = 2 * HighestFace;
inline constexpr int HighestGameTotal = RoundCount * HighestTurnScore;

// Whether a table sized by these has every entry written out: one left out, as when a size
// grows, is value-initialised.
template <typename Table>
constexpr bool everyEntryGiven(const Table& table)
{
    for (const auto& entry : table)
        if (entry == typename Table::value_type{})
            return false;
    return true;
}

}  // namespace brinemark
