/*
 * Gives the three rules pages their positions as compile-time constants, one object per page plus
 * one for what they share. Each box reads left, top, width, height inside a window of 12000 by
 * 9000. A page combines the shared object with its own, so a change to the shared one moves things
 * on all three.
 */
#pragma once

#include <array>

#include "game_size.h"
#include "layout.h"

namespace brinemark::layout {

// The three rules pages share their frame, heading and navigation; their texts are numbered as
// each page numbers them. A picture shows at its own size, so only its corner is given.
struct RulesPageLayout {
    float width = 12000, height = 9000;
    Box heading{0, 120, 12000, 360};
    Box pageNumber{0, 0, 1065, 240};
    Box exitButton{11160, 60, 735, 375};
    Box nextButton{10080, 8520, 1815, 375};
    // Ends at 7680 + 2295 = 9975, leaving 105 before the next button at 10080.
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

    // Dice stand 720 apart and are 615 wide, so 105 stays free between them: die 2 starts at 7320.
    // The index isn't checked.
    constexpr Box die(int i) const { return {5880 + 720.0f * i, 2760, 615, 615}; }
};
inline constexpr ThrowingRulesLayout ThrowingRules{};
// An array initialiser with too few entries still compiles and fills the rest with default boxes;
// this stops the build instead.
static_assert(everyEntryGiven(ThrowingRules.symbolLines));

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
    // Shares the navigation buttons' row, ending at 4395, well left of the previous button.
    Box documentButton{120, 8520, 4275, 375};
};
inline constexpr ScoringRulesLayout ScoringRules{};

}  // namespace brinemark::layout
