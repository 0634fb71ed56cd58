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

// The seat to play is a person's, whose turn is still running.
bool Board::diceInPlayersHands() const
{
    return !humanLockedOut() && !turnOver && !nextTurnTimer.enabled() && state.round <= 4;
}

bool Board::keyPress(int key)
{
    if (key >= '1' && key <= '5') {
        if (diceInPlayersHands())
            pickDie(key - '1');
        return true;
    }
    if (key == KeyLeft || key == KeyRight) {
        const int step = key == KeyLeft ? 4 : 1;
        if (diceInPlayersHands())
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
    case KeyWithCtrl | 'N': click(*newGameButton); return true;
    case KeyEscape: click(*exitButton); return true;
    default: return false;
    }
}

void Board::describe()
{
    if (spoken_.dieNames[0].empty()) {
        static constexpr std::array<const char*, SeatCount> seatTotals{
            BRINEMARK_TEXT("Board", "Orange: %1"), BRINEMARK_TEXT("Board", "Magenta: %1"),
            BRINEMARK_TEXT("Board", "Yellow: %1"), BRINEMARK_TEXT("Board", "Green: %1")};
        const std::string die = translate("Board", "Die %1");
        for (int i = 0; i < DiceCount; ++i)
            spoken_.dieNames[i] = fillPattern(die, i + 1) + ": ";
        spoken_.notThrown = translate("Board", "not thrown");
        spoken_.atHome = translate("Board", "at home");
        spoken_.elsewhere = translate("Board", "lying elsewhere");
        spoken_.picked = translate("Board", ", picked");
        for (int k = 0; k < SymbolCount; ++k)
            spoken_.onSymbol[k] = fillPattern(translate("Board", "on %1"), translate("Board", SymbolNames[k]));
        for (int seat = 0; seat < SeatCount; ++seat)
            spoken_.seatTotal[seat] = translate("Board", seatTotals[seat]);
    }
    for (int i = 0; i < DiceCount; ++i) {
        const DiePlace where = places_[i];
        const SpokenDie spoken{faces_[i], where, dice[i]->Highlighted};
        if (spoken == spokenDice_[i] && !dice[i]->Description.empty())
            continue;
        spokenDice_[i] = spoken;
        const std::string& lying = where.isHome()       ? spoken_.atHome
                                   : where.isOnSymbol() ? spoken_.onSymbol[where.symbol()]
                                                        : spoken_.elsewhere;
        // Written over the last one: a rolling die's changes at every frame.
        std::string& description = dice[i]->Description;
        description = spoken_.dieNames[i];
        description += faces_[i] == 0 ? spoken_.notThrown : std::to_string(faces_[i]);
        description += ", ";
        description += lying;
        if (dice[i]->Highlighted)
            description += spoken_.picked;
    }
    for (int seat = 0; seat < SeatCount; ++seat) {
        Control& box = *scoreBoxes[seat];
        if (box.Caption == spokenTotals_[seat] && !box.Description.empty())
            continue;
        spokenTotals_[seat] = box.Caption;
        box.Description = fillPattern(spoken_.seatTotal[seat], box.Caption);
    }
}

}  // namespace brinemark
