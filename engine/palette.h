#pragma once

#include "controls.h"

namespace brinemark::palette {

inline constexpr Rgb BoardBlue = rgb(41, 65, 137);
inline constexpr Rgb BackdropBlue = rgb(49, 135, 215);
inline constexpr Rgb Navy = rgb(0, 0, 128);  // the title and options screens
inline constexpr Rgb WindowGrey = rgb(192, 192, 192);
inline constexpr Rgb Yellow = rgb(255, 255, 0);
inline constexpr Rgb Orange = rgb(255, 128, 0);
inline constexpr Rgb Magenta = rgb(255, 0, 255);
inline constexpr Rgb Green = rgb(0, 255, 0);
inline constexpr Rgb PanelRed = rgb(128, 0, 0);  // behind the symbol column
inline constexpr Rgb PanelBrown = rgb(128, 64, 0);
inline constexpr Rgb PageBlue = rgb(0, 0, 255);  // the rules pages

}  // namespace brinemark::palette
