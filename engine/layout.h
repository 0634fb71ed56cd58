#pragma once

#include <array>

#include "game_size.h"

// Where every control of the game's screens stands, in twips inside its window. The screens,
// the picture generator and the tests all read these tables; the build writes them out for the
// scripts that drive the real program (layout.json in the build tree).
namespace brinemark::layout {

struct Box {
    float left = 0, top = 0, width = 0, height = 0;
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
        return {lefts[seat], diceTop + 2520, 1335, 675};
    }
};

inline constexpr BoardLayout HumanBoard{4320};
inline constexpr BoardLayout ComputerBoard{4200};

// The computer's board shows two large score boxes and keeps the other two small and hidden.
inline constexpr std::array<float, 2> ComputerScoreBoxLefts{6480, 8400};
inline constexpr std::array<Box, 2> ComputerHiddenScoreBoxes{{{10560, 6240, 855, 315}, {10560, 6720, 855, 315}}};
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

struct TitleLayout {
    // The controls sit inside the panel, whose inside starts at (-30, -120) in the window.
    static constexpr float PanelLeft = -30, PanelTop = -120;
    float width = 5445, height = 6570;
    Box panel{PanelLeft, PanelTop, 5640, 6720};
    Box title{PanelLeft + 360, PanelTop + 240, 4755, 1575};
    Box picture{PanelLeft + 360, PanelTop + 2100, 4800, 3120};
    Box restartButton{PanelLeft + 780, PanelTop + 5340, 3975, 435};
    Box okButton{PanelLeft + 960, PanelTop + 5880, 1695, 435};
    Box exitButton{PanelLeft + 2880, PanelTop + 5880, 1695, 435};
    Box notice{PanelLeft + 0, PanelTop + 6360, 5535, 285};
};
inline constexpr TitleLayout Title{};

struct OptionsLayout {
    float width = 5445, height = 6570;
    Box title{330, 120, 4755, 1695};
    Box logo{3600, 1800, 1500, 2085};
    Box rulesButton{720, 1920, 1935, 435};
    Box soundBox{720, 2640, 1695, 375};
    Box hideDesktopBox{720, 3240, 1935, 375};
    Box heading{240, 4080, 5160, 600};
    std::array<Box, SeatCount> playerButtons{{{360, 4680, 855, 735}, {1680, 4680, 855, 735}, {2940, 4680, 855, 735},
                                      {4200, 4680, 855, 735}}};
    Box webAddress{720, 5640, 3315, 375};
    Box exitButton{4560, 5640, 735, 375};
    Box notice{-30, 6180, 5535, 285};
};
inline constexpr OptionsLayout Options{};

// The three rules pages share their frame, heading and navigation; their texts are numbered as
// each page numbers them. A picture shows at its own size, so only its corner is given.
struct RulesPageLayout {
    float width = 12000, height = 9000;
    Box heading{0, 120, 12000, 360};
    Box pageNumber{0, 0, 1065, 240};
    Box exitButton{11160, 60, 735, 375};
    Box nextButton{10080, 8520, 1815, 375};
    Box previousButton{7680, 8520, 2295, 375};
};
inline constexpr RulesPageLayout RulesPages{};

struct RulesSummaryLayout {
    Box picture{8640, 4320, 0, 0};
    Box summaryHeading{120, 840, 2430, 285};
    Box voyage{120, 1320, 11415, 1005};
    Box turn{120, 1800, 11295, 1605};
    Box winner{120, 3360, 11535, 645};
    Box readyHeading{120, 4440, 2355, 285};
    Box choices{120, 4920, 11655, 645};
    Box seats{120, 5400, 7935, 1245};
    Box computer{120, 6720, 7575, 1485};
};
inline constexpr RulesSummaryLayout RulesSummary{};

struct ThrowingRulesLayout {
    Box picture{8040, 3840, 0, 0};
    Box throwingHeading{120, 600, 2085, 285};
    Box throwing{120, 1080, 11415, 885};
    Box invitation{120, 2160, 6255, 525};
    Box throwButton{6600, 2160, 2055, 495};
    Box settingAsideHeading{120, 3600, 11655, 645};
    Box settingAside{120, 4080, 7695, 645};
    // One line for each symbol, SHIP to CARGO.
    std::array<Box, SymbolCount> symbolLines{{{720, 4800, 6495, 405}, {720, 5160, 6615, 405}, {720, 5520, 6735, 405},
                                    {720, 5880, 7335, 405}, {720, 6240, 6015, 405}}};
    Box symbolValues{120, 6840, 11415, 885};
    Box throwAgain{120, 7920, 11775, 645};

    constexpr Box die(int i) const { return {5880 + 720.0f * i, 2760, 615, 615}; }
};
inline constexpr ThrowingRulesLayout ThrowingRules{};

struct ScoringRulesLayout {
    Box picture{9720, 4440, 0, 0};
    Box scoringHeading{120, 720, 3945, 285};
    Box noScore{120, 1200, 11655, 645};
    Box score{120, 1920, 11655, 1125};
    Box fewerThrows{120, 3240, 11655, 645};
    Box exampleHeading{120, 4080, 1935, 285};
    Box exampleIntroduction{120, 4530, 6735, 405};
    Box example{120, 5040, 9075, 1965};
    Box endHeading{120, 7200, 960, 285};
    Box end{120, 7680, 6735, 645};
    Box documentButton{120, 8520, 4275, 375};
};
inline constexpr ScoringRulesLayout ScoringRules{};

}  // namespace brinemark::layout
