#pragma once

#include <array>

#include "game_size.h"

// Where every control of the boards stands, in twips inside its window; the other screens keep
// their layouts beside them. The screens, the picture generator and the tests all read these
// tables; the build writes them out for the scripts that drive the real program (layout.json in
// the build tree).
namespace brinemark::layout {

struct Box {
    float left = 0, top = 0, width = 0, height = 0;
    friend constexpr bool operator==(const Box&, const Box&) = default;
};

inline constexpr float DieSize = 975;
inline constexpr float RowPitch = 1200;  // between symbols, and between home squares

struct BoardLayout {
    float diceTop;  // the row of home squares
    Box logo{120, 120, 915, 1260};
    Box symbolPanel{2520, 1200, 1455, 6255};
    Box turnBanner{4440, 120, 7455, 1095};
    Box roundBanner{4440, 1320, 7455, 735};
    Box throwBanner{6480, diceTop - 1800, 3375, 735};
    Box hint{5280, diceTop + 1080, 5775, 375};
    Box turnResult{5160, diceTop + 1680, 6015, 735};
    Box notice{2280, 8160, 8175, 285};
    Box newGameButton{120, 7920, 2085, 495};
    Box exitButton{10560, 7920, 1245, 495};
    Box throwButton{5280, diceTop - 840, 5805, 615};

    constexpr Box symbol(int k) const { return {2760, 1440 + RowPitch * k, DieSize, DieSize}; }
    constexpr Box symbolName(int k) const { return {120, 1680 + RowPitch * k, 2175, 735}; }
    // The face SHIP, CAPTAIN or MATE takes, beside its symbol.
    constexpr Box officerFace(int k) const { return {4200, 1680 + RowPitch * k, 495, 735}; }
    constexpr Box home(int die) const { return {5280 + RowPitch * die, diceTop, DieSize, DieSize}; }
    // Where a score box stands before the seats in play are arranged.
    constexpr Box scoreBox(int seat) const
    {
        constexpr std::array<float, SeatCount> lefts{5160, 6720, 8280, 9840};
        static_assert(everyEntryGiven(lefts));
        return {lefts[seat], diceTop + 2520, 1335, 675};
    }
};

inline constexpr BoardLayout HumanBoard{4320};
inline constexpr BoardLayout ComputerBoard{4200};

// The computer's board shows two large score boxes and keeps the other two small and hidden.
inline constexpr std::array<float, 2> ComputerScoreBoxLefts{6480, 8400};
inline constexpr std::array<Box, SeatCount - 2> ComputerHiddenScoreBoxes{{{10560, 6240, 855, 315}, {10560, 6720, 855, 315}}};
static_assert(everyEntryGiven(ComputerHiddenScoreBoxes));
inline constexpr Box ComputerCaption{5280, 7440, 5655, 405};

// Score boxes of the seats in play on the human board: their spacing and the first one's left.
struct ScoreBoxRow {
    float spacing, firstLeft;
};
constexpr ScoreBoxRow scoreBoxRow(int seats)
{
    switch (seats) {
    case 2: return {1900, 1900 * 0.5f + 5590};
    case 3: return {1780, 5710};
    default: return {1660, 5160};
    }
}

}  // namespace brinemark::layout
