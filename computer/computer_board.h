#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace brinemark {

// The board on which one person, Orange, plays against the computer, Magenta.
class ComputerBoard final : public Board {
public:
    static constexpr std::int16_t ComputerSeat = 1;

    ComputerBoard(Platform& platform, GlobalState& state);
    void load() override;

    Control* computerCaption = nullptr;  // "The computer is playing as magenta"
    Timer& throwDelayTimer;
    Timer& decisionTimer;
    Timer& flightTimer;  // one step of a die's flight to its symbol

    std::int16_t flyingDie = 0;
    std::int16_t flightTarget = 0;
    std::int16_t flightProgress = 0;  // steps of the current flight so far; 0 when no die flies

    // Steps a flight of the given die takes.
    static int flightSteps(int die) { return 25 + 5 * die; }

private:
    bool humanLockedOut() const override { return state.currentPlayer == ComputerSeat; }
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
