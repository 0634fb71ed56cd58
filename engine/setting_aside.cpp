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
    if (waiting() || phase_ == TurnPhase::Rolling || faces_[die] == 0 || buttons != LeftButton)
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

void Board::dropAt(int die, float left, float top)
{
    if (humanLockedOut() || waiting() || phase_ == TurnPhase::Rolling)
        return;
    // A die not yet thrown cannot be lifted: it is let go where it lies.
    if (faces_[die] != 0)
        moveDie(die, left, top);
    // Each pass tests the die where the pass before it has left it.
    const Control& label = *dice[die];
    for (int symbol = 0; symbol < SymbolCount; ++symbol)
        if (inDropZone(label, *symbols[symbol]))
            setOnSymbol(die, symbol);
    for (int square = 0; square < DiceCount; ++square)
        if (inDropZone(label, *homeSquares[square]))
            sendHome(die);
    bringBackInside(die);
    announcePlace(die);
    if (diceOnSymbols(places_) == DiceCount)
        checkTurnOver();
}

void Board::setOnSymbol(int die, int symbol)
{
    // A die let go exactly on an empty CREW or CARGO lies there already, so finds it taken.
    const bool taken = symbolTakes(symbol, faces_[die], places_);
    sound("wav\\key.wav");
    moveOnto(die, taken ? *symbols[symbol] : *homeSquares[die]);
}

void Board::sendHome(int die)
{
    moveOnto(die, *homeSquares[die]);
    sound("wav\\click.wav");
}

}  // namespace brinemark
