/*
 * Fixes the size of the options screen and the places of its controls at compile time.
 */
#pragma once

#include <array>

#include "game_size.h"
#include "layout.h"

namespace brinemark::layout {

// Where the options screen's controls stand.
struct OptionsLayout {
    // In twips, 15 to a pixel: 363 by 438 pixels.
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
// A list shorter than SeatCount would compile with its last boxes all zero.
static_assert(everyEntryGiven(Options.playerButtons));

}  // namespace brinemark::layout
