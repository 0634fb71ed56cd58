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
        Label4[i]->Highlighted = i == die;
    pickedDie_ = die;
}

void Board::placeWithKeyboard(int die, const Control& target)
{
    Control& label = *Label4[die];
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
            placeWithKeyboard(pickedDie_, *Image1[symbol]);
        return true;
    }
    switch (key) {
    case 'H':
        if (pickedDie_ >= 0)
            placeWithKeyboard(pickedDie_, *Label7[pickedDie_]);
        return true;
    case KeySpace:
    case 'T': click(*Label2[ThrowButton]); return true;
    case 'N': click(*Label2[NewGameButton]); return true;
    case KeyEscape: click(*Label2[ExitButton]); return true;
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
        Label4[i]->Description = "Die " + std::to_string(i + 1) + ": " + face + ", " + lying +
                                 (Label4[i]->Highlighted ? ", picked" : "");
    }
    for (int seat = 0; seat < 4; ++seat)
        Label5[seat]->Description = std::string(seatNames[seat]) + ": " + Label5[seat]->Caption;
}

}  // namespace brinemark
