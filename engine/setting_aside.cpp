#include <algorithm>

#include "board.h"

namespace brinemark {

bool Board::inDropZone(const Control& die, const Control& target) const
{
    // Each bound is worked out in double precision and compared in single precision.
    const auto bound = [](double value) { return static_cast<float>(value); };
    return bound(target.Left - target.Width / 2.0) < die.Left && bound(target.Left + double(target.Width)) > die.Left &&
           bound(target.Top - target.Height / 2.0) < die.Top && bound(target.Top + double(target.Height)) > die.Top;
}

void Board::dragStep(int die, int buttons, float x, float y)
{
    if (humanLockedOut())
        return;
    Control& label = *dice[die];
    bringToFront(label);
    if (waiting() || phase_ == TurnPhase::Rolling)
        return;
    if (faces_[die] == 0)
        return;
    if (buttons != LeftButton)
        return;
    moveDie(die, label.Left + x - label.Width / 2, label.Top + y - label.Height / 2);
}

// A die left lying with its centre outside the board could never be reached again.
void Board::bringBackInside(int die)
{
    const Control& label = *dice[die];
    const float centreX = label.Left + label.Width / 2;
    const float centreY = label.Top + label.Height / 2;
    if (centreX >= 0 && centreX < Width && centreY >= 0 && centreY < Height)
        return;
    moveDie(die, std::clamp(label.Left, 0.0f, Width - label.Width), std::clamp(label.Top, 0.0f, Height - label.Height));
}

void Board::drop(int i)
{
    if (humanLockedOut() || waiting() || phase_ == TurnPhase::Rolling)
        return;
    const Control& die = *dice[i];
    for (int k = 0; k < SymbolCount; ++k) {
        if (!inDropZone(die, *symbols[k]))
            continue;
        sound("wav\\key.wav");
        // A die let go exactly on an empty CREW or CARGO lies there already, so finds it taken.
        moveOnto(i, symbolTakes(k, faces_[i], places_) ? *symbols[k] : *homeSquares[i]);
    }

    for (int k = 0; k < DiceCount; ++k) {
        if (inDropZone(die, *homeSquares[k])) {
            moveOnto(i, *homeSquares[i]);
            sound("wav\\click.wav");
        }
    }
    bringBackInside(i);

    if (diceOnSymbols(places_) == DiceCount)
        checkTurnOver();
}

}  // namespace brinemark
