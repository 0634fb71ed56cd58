#pragma once

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board.h"
#include "computer_board.h"
#include "human_board.h"
#include "test_platform.h"

namespace brinemark::testing {

// Where a die stands on the board: its top-left corner, in twips.
struct Spot {
    float left, top;
    friend bool operator==(const Spot&, const Spot&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const Spot& s)
{
    return out << "(" << s.left << ", " << s.top << ")";
}

// A board opened as a game would open it, driven the way a player drives it.
class BoardFixture : public ::testing::Test {
protected:
    Board& open(int playerCount, const char* name = screen::HumanBoard)
    {
        tp.state.playerCount = static_cast<std::int16_t>(playerCount);
        tp.state.soundOn = 1;
        board = static_cast<Board*>(&tp.screens.show(name));
        return *board;
    }
    // Opens the board on a saved position, with sound on, as "Restart Previous Game" does.
    Board& resume(int seats, int seat, int round, std::array<std::int16_t, 4> totals = {},
                  const char* name = screen::HumanBoard)
    {
        GlobalState saved;
        saved.playerCount = static_cast<std::int16_t>(seats);
        saved.currentPlayer = static_cast<std::int16_t>(seat);
        saved.round = static_cast<std::int16_t>(round);
        saved.computerOpponent = name == std::string(screen::ComputerBoard) ? 1 : 0;
        saved.soundOn = 1;
        saved.savedTotals = totals;
        return resume(saved, name);
    }
    Board& resume(GlobalState saved, const char* name = screen::HumanBoard)
    {
        tp.state = saved;
        tp.state.resuming = 1;
        board = static_cast<Board*>(&tp.screens.show(name));
        tp.state.resuming = 0;
        return *board;
    }

    void click(Control& control)
    {
        board->click(control);
        tp.screens.collect();
    }
    void clickThrow() { click(*board->throwButton); }
    void clickNewGame() { click(*board->newGameButton); }
    void clickExit() { click(*board->exitButton); }

    // Throws with the faces given for the dice at home (0 for a die that is not at home) and
    // waits until every die has settled.
    void throwAndSettle(const std::vector<int>& faces)
    {
        tp.random.scriptThrow(faces);
        clickThrow();
        settle();
    }
    // Runs the clock until the roll has ended, and not a millisecond longer.
    void settle()
    {
        for (int ms = 0; ms < 3000 && (board->revealTimer.enabled() || board->rollTimer.enabled()); ++ms)
            tp.advance(1);
    }

    // Drags die i so that its top-left corner ends at (left, top), then releases it there.
    void dragTo(int i, float left, float top, int buttons = LeftButton)
    {
        Control& die = *board->dice[i];
        board->mouseDown(die, buttons, die.Width / 2, die.Height / 2);
        board->mouseMove(die, buttons, left - die.Left + die.Width / 2, top - die.Top + die.Height / 2);
        board->mouseUp(die, buttons, die.Width / 2, die.Height / 2);
        tp.screens.collect();
    }
    // Releases die i a little inside the symbol's corner: a die released exactly on CREW or CARGO
    // finds the symbol occupied by itself.
    void dragOnto(int i, int symbol) { dragTo(i, board->symbols[symbol]->Left + 50, board->symbols[symbol]->Top + 50); }
    // One throw of 6, 5, 4, crew, cargo with every die set aside: scores crew + cargo.
    void scoringTurn(int crew, int cargo)
    {
        throwAndSettle({6, 5, 4, crew, cargo});
        for (int die = 0; die < 5; ++die)
            dragOnto(die, die);
    }
    // Three throws without a 6, a 5 and a 4: the turn scores nothing.
    void scorelessTurn()
    {
        for (int n = 0; n < 3; ++n)
            throwAndSettle({1, 1, 2, 2, 3});
    }
    void pressAndRelease(int i) { dragTo(i, board->dice[i]->Left, board->dice[i]->Top); }

    std::vector<std::string> faces() const
    {
        std::vector<std::string> result;
        for (const Control* die : board->dice)
            result.push_back(die->Caption);
        return result;
    }

    TestPlatform tp;
    Board* board = nullptr;
};

}  // namespace brinemark::testing
