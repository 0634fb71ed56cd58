#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board.h"
#include "screen_names.h"
#include "test_platform.h"

namespace brinemark::testing {

// A board opened as a game would open it, driven the way a player drives it.
class BoardFixture : public ::testing::Test {
protected:
    Board& open(int playerCount, const char* name = screen::HumanBoard)
    {
        tp.state.PlayerCount = static_cast<std::int16_t>(playerCount);
        tp.state.SoundOn = 1;
        board = static_cast<Board*>(&tp.screens.show(name));
        return *board;
    }
    // Opens the board on a saved position, with sound on, as "Restart Previous Game" does.
    Board& resume(int seats, int seat, int round, std::array<std::int16_t, 4> totals = {},
                  const char* name = screen::HumanBoard)
    {
        GlobalState saved;
        saved.PlayerCount = static_cast<std::int16_t>(seats);
        saved.CurrentPlayer = static_cast<std::int16_t>(seat);
        saved.Round = static_cast<std::int16_t>(round);
        saved.ComputerOpponent = name == std::string(screen::ComputerBoard) ? 1 : 0;
        saved.SoundOn = 1;
        saved.SavedTotals = totals;
        return resume(saved, name);
    }
    Board& resume(GlobalState saved, const char* name = screen::HumanBoard)
    {
        tp.state = saved;
        tp.state.Resuming = 1;
        board = static_cast<Board*>(&tp.screens.show(name));
        tp.state.Resuming = 0;
        return *board;
    }

    void click(Control& control)
    {
        board->click(control);
        tp.screens.collect();
    }
    void clickThrow() { click(*board->Label2[Board::ThrowButton]); }
    void clickNewGame() { click(*board->Label2[Board::NewGameButton]); }
    void clickExit() { click(*board->Label2[Board::ExitButton]); }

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
        for (int ms = 0; ms < 3000 && (board->Timer5.enabled() || board->Timer8.enabled()); ++ms)
            tp.advance(1);
    }

    // Drags die i so that its top-left corner ends at (left, top), then releases it there.
    void dragTo(int i, float left, float top, int buttons = LeftButton)
    {
        Control& die = *board->Label4[i];
        board->mouseDown(die, buttons, die.Width / 2, die.Height / 2);
        board->mouseMove(die, buttons, left - die.Left + die.Width / 2, top - die.Top + die.Height / 2);
        board->mouseUp(die, buttons, die.Width / 2, die.Height / 2);
        tp.screens.collect();
    }
    // Releases die i a little inside the symbol's corner: a die released exactly on CREW or CARGO
    // finds the symbol occupied by itself.
    void dragOnto(int i, int symbol) { dragTo(i, board->Image1[symbol]->Left + 50, board->Image1[symbol]->Top + 50); }
    void pressAndRelease(int i) { dragTo(i, board->Label4[i]->Left, board->Label4[i]->Top); }

    std::vector<std::string> faces() const
    {
        std::vector<std::string> result;
        for (const Control* die : board->Label4)
            result.push_back(die->Caption);
        return result;
    }

    TestPlatform tp;
    Board* board = nullptr;
};

}  // namespace brinemark::testing
