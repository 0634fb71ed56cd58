// The desktop session ending while the game runs: the game in play is kept as Exit keeps it.

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "options_screen.h"
#include "rules_pages.h"
#include "saved_game.h"

namespace brinemark::testing {
namespace {

// Three players, seat 1, round 2, no computer, totals 10, 7, 4 and 0, sound on, desktop not
// hidden. It differs from the saves expected below, so an untouched file cannot pass for a new
// one.
const std::string EarlierGame = "3\r\n1\r\n2\r\n0\r\n10\r\n7\r\n4\r\n0\r\n1\r\n0\r\n";

// Puts an earlier saved game in place before each test, so that a test can tell a save from no
// save.
class SessionEndTest : public BoardFixture {
protected:
    void SetUp() override { tp.files.write(SavedGameFile, EarlierGame); }

    std::string saved() const { return tp.files.contents(SavedGameFile).value_or(""); }
    void endSession()
    {
        // Ending the session must both quit and leave no screen loaded, whichever board state the
        // test has set up.
        tp.screens.endSession();
        tp.screens.collect();
        EXPECT_TRUE(tp.windows.quit);
        EXPECT_TRUE(tp.screens.loadedNames().empty());
    }
    // Three throws without a 6, a 5 and a 4: the turn ends with nothing.
    void scoreNothing()
    {
        for (int n = 0; n < 3; ++n)
            throwAndSettle({1, 1, 2, 2, 3});
    }
    // Orange's turn: 6, 5, 4 on their symbols, 3 and 2 on CREW and CARGO.
    void orangeScoresFive()
    {
        // The 6, 5 and 4 earn nothing themselves; the 3 and 2 on the last two symbols make the
        // total of 5.
        throwAndSettle({6, 5, 4, 3, 2});
        for (int die = 0; die < 5; ++die)
            dragOnto(die, die);
    }
};

TEST_F(SessionEndTest, DuringATurnTheGameIsSavedAsExitSavesIt)
{
    open(2);
    orangeScoresFive();
    tp.advance(4000);
    // The second player's throw is on the table but not scored. The save holds seat 1, round 1 and
    // totals 5 and 0, with no trace of the dice.
    throwAndSettle({6, 6, 6, 6, 6});
    tp.state.hideDesktop = 0;
    endSession();
    EXPECT_EQ(saved(), "2\r\n1\r\n1\r\n0\r\n5\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

struct WaitCase {
    const char* what;
    // seat is the player whose turn is ending, counted from 0; round counts from 1.
    int seats, seat, round;
    std::array<std::int16_t, 4> totals;
    std::string expected;  // empty: the earlier game stays
};

class SessionEndDuringWaitTest : public SessionEndTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(SessionEndDuringWaitTest, TheTurnAboutToStartIsSaved)
{
    const WaitCase& c = GetParam();
    resume(c.seats, c.seat, c.round, c.totals);
    tp.state.hideDesktop = 1;
    scoreNothing();
    // Makes sure the session ends inside the pause between turns, the moment these cases are
    // about.
    ASSERT_TRUE(board->nextTurnTimer.enabled());
    endSession();
    EXPECT_EQ(saved(), c.expected.empty() ? EarlierGame : c.expected);
}

// Seat 1 of 3 is followed by seat 2 in the same round, and seat 2 by seat 0 in round 3. Seat 1 of
// 2 in round 4 has no successor, so nothing is written.
INSTANTIATE_TEST_SUITE_P(
    Turns, SessionEndDuringWaitTest,
    ::testing::Values(
        WaitCase{"NextSeatSameRound", 3, 1, 2, {4, 9, 1, 0}, "3\r\n2\r\n2\r\n0\r\n4\r\n9\r\n1\r\n0\r\n1\r\n1\r\n"},
        WaitCase{"FirstSeatNextRound", 3, 2, 2, {4, 9, 1, 0}, "3\r\n0\r\n3\r\n0\r\n4\r\n9\r\n1\r\n0\r\n1\r\n1\r\n"},
        WaitCase{"LastTurnOfTheGame", 2, 1, 4, {20, 9, 0, 0}, ""}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(SessionEndTest, AFreshGameIsSavedRightAfterNewGame)
{
    resume(3, 2, 3, {4, 9, 1, 0});
    clickNewGame();
    ASSERT_TRUE(board->nextTurnTimer.enabled());
    endSession();
    // Seat, round and totals start over at 0, 1 and 0, while the three players stay.
    EXPECT_EQ(saved(), "3\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

TEST_F(SessionEndTest, TheComputersTurnIsSavedAsItsBoardsExitSavesIt)
{
    open(2, screen::ComputerBoard);
    // The options screen is bypassed here, so the flag is set by hand; it becomes the 1 in the
    // save's fourth line.
    tp.state.computerOpponent = 1;
    orangeScoresFive();
    tp.advance(4000);
    tp.advance(300);  // the computer has started its turn
    ASSERT_EQ(tp.state.currentPlayer, 1);
    // The pause is over, so this save comes from a turn in progress and keeps seat 1.
    ASSERT_FALSE(board->nextTurnTimer.enabled());
    endSession();
    EXPECT_EQ(saved(), "2\r\n1\r\n1\r\n1\r\n5\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");
}

TEST_F(SessionEndTest, AFinishedGameOrAScreenWithoutAGameWritesNothing)
{
    // Seat 1 of 2 in round 4 is the game's last turn.
    resume(2, 1, 4);
    scoreNothing();
    tp.advance(4000);
    ASSERT_EQ(board->phase(), TurnPhase::GameOver);
    endSession();
    EXPECT_EQ(saved(), EarlierGame);

    for (const char* screenName : {screen::Title, screen::Options, screen::RulesPage2}) {
        SCOPED_TRACE(screenName);
        TestPlatform platform;
        platform.files.write(SavedGameFile, EarlierGame);
        platform.screens.show(screenName);
        platform.screens.endSession();
        platform.screens.collect();
        EXPECT_TRUE(platform.windows.quit);
        // Comparing the whole map also shows that no second file was written.
        EXPECT_EQ(platform.files.files, (std::map<std::string, std::string>{{SavedGameFile, EarlierGame}}));
    }
}

}  // namespace
}  // namespace brinemark::testing
