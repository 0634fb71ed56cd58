#pragma once

#include <array>
#include <string>
#include <string_view>

#include "rules.h"

namespace brinemark {

// The letters that set the picked die on each symbol in one language: the initials of its own
// names for the symbols. Where two names begin alike, the later takes another letter of its name.
struct SymbolLetters {
    std::string_view language;  // empty for English
    std::array<char, SymbolCount> letters;  // SHIP, CAPTAIN, MATE, CREW, CARGO
};

inline constexpr std::array<SymbolLetters, 4> SymbolLetterTable{{
    {"", {'S', 'C', 'M', 'R', 'G'}},   // Ship, Captain, Mate, cRew, carGo
    {"de", {'S', 'K', 'M', 'B', 'F'}},  // Schiff, Kapitän, Maat, Besatzung, Fracht
    {"fr", {'N', 'C', 'S', 'E', 'F'}},  // Navire, Capitaine, Second, Équipage, Fret
    {"es", {'B', 'C', 'P', 'R', 'G'}},  // Barco, Capitán, Piloto, tRipulación, carGa
}};

// The same in every language.
inline constexpr char ThrowLetter = 'T', HomeLetter = 'H';

// Each symbol's keys in a language (an unknown one is English): its own letter first, then the
// English letter where the language leaves it free. "K, C" for CAPTAIN in German.
std::array<std::string, SymbolCount> symbolKeys(std::string_view language);

// The symbol a letter sets the picked die on in a language, or -1.
int symbolOfKey(std::string_view language, char letter);

}  // namespace brinemark
