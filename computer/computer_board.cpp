/*
 * Runs the computer's turn as a chain of timers in which one step arms the next. After a delay the
 * dice are thrown, a decision picks a die and a flight carries it to its symbol; then another
 * decision follows or, after CARGO, the check for the turn's end. When no die is worth keeping,
 * the chain goes back to the delay while throws remain. flight_ carries the chosen die, its symbol
 * and the step count between these callbacks.
 */
#include "computer_board.h"

#include "computer_move.h"
#include "palette.h"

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
    for (int seat = ComputerSeat + 1; seat < SeatCount; ++seat)
        setScoreBox(seat, 0);
    // A game resumed in the computer's turn has its chain started here.
    if (state.resuming == 1 && state.currentPlayer == ComputerSeat)
        throwDelayTimer.start();
}

void ComputerBoard::turnEnded()
{
    decisionTimer.stop();
    awaitingDice_ = false;
}

void ComputerBoard::newGameStarting()
{
    // The computer's turn in progress belongs to the old game.
    throwDelayTimer.stop();
    decisionTimer.stop();
    flightTimer.stop();
    // A flight cut off at step 10 would otherwise make the next one begin at step 11, since
    // setAside does not reset the count.
    flight_.progress = 0;
    awaitingDice_ = false;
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
    if (revealing()) {
        decisionTimer.stop();
        // Hands the decision over to revealEnded, which makes it as soon as the dice rest, without
        // another 2000 ms wait.
        awaitingDice_ = true;
        return;
    }
    decide();
}

void ComputerBoard::revealEnded()
{
    if (!awaitingDice_)
        return;
    awaitingDice_ = false;
    if (phase() != TurnPhase::TurnOver)
        decide();
}

void ComputerBoard::decide()
{
    if (const std::optional<Move> move = computerMove(faces(), places(), throwCount())) {
        setAside(move->die, move->symbol);
        return;
    }
    decisionTimer.stop();
    // After the last throw no timer is started, so the chain stops here.
    if (throwCount() < ThrowsPerTurn)
        throwDelayTimer.start();
}

void ComputerBoard::setAside(int die, int symbol)
{
    bringToFront(*dice[die]);
    flight_.die = die;
    flight_.symbol = symbol;
    awaitingDice_ = false;
    flightTimer.start();
    decisionTimer.stop();
}

void ComputerBoard::flightStep()
{
    const int steps = flightSteps(flight_.die);
    const int progress = ++flight_.progress;
    const Control& home = *homeSquares[flight_.die];
    const Control& target = *symbols[flight_.symbol];
    // Straight-line position: die 0 takes 25 steps, so at step 10 it has covered 10/25 of the way,
    // and at step 25 it is exactly on the target.
    const float left = static_cast<float>(home.Left + (double(target.Left) - home.Left) * progress / steps);
    const float top = static_cast<float>(home.Top + (double(target.Top) - home.Top) * progress / steps);
    // On its way from its home square to the symbol's column a die never stands on a square.
    if (progress < steps)
        moveDieLoose(flight_.die, left, top);
    else
        moveDie(flight_.die, left, top);
    if (progress == steps) {
        flight_.progress = 0;
        flightTimer.stop();
        // CARGO is the last symbol to fill, so no further decision is armed after it.
        if (flight_.symbol < Cargo)
            decisionTimer.start();
        sound("wav\\key.wav");
        announcePlace(flight_.die);
        if (flight_.symbol == Cargo)
            checkTurnOver();
    }
}

}  // namespace brinemark
