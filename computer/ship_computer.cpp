/*
 * Runs the computer's seat through timer callbacks: Timer3 throws, Timer4 decides and Timer6 moves
 * the chosen die. Each callback starts the timer for what follows, so the turn goes on without any
 * loop or waiting. decisionWaitsForReveal_ passes a decision from a tick that came too early to
 * revealEnded.
 */
#include "ship_computer.h"

#include "computer_move.h"
#include "screen_names.h"

namespace brinemark {

namespace {

constexpr Rgb Magenta = rgb(255, 0, 255);
constexpr float DiceTop = 4200;

}  // namespace

ShipComputer::ShipComputer(Platform& platform, GlobalState& state)
    : Board(platform, state, screen::ComputerBoard, DiceTop),
      Timer3(addTimer(1000, [this] { throwDelayTick(); })),
      Timer4(addTimer(2000, [this] { decisionTick(); })),
      Timer6(addTimer(20, [this] { flightStep(); }))
{
    Label5[0]->Left = 6480;
    Label5[1]->Left = 8400;
    const std::array<float, 2> smallBoxTops{6240, 6720};
    // Seats 2 and 3 get small boxes 480 apart; at a height of 315 that leaves a gap of 165 between
    // them.
    for (int seat = 2; seat < 4; ++seat) {
        Control& box = *Label5[seat];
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
    Label2[ComputerCaption] = &caption;
}

void ShipComputer::load()
{
    Board::load();
    setScoreBox(2, 0);
    setScoreBox(3, 0);
    if (state.Resuming == 1 && state.CurrentPlayer == ComputerSeat)
        Timer3.start();
}

void ShipComputer::turnEnded()
{
    Timer4.stop();
    decisionWaitsForReveal_ = false;
}

void ShipComputer::newGameStarting()
{
    // The computer's turn in progress belongs to the old game.
    Timer3.stop();
    Timer4.stop();
    Timer6.stop();
    // A flight cut short must not leave its count behind, because flightStep continues from it.
    MoveStep = 0;
    decisionWaitsForReveal_ = false;
}

void ShipComputer::turnHandedOver()
{
    if (state.CurrentPlayer == ComputerSeat)
        Timer3.start();
}

void ShipComputer::throwDelayTick()
{
    throwdice();
    Timer3.stop();
    Timer4.start();
}

void ShipComputer::decisionTick()
{
    // Timer4 stops as well, so the decision is made once, by revealEnded.
    if (Timer5.enabled()) {
        Timer4.stop();
        decisionWaitsForReveal_ = true;
        return;
    }
    decide();
}

void ShipComputer::revealEnded()
{
    if (!decisionWaitsForReveal_)
        return;
    decisionWaitsForReveal_ = false;
    if (TurnOver == 0)
        decide();
}

void ShipComputer::decide()
{
    if (const std::optional<Move> move = computerMove(faces(), places(), ThrowCount)) {
        setAside(move->die, move->symbol);
        return;
    }
    Timer4.stop();
    // After the third throw no timer is started, and the computer does nothing more in this turn.
    if (ThrowCount < 3)
        Timer3.start();
}

void ShipComputer::setAside(int die, int symbol)
{
    bringToFront(*Label4[die]);
    // flightStep reads these two on every tick, so they must stay unchanged until the die lands.
    MovingDie = static_cast<std::int16_t>(die);
    TargetSlot = static_cast<std::int16_t>(symbol);
    Timer6.start();
    Timer4.stop();
}

void ShipComputer::flightStep()
{
    ++MoveStep;
    const int steps = flightSteps(MovingDie);
    const Control& home = *Label7[MovingDie];
    const Control& target = *Image1[TargetSlot];
    // Die 2 takes 35 steps, 700 ms at 20 ms each. From 3000 to 6500, step 7 gives 3700, and at
    // step 35 the fraction is 1, so the die lands exactly on the symbol.
    moveDie(MovingDie, static_cast<float>(home.Left + (double(target.Left) - home.Left) * MoveStep / steps),
            static_cast<float>(home.Top + (double(target.Top) - home.Top) * MoveStep / steps));
    if (MoveStep == steps) {
        MoveStep = 0;
        Timer6.stop();
        if (TargetSlot < Cargo)
            Timer4.start();
        sound("wav\\key.wav");
        if (TargetSlot == Cargo) {
            // computerMove offers CARGO only once the other four symbols are taken, so all five
            // are filled here, and the count is set before checkturnover runs.
            PlacedCount = 5;
            checkturnover();
        }
    }
}

}  // namespace brinemark
