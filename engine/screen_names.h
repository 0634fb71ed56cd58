/*
 * Gives each screen's name a single spelling, so that code such as Ship's constructor passes a
 * constant instead of repeating the string.
 */
#pragma once

namespace brinemark::screen {

inline constexpr const char* Title = "Titlefrm";
inline constexpr const char* Backdrop = "Grey";
inline constexpr const char* Options = "Startplay2";
inline constexpr const char* HumanBoard = "ship";
inline constexpr const char* ComputerBoard = "shipcomputer";
inline constexpr const char* RulesPage1 = "Vorparules";
inline constexpr const char* RulesPage2 = "Vorparules2";
inline constexpr const char* RulesPage3 = "Vorparules2b";

}  // namespace brinemark::screen
