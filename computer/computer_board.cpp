#include "computer_board.h"

#include "computer_move.h"
#include "palette.h"
#include "screen_names.h"

namespace brinemark {

ComputerBoard::ComputerBoard(Platform& platform, GlobalState& state)
    : Board(platform, state, screen::ComputerBoard, layout::ComputerBoard),
      throwDelayTimer(addTimer(1000, [this] { throwDelayTick(); })),
      decisionTimer(addTimer(2000, [this] { decisionTick(); })),
      flightTimer(addTimer(20, [this] { flightStep(); }))
{
    for (int seat = 0; seat < 2; ++seat)
        scoreBoxes[seat]->Left = layout::ComputerScoreBoxLefts[seat];
    for (int seat = 2; seat < SeatCount; ++seat) {
        Control& box = *scoreBoxes[seat];
        const layout::Box& small = layout::ComputerHiddenScoreBoxes[seat - 2];
        box.Left = small.left;
        box.Top = small.top;
        box.Width = small.width;
        box.Height = small.height;
        box.Visible = false;
    }
    Control& caption = addLabel("Label2(1)", layout::ComputerCaption);
    caption.Caption = translate("ComputerBoard", "The computer is playing as magenta");
    caption.font = Font{"Arial", 15.75f, true};
    caption.ForeColor = palette::Magenta;
    caption.Alignment = Align::Center;
    computerCaption = &caption;
}

void ComputerBoard::load()
{
    Board::load();
    setScoreBox(2, 0);
    setScoreBox(3, 0);
    if (state.resuming == 1 && state.currentPlayer == ComputerSeat)
        throwDelayTimer.start();
}

void ComputerBoard::turnEnded()
{
    decisionTimer.stop();
    decisionWaitsForReveal_ = false;
}

void ComputerBoard::newGameStarting()
{
    // The computer's turn in progress belongs to the old game.
    throwDelayTimer.stop();
    decisionTimer.stop();
    flightTimer.stop();
    flightProgress = 0;
    decisionWaitsForReveal_ = false;
}

void ComputerBoard::turnHandedOver()
{
    if (state.currentPlayer == ComputerSeat)
        throwDelayTimer.start();
}

void ComputerBoard::throwDelayTick()
{
    throwDice();
    throwDelayTimer.stop();
    decisionTimer.start();
}

void ComputerBoard::decisionTick()
{
    if (revealTimer.enabled()) {
        decisionTimer.stop();
        decisionWaitsForReveal_ = true;
        return;
    }
    decide();
}

void ComputerBoard::revealEnded()
{
    if (!decisionWaitsForReveal_)
        return;
    decisionWaitsForReveal_ = false;
    if (!turnOver)
        decide();
}

void ComputerBoard::decide()
{
    if (const std::optional<Move> move = computerMove(faces(), places(), throwCount)) {
        setAside(move->die, move->symbol);
        return;
    }
    decisionTimer.stop();
    if (throwCount < ThrowsPerTurn)
        throwDelayTimer.start();
}

void ComputerBoard::setAside(int die, int symbol)
{
    bringToFront(*dice[die]);
    flyingDie = static_cast<std::int16_t>(die);
    flightTarget = static_cast<std::int16_t>(symbol);
    flightTimer.start();
    decisionTimer.stop();
}

void ComputerBoard::flightStep()
{
    ++flightProgress;
    const int steps = flightSteps(flyingDie);
    const Control& home = *homeSquares[flyingDie];
    const Control& target = *symbols[flightTarget];
    const float left = static_cast<float>(home.Left + (double(target.Left) - home.Left) * flightProgress / steps);
    const float top = static_cast<float>(home.Top + (double(target.Top) - home.Top) * flightProgress / steps);
    // On its way from its home square to the symbol's column a die never stands on a square.
    if (flightProgress < steps)
        moveDieLoose(flyingDie, left, top);
    else
        moveDie(flyingDie, left, top);
    if (flightProgress == steps) {
        flightProgress = 0;
        flightTimer.stop();
        if (flightTarget < Cargo)
            decisionTimer.start();
        sound("wav\\key.wav");
        if (flightTarget == Cargo) {
            placedCount = DiceCount;
            checkTurnOver();
        }
    }
}

}  // namespace brinemark
