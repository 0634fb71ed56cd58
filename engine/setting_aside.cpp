#include <algorithm>

#include "board.h"

namespace brinemark {

namespace {
constexpr std::array<const char*, 3> AcceptedFaces{"6", "5", "4"};
}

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
    Control& label = *Label4[die];
    bringToFront(label);
    if (TurnOver == 1)
        return;
    if (Timer1.enabled() || Timer5.enabled() || Timer8.enabled())
        return;
    if (label.Caption.empty())
        return;
    if (buttons != LeftButton)
        return;
    label.Left = label.Left + x - label.Width / 2;
    label.Top = label.Top + y - label.Height / 2;
}

// A die let go with its centre outside the board could never be reached again.
void Board::bringBackInside(Control& die)
{
    const float centreX = die.Left + die.Width / 2;
    const float centreY = die.Top + die.Height / 2;
    if (centreX >= 0 && centreX < Width && centreY >= 0 && centreY < Height)
        return;
    die.Left = std::clamp(die.Left, 0.0f, Width - die.Width);
    die.Top = std::clamp(die.Top, 0.0f, Height - die.Height);
}

void Board::drop(int i)
{
    if (humanLockedOut() || TurnOver == 1 || Timer1.enabled() || Timer5.enabled() || Timer8.enabled())
        return;
    Control& die = *Label4[i];
    bringBackInside(die);

    for (int k = 0; k < 5; ++k) {
        if (!inDropZone(die, *Image1[k]))
            continue;
        sound("wav\\key.wav");
        bool accepted;
        if (k < Crew) {
            accepted = die.Caption == AcceptedFaces[k];
        } else {
            accepted = true;
            for (int j = 0; j < 5; ++j)
                accepted = accepted && !onSymbol(j, k);
        }
        moveOnto(die, accepted ? *Image1[k] : *Label7[i]);
    }

    for (int k = 0; k < 5; ++k) {
        if (inDropZone(die, *Label7[k])) {
            moveOnto(die, *Label7[i]);
            sound("wav\\click.wav");
        }
    }

    PlacedCount = 0;
    for (int j = 0; j < 5; ++j)
        for (int m = 0; m < 5; ++m)
            if (onSymbol(j, m))
                ++PlacedCount;
    if (PlacedCount == 5)
        checkturnover();
}

}  // namespace brinemark
