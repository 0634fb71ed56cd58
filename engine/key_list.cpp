#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "board.h"
#include "board_keys.h"
#include "screen.h"

namespace brinemark {

namespace {

const SymbolLetters& lettersOf(std::string_view language)
{
    const auto found = std::find_if(SymbolLetterTable.begin(), SymbolLetterTable.end(),
                                    [language](const SymbolLetters& row) { return row.language == language; });
    return found != SymbolLetterTable.end() ? *found : SymbolLetterTable.front();
}

// The keys and what they do; a row without keys heads the rows below it. The symbols' rows
// follow the third, in the player's language.
constexpr int SymbolRowsAfter = 3;
constexpr std::pair<const char*, const char*> Rows[]{
    {"", BRINEMARK_TEXT("Keys", "On a board")},
    {BRINEMARK_TEXT("Keys", "Space or T"), BRINEMARK_TEXT("Keys", "Throw Dice")},
    {BRINEMARK_TEXT("Keys", "1 to 5, Left, Right"), BRINEMARK_TEXT("Keys", "Pick a die (it shows a frame)")},
    {BRINEMARK_TEXT("Keys", "H"), BRINEMARK_TEXT("Keys", "Send the picked die back to its place in the row")},
    {BRINEMARK_TEXT("Keys", "Ctrl+N"), BRINEMARK_TEXT("Keys", "New Game")},
    {BRINEMARK_TEXT("Keys", "Escape"), BRINEMARK_TEXT("Keys", "Exit, which saves the game")},
    {"", BRINEMARK_TEXT("Keys", "On every screen")},
    {BRINEMARK_TEXT("Keys", "Tab, Shift+Tab"), BRINEMARK_TEXT("Keys", "Move between the buttons and check boxes")},
    {BRINEMARK_TEXT("Keys", "Enter"),
     BRINEMARK_TEXT("Keys", "Press the button with the focus (Space too, but not on a board)")},
    {BRINEMARK_TEXT("Keys", "Ctrl+Plus, Ctrl+Minus, Ctrl+0"),
     BRINEMARK_TEXT("Keys", "Make the windows larger, smaller, or their usual size")},
    {BRINEMARK_TEXT("Keys", "F1"), BRINEMARK_TEXT("Keys", "This list; F1 or Escape closes it")},
};

}  // namespace

std::array<std::string, SymbolCount> symbolKeys(std::string_view language)
{
    const auto& own = lettersOf(language).letters;
    const auto& english = SymbolLetterTable.front().letters;
    std::array<std::string, SymbolCount> keys;
    for (int symbol = 0; symbol < SymbolCount; ++symbol) {
        keys[symbol] = own[symbol];
        const char fallback = english[symbol];
        if (std::find(own.begin(), own.end(), fallback) == own.end())
            (keys[symbol] += ", ") += fallback;
    }
    return keys;
}

int symbolOfKey(std::string_view language, char letter)
{
    const auto& own = lettersOf(language).letters;
    const auto& english = SymbolLetterTable.front().letters;
    if (const auto found = std::find(own.begin(), own.end(), letter); found != own.end())
        return static_cast<int>(found - own.begin());
    if (const auto found = std::find(english.begin(), english.end(), letter); found != english.end())
        return static_cast<int>(found - english.begin());
    return -1;
}

KeyList Screen::keyList() const
{
    KeyList list{translate("Keys", "Brinemark Keys"), {}};
    const auto keys = symbolKeys(platform.translator.language());
    const std::string setOn = translate("Keys", "Set the picked die on %1");
    for (std::size_t row = 0; row < std::size(Rows); ++row) {
        if (row == SymbolRowsAfter)
            for (int symbol = 0; symbol < SymbolCount; ++symbol)
                list.rows.emplace_back(keys[symbol], fillPattern(setOn, translate("Board", SymbolNames[symbol])));
        const auto& [which, does] = Rows[row];
        list.rows.emplace_back(*which ? translate("Keys", which) : std::string(), translate("Keys", does));
    }
    return list;
}

std::vector<const Control*> Board::keptClear() const
{
    std::vector<const Control*> kept(symbols.begin(), symbols.end());
    kept.insert(kept.end(), homeSquares.begin(), homeSquares.end());
    kept.insert(kept.end(), dice.begin(), dice.end());
    return kept;
}

}  // namespace brinemark
