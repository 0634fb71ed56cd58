#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>

#include "board.h"
#include "test_platform.h"

namespace brinemark::testing {

struct SoakBoard {
    const char* screenName;
    int seats;
    bool computer;
};

struct SoakTally {
    long turns = 0;
    long games = 0;
    long events = 0;
    std::int64_t virtualMs = 0;
};

// A player who does anything a mouse can do to a board, at any moment, on the virtual clock, and
// who now and then settles down to play sensibly. The board's invariants are checked after every
// event; the first broken one ends the run.
class BoardSoak {
public:
    BoardSoak(SoakBoard board, std::uint64_t seed);

    // Runs until the given number of turns have ended or an invariant breaks.
    void run(long turns);
    const std::optional<std::string>& failure() const { return failure_; }
    const SoakTally& tally() const { return tally_; }

    // A sensible turn ends within this much virtual time, banner and rolls included.
    static constexpr std::int64_t TurnBoundMs = 120000;

private:
    Board* currentBoard() const;
    void openNewGame();
    void resumeSavedGame();
    void afterLeaving();

    void step();
    void chaosEvent();
    void sensibleEvent();
    bool humanMayAct() const;
    bool playSensibly();

    void clickControl(Control& control);
    void exitBoard(bool throughCloseBox);
    void gesture();
    void hover();
    void advance(std::int64_t ms);
    std::int64_t randomDuration();
    float randomOffset();

    void dragTo(int die, float left, float top);
    void dragOnto(int die, int symbol);

    void check(bool gestureInProgress);
    // With BRINEMARK_SOAK_TRACE set, the events leading to a failure are printed with it.
    void note(const char* what, int die = -1, int buttons = 0, float x = 0, float y = 0);
    void fail(const std::string& what);

    SoakBoard config_;
    std::uint64_t seed_;
    std::mt19937_64 rng_;
    TestPlatform tp;
    SoakTally tally_;
    std::optional<std::string> failure_;
    bool tracing_ = false;
    std::deque<std::string> recent_;

    // What the previous check saw, to follow turns and games.
    int buttonsHeld_ = 0;  // over a die, during a gesture
    int openings_ = 0;  // boards opened so far, to tell a new board from the one before
    int seenOpening_ = -1;
    bool turnActive_ = false;
    int chaosLeft_ = 0;
    std::int64_t sensibleSince_ = 0;
    std::int64_t turnOverSince_ = -1;
    bool seenTurnOver_ = false;
    int seenRound_ = 0;
    std::array<int, SeatCount> seenTotals_{};
    int completedTurnsInGame_ = 0;
};

}  // namespace brinemark::testing
