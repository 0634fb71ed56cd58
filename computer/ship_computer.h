#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace brinemark {

// The board on which one person, Orange, plays against the computer, Magenta.
class ShipComputer final : public Board {
public:
    static constexpr int ComputerCaption = 1;  // index in Label2
    static constexpr std::int16_t ComputerSeat = 1;

    ShipComputer(Platform& platform, GlobalState& state);
    void load() override;

    Timer& Timer3;  // throw delay
    Timer& Timer4;  // decision tick
    Timer& Timer6;  // die flight

    std::int16_t MovingDie = 0;
    std::int16_t TargetSlot = 0;
    std::int16_t MoveStep = 0;  // steps of the current flight so far; 0 when no die flies

    // Steps a flight of the given die takes.
    static int flightSteps(int die) { return 25 + 5 * die; }

private:
    bool humanLockedOut() const override { return state.CurrentPlayer == ComputerSeat; }
    void turnEnded() override;
    void newGameStarting() override;
    void turnHandedOver() override;
    void revealEnded() override;
    void arrangeScoreBoxes() override {}

    void throwDelayTick();
    void decisionTick();
    void decide();
    void setAside(int die, int symbol);
    void flightStep();

    // A decision tick came while the last faces of the throw were still rolling.
    bool decisionWaitsForReveal_ = false;
};

}  // namespace brinemark
