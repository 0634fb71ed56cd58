#include "computer_board.h"

#include "computer_move.h"
#include "screen_names.h"

namespace brinemark {

namespace {

constexpr Rgb Magenta = rgb(255, 0, 255);
constexpr float DiceTop = 4200;

}  // namespace

ComputerBoard::ComputerBoard(Platform& platform, GlobalState& state)
    : Board(platform, state, screen::ComputerBoard, DiceTop),
      throwDelayTimer(addTimer(1000, [this] { throwDelayTick(); })),
      decisionTimer(addTimer(2000, [this] { decisionTick(); })),
      flightTimer(addTimer(20, [this] { flightStep(); }))
{
    scoreBoxes[0]->Left = 6480;
    scoreBoxes[1]->Left = 8400;
    const std::array<float, 2> smallBoxTops{6240, 6720};
    for (int seat = 2; seat < 4; ++seat) {
        Control& box = *scoreBoxes[seat];
        box.Left = 10560;
        box.Top = smallBoxTops[seat - 2];
        box.Width = 855;
        box.Height = 315;
        box.Visible = false;
    }
    Control& caption = addLabel("Label2(1)", 5280, 7440, 5655, 405);
    caption.Caption = "The computer is playing as magenta";
    caption.font = Font{"Arial", 15.75f, true};
    caption.ForeColor = Magenta;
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
    if (throwCount < 3)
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
    moveDie(flyingDie, static_cast<float>(home.Left + (double(target.Left) - home.Left) * flightProgress / steps),
            static_cast<float>(home.Top + (double(target.Top) - home.Top) * flightProgress / steps));
    if (flightProgress == steps) {
        flightProgress = 0;
        flightTimer.stop();
        if (flightTarget < Cargo)
            decisionTimer.start();
        sound("wav\\key.wav");
        if (flightTarget == Cargo) {
            placedCount = 5;
            checkTurnOver();
        }
    }
}

}  // namespace brinemark
