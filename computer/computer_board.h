#pragma once

#include <array>
#include <cstdint>

#include "board.h"

namespace brinemark {

namespace screen {
inline constexpr const char* ComputerBoard = "shipcomputer";
}  // namespace screen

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

    // In its turn the computer waits for a throw (throwDelayTimer), decides (decisionTimer), flies
    // a die (flightTimer), or has found its dice still rolling when it came to decide.
    bool awaitingDice() const { return awaitingDice_; }
    struct Flight {
        int die = 0;
        int symbol = 0;
        int progress = 0;  // steps of the current flight so far; 0 when no die flies
    };
    const Flight& flight() const { return flight_; }

    // Steps a flight of the given die takes.
    static int flightSteps(int die) { return 25 + 5 * die; }
    // Sends a die on its flight from its home square to the symbol.
    void setAside(int die, int symbol);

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
    void flightStep();

    bool awaitingDice_ = false;
    Flight flight_;
};

}  // namespace brinemark
