#include <string_view>

#include "board.h"

namespace brinemark {

namespace {

constexpr std::string_view SymbolKeys = "SCMRG";  // SHIP, CAPTAIN, MATE, cRew, carGo
// Far enough inside a target's corner to lie in its drop zone, not on the target itself.
constexpr float PlacementOffset = 15;

}  // namespace

void Board::pickDie(int die)
{
    for (int i = 0; i < 5; ++i)
        dice[i]->Highlighted = i == die;
    pickedDie_ = die;
}

void Board::placeWithKeyboard(int die, const Control& target)
{
    Control& label = *dice[die];
    const float centreX = target.Left + PlacementOffset + label.Width / 2;
    const float centreY = target.Top + PlacementOffset + label.Height / 2;
    mouseDown(label, LeftButton, label.Width / 2, label.Height / 2);
    mouseMove(label, LeftButton, centreX - label.Left, centreY - label.Top);
    mouseUp(label, LeftButton, label.Width / 2, label.Height / 2);
}

bool Board::keyPress(int key)
{
    if (key >= '1' && key <= '5') {
        pickDie(key - '1');
        return true;
    }
    if (key == KeyLeft || key == KeyRight) {
        const int step = key == KeyLeft ? 4 : 1;
        pickDie(pickedDie_ < 0 ? 0 : (pickedDie_ + step) % 5);
        return true;
    }
    const auto symbol = SymbolKeys.find(static_cast<char>(key));
    if (key < 128 && symbol != std::string_view::npos) {
        if (pickedDie_ >= 0)
            placeWithKeyboard(pickedDie_, *symbols[symbol]);
        return true;
    }
    switch (key) {
    case 'H':
        if (pickedDie_ >= 0)
            placeWithKeyboard(pickedDie_, *homeSquares[pickedDie_]);
        return true;
    case KeySpace:
    case 'T': click(*throwButton); return true;
    case 'N': click(*newGameButton); return true;
    case KeyEscape: click(*exitButton); return true;
    default: return false;
    }
}

void Board::describe()
{
    static constexpr std::array<const char*, 4> seatNames{"Orange", "Magenta", "Yellow", "Green"};
    for (int i = 0; i < DiceCount; ++i) {
        const DiePlace where = places_[i];
        const std::string lying = where.isHome()     ? "at home"
                                  : where.isOnSymbol() ? std::string("on ") + SymbolNames[where.symbol()]
                                                     : "lying elsewhere";
        const std::string face = faces_[i] == 0 ? "not thrown" : std::to_string(faces_[i]);
        dice[i]->Description = "Die " + std::to_string(i + 1) + ": " + face + ", " + lying +
                                 (dice[i]->Highlighted ? ", picked" : "");
    }
    for (int seat = 0; seat < 4; ++seat)
        scoreBoxes[seat]->Description = std::string(seatNames[seat]) + ": " + scoreBoxes[seat]->Caption;
}

}  // namespace brinemark
