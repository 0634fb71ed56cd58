/*
 * Builds the translated list of keys that a screen can show. The table keeps the key names and
 * their meanings as untranslated text, and keyList looks them up on each call. The table is text
 * alone: Board::keyPress has its own key tests, so a key changed there must be changed here too.
 */
#include <array>
#include <utility>

#include "screen.h"

namespace brinemark {

namespace {

// The keys and what they do; a row without keys heads the rows below it.
constexpr std::array<std::pair<const char*, const char*>, 13> Rows{{
    {"", BRINEMARK_TEXT("Keys", "On a board")},
    {BRINEMARK_TEXT("Keys", "Space or T"), BRINEMARK_TEXT("Keys", "Throw Dice")},
    {BRINEMARK_TEXT("Keys", "1 to 5, Left, Right"), BRINEMARK_TEXT("Keys", "Pick a die (it shows a frame)")},
    {BRINEMARK_TEXT("Keys", "S, C, M"), BRINEMARK_TEXT("Keys", "Set the picked die on SHIP, CAPTAIN or MATE")},
    {BRINEMARK_TEXT("Keys", "R, G"), BRINEMARK_TEXT("Keys", "Set the picked die on CREW or CARGO")},
    {BRINEMARK_TEXT("Keys", "H"), BRINEMARK_TEXT("Keys", "Send the picked die back to its place in the row")},
    {BRINEMARK_TEXT("Keys", "Ctrl+N"), BRINEMARK_TEXT("Keys", "New Game")},
    {BRINEMARK_TEXT("Keys", "Escape"), BRINEMARK_TEXT("Keys", "Exit, which saves the game")},
    {"", BRINEMARK_TEXT("Keys", "On every screen")},
    {BRINEMARK_TEXT("Keys", "Tab, Shift+Tab"), BRINEMARK_TEXT("Keys", "Move between the buttons and check boxes")},
    {BRINEMARK_TEXT("Keys", "Enter"),
     BRINEMARK_TEXT("Keys", "Press the button with the focus (Space too, but not on a board)")},
    {BRINEMARK_TEXT("Keys", "Ctrl+Plus, Ctrl+Minus, Ctrl+0"),
     BRINEMARK_TEXT("Keys", "Make the windows larger, smaller, or their usual size")},
    {BRINEMARK_TEXT("Keys", "F1"), BRINEMARK_TEXT("Keys", "This list; Escape closes it")},
}};

}  // namespace

KeyList Screen::keyList() const
{
    KeyList list{translate("Keys", "Brinemark Keys"), {}};
    // The array's size must equal its number of rows, since a spare row would hold null pointers
    // and *keys reads through the first of them. Heading rows get an empty key text without a
    // lookup.
    for (const auto& [keys, does] : Rows)
        list.rows.emplace_back(*keys ? translate("Keys", keys) : std::string(), translate("Keys", does));
    return list;
}

}  // namespace brinemark
