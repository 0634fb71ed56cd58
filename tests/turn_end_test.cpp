/*
 * Plays turns on a board with scripted throws and a virtual clock, and checks how a turn ends,
 * what it scores, who plays next and how the game closes. A turn ends when the fifth die is
 * placed, or when a third throw settles without a 6, a 5 and a 4. The seat advances at that
 * moment, but the board shows the next player only after nextTurnTimer has fired, so the tests
 * wait between turns. The tests of a finished game resume a saved position one turn before the end
 * instead of playing it through.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace brinemark::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::Not;

class TurnEndTest : public BoardFixture {
protected:
    // Virtual time, enough for nextTurnTimer to fire and either send the dice home for the next
    // seat or end the game.
    void waitForNextTurn() { tp.advance(4000); }
    std::vector<std::string> totals() const
    {
        std::vector<std::string> result;
        for (const Control* box : board->scoreBoxes)
            result.push_back(box->Caption);
        return result;
    }
    // The last turn of round 4 has just been played by the last seat with the given totals.
    void endGameWithTotals(int seats, std::array<std::int16_t, 4> before)
    {
        // Seats count from 0, so seats - 1 is the last to play, and round 4 is the final one.
        resume(seats, seats - 1, 4, before);
        // A turn worth nothing leaves the given totals as they are, so they alone decide the
        // result.
        scorelessTurn();
        waitForNextTurn();
    }
};

TEST_F(TurnEndTest, FiveDicePlacedAfterTheFirstThrowEndTheTurnAtOnceAndScoreCrewPlusCargo)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 6, 6});
    // Four placed dice must leave the turn open; only the fifth, dragged below, ends it.
    for (int die = 0; die < 4; ++die)
        dragOnto(die, die);
    EXPECT_NE(b.phase(), TurnPhase::TurnOver);
    EXPECT_FALSE(b.turnResult.Visible);
    // Drops the sounds of the throw and the first four drags, so that the exact list below covers
    // the last drag alone.
    tp.takeSounds();
    dragOnto(4, 4);
    EXPECT_EQ(b.phase(), TurnPhase::TurnOver);
    EXPECT_EQ(b.turnResult.Caption, "12 SCORED");
    EXPECT_TRUE(b.turnResult.Visible);
    EXPECT_EQ(b.scoreBoxes[0]->Caption, "12");
    EXPECT_EQ(b.turnBanner.Caption, "TURN OVER");
    EXPECT_EQ(b.turnBanner.ForeColor, rgb(255, 128, 0));
    EXPECT_FALSE(b.throwBanner.Visible);
    // The throw count and the seat change as the turn ends, while the dice and the next player's
    // banner wait for the timer.
    EXPECT_EQ(b.throwCount(), 0);
    EXPECT_EQ(tp.state.currentPlayer, 1);
    EXPECT_TRUE(b.nextTurnTimer.enabled());
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\key.wav", "wav\\aooga.wav"));
    // The dice stay where they lie until the next turn sends them home.
    EXPECT_TRUE(b.onSymbol(4, 4));
    waitForNextTurn();
    for (int die = 0; die < 5; ++die)
        EXPECT_TRUE(b.atHome(die));
    EXPECT_EQ(b.turnBanner.Caption, "MAGENTA TO PLAY");
}

TEST_F(TurnEndTest, TheScoreSoundDependsOnTheTurnsPoints)
{
    // The totals sit on both sides of each change of sound: 6 and 7, 9 and 10, 10 and 11.
    const struct {
        int crew, cargo;
        const char* sound;
    } cases[] = {{1, 1, "wav\\divboard.wav"}, {3, 3, "wav\\divboard.wav"}, {3, 4, "wav\\dive1.wav"},
                 {4, 5, "wav\\dive1.wav"},   {5, 5, "wav\\4bells.wav"},   {5, 6, "wav\\aooga.wav"}};
    for (const auto& c : cases) {
        // The state outlives the board, and the turn before has moved its seat on to 1.
        tp.state = {};
        open(2);
        scoringTurn(c.crew, c.cargo);
        EXPECT_EQ(board->turnResult.Caption, std::to_string(c.crew + c.cargo) + " SCORED");
        EXPECT_EQ(tp.sound.played.back(), c.sound) << c.crew + c.cargo;
        tp.screens.unload(screen::HumanBoard);
        tp.screens.collect();
    }
}

TEST_F(TurnEndTest, AThirdThrowWithoutASixFiveAndFourScoresNothing)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 1, 1, 1});
    dragOnto(0, 0);
    dragOnto(1, 1);
    // A 0 stands for a die already set aside, which takes one draw from the script instead of two;
    // a misplaced 0 would shift the faces of the dice after it.
    throwAndSettle({0, 0, 3, 2, 1});
    tp.takeSounds();
    throwAndSettle({0, 0, 3, 2, 1});
    EXPECT_EQ(b.phase(), TurnPhase::TurnOver);
    EXPECT_EQ(b.turnResult.Caption, "0 SCORED");
    EXPECT_EQ(b.scoreBoxes[0]->Caption, "0");
    EXPECT_THAT(tp.takeSounds(), Contains("wav\\wateresplash.wav"));
    EXPECT_TRUE(b.onSymbol(0, 0));
    EXPECT_EQ(tp.state.currentPlayer, 1);
}

TEST_F(TurnEndTest, AThirdThrowWithASixFiveAndFourWaitsForTheDiceToBePlaced)
{
    Board& b = open(2);
    throwAndSettle({1, 1, 1, 1, 1});
    throwAndSettle({1, 1, 1, 1, 1});
    // The 6, 5 and 4 lie on dice 4, 3 and 1, so each is dragged by its face and not by its index.
    // The 2 and 3 left over go to CREW and CARGO and score 5.
    throwAndSettle({2, 4, 3, 5, 6});
    EXPECT_NE(b.phase(), TurnPhase::TurnOver);
    EXPECT_FALSE(b.turnResult.Visible);
    EXPECT_FALSE(b.nextTurnTimer.enabled());
    dragOnto(4, 0);
    dragOnto(3, 1);
    dragOnto(1, 2);
    dragOnto(0, 3);
    dragOnto(2, 4);
    EXPECT_EQ(b.turnResult.Caption, "5 SCORED");
}

TEST_F(TurnEndTest, ASixOnCrewCountsForTheThirdThrowTestAndCanMoveOnToShip)
{
    Board& b = open(2);
    throwAndSettle({6, 1, 1, 1, 1});
    dragOnto(0, 3);  // the only 6, on CREW
    throwAndSettle({0, 1, 1, 1, 1});
    // This throw brings the 5 and the 4 but no 6, so the turn stays open only because the 6 on
    // CREW is counted too.
    throwAndSettle({0, 5, 4, 3, 2});
    EXPECT_NE(b.phase(), TurnPhase::TurnOver);
    dragOnto(0, 0);
    dragOnto(1, 1);
    dragOnto(2, 2);
    dragOnto(3, 3);
    dragOnto(4, 4);
    EXPECT_EQ(b.turnResult.Caption, "5 SCORED");
}

TEST_F(TurnEndTest, FivePlacedDiceScoreWhateverSymbolsHoldThem)
{
    Board& b = open(2);
    throwAndSettle({6, 6, 5, 2, 3});
    dragOnto(0, 0);
    dragOnto(1, 0);  // two sixes on SHIP, MATE empty
    dragOnto(2, 1);
    dragOnto(3, 3);
    dragOnto(4, 4);
    // The turn ends on the number of dice placed, not on which symbols are filled. CREW 2 and
    // CARGO 3 make the 5 points; the second six adds nothing.
    EXPECT_EQ(diceOnSymbols(b.places()), 5);
    EXPECT_EQ(b.turnResult.Caption, "5 SCORED");
    EXPECT_EQ(b.scoreBoxes[0]->Caption, "5");
}

TEST_F(TurnEndTest, TheSeatAdvanceWrapsAndWrappingStartsTheNextRound)
{
    open(3);
    const std::vector<std::string> banners{"MAGENTA TO PLAY", "YELLOW TO PLAY", "ORANGE TO PLAY"};
    // Each banner names the seat that plays next, so the list starts with seat 1 and ends with
    // seat 0, whose return begins round 2.
    for (const std::string& banner : banners) {
        scorelessTurn();
        waitForNextTurn();
        EXPECT_EQ(board->turnBanner.Caption, banner);
    }
    EXPECT_EQ(tp.state.currentPlayer, 0);
    EXPECT_EQ(tp.state.round, 2);
    EXPECT_EQ(board->roundBanner.Caption, "ROUND 2 OF 4");
}

TEST_F(TurnEndTest, EqualBestTotalsDrawInTheFirstTiedSeatsColourAndRefuseFurtherThrows)
{
    // Seats 1 and 2 tie at 31, so the board takes the colour of seat 1, magenta.
    endGameWithTotals(3, {20, 31, 31, 0});
    Board& b = *board;
    EXPECT_EQ(b.phase(), TurnPhase::GameOver);
    EXPECT_EQ(b.result().draw, 1);
    EXPECT_EQ(b.turnBanner.Caption, "IT'S A DRAW");
    EXPECT_EQ(b.roundBanner.Caption, "END OF GAME");
    const Rgb magenta = rgb(255, 0, 255);
    EXPECT_EQ(b.turnBanner.ForeColor, magenta);
    EXPECT_EQ(b.roundBanner.ForeColor, magenta);
    EXPECT_EQ(b.throwButton->BackColor, magenta);
    EXPECT_EQ(b.dice[0]->BackColor, magenta);
    EXPECT_EQ(b.dice[0]->ForeColor, Black);
    EXPECT_FALSE(b.winnerFlashTimer.enabled());
    EXPECT_EQ(std::count(tp.sound.played.begin(), tp.sound.played.end(), "wav\\klaxon.wav"), 1);

    tp.takeSounds();
    clickThrow();
    // Long enough for a roll or a change of turn to show itself, had the refused click started
    // one.
    tp.advance(10000);
    EXPECT_EQ(b.throwCount(), 0);
    EXPECT_TRUE(tp.takeSounds().empty());
    EXPECT_EQ(b.turnBanner.Caption, "IT'S A DRAW");

    clickNewGame();
    tp.advance(1);
    throwAndSettle({1, 2, 3, 4, 5});
    EXPECT_EQ(b.throwCount(), 1);
    EXPECT_NE(b.phase(), TurnPhase::GameOver) << "the new game is saved like any other";
}

TEST_F(TurnEndTest, AWinnerFlashesWhiteAndTheirColourWithAKlaxonEveryTwoSeconds)
{
    endGameWithTotals(3, {20, 31, 30, 0});
    Board& b = *board;
    EXPECT_EQ(b.turnBanner.Caption, "MAGENTA HAS WON!");
    EXPECT_EQ(b.result().winner, 1);
    EXPECT_EQ(b.result().draw, 0);
    ASSERT_TRUE(b.winnerFlashTimer.enabled());
    tp.takeSounds();
    const Rgb magenta = rgb(255, 0, 255);
    // The colour changes every 250 ms, white on odd ticks. Eight ticks make two seconds, so the
    // klaxon sounds on ticks 1, 9 and 17, and 17 ticks take in three of them.
    for (int tick = 1; tick <= 17; ++tick) {
        tp.advance(250);
        EXPECT_EQ(b.turnBanner.ForeColor, tick % 2 ? White : magenta) << "tick " << tick;
        const bool klaxon = tick == 1 || tick == 9 || tick == 17;
        EXPECT_EQ(tp.takeSounds(), klaxon ? std::vector<std::string>{"wav\\klaxon.wav"} : std::vector<std::string>{})
            << "tick " << tick;
    }
    clickThrow();
    EXPECT_EQ(b.throwCount(), 0);
    clickNewGame();
    EXPECT_FALSE(b.winnerFlashTimer.enabled());
}

TEST_F(TurnEndTest, TheFlashKeepsItsPatternForHours)
{
    endGameWithTotals(2, {10, 3, 0, 0});
    Board& b = *board;
    tp.advance(250LL * 40000);  // longer than a 16-bit tick count lasts
    tp.takeSounds();
    // 40000 is a multiple of 8, so tick 40001 must look like tick 1: white, with a klaxon. The
    // next klaxon falls on 40009.
    for (int tick = 40001; tick <= 40009; ++tick) {
        tp.advance(250);
        EXPECT_EQ(b.turnBanner.ForeColor, tick % 2 ? White : rgb(255, 128, 0)) << tick;
        EXPECT_EQ(tp.takeSounds().size(), tick % 8 == 1 ? 1u : 0u) << tick;
    }
    // A signed 16-bit count ends at 32767, so one that had wrapped by now would be negative.
    EXPECT_GE(b.flashCount(), 0);
}

// Plays whole games with scripted drags: every seat scores (seat + round) + 2 each round,
// except that seat 1 scores nothing in round 2.
TEST_F(TurnEndTest, WholeGamesOfTwoToFourSeatsEndAfterRoundFourWithTheRightTotals)
{
    for (int seats = 2; seats <= 4; ++seats) {
        SCOPED_TRACE(std::to_string(seats) + " seats");
        tp.state = {};
        open(seats);
        std::array<int, 4> expected{};
        for (int round = 1; round <= 4; ++round) {
            for (int seat = 0; seat < seats; ++seat) {
                // Checked before each turn, so that a wrong advance stops the test where it
                // happens and not at the final totals.
                ASSERT_EQ(tp.state.currentPlayer, seat);
                ASSERT_EQ(tp.state.round, round);
                // With two seats, seat 0 ends on 3 + 4 + 5 + 6 = 18 and seat 1 on 4 + 0 + 6 + 7 =
                // 17, so this missed turn decides the winner.
                if (seat == 1 && round == 2) {
                    scorelessTurn();
                } else {
                    const int points = seat + round + 2;
                    scoringTurn(1, points - 1);
                    expected[seat] += points;
                }
                waitForNextTurn();
            }
        }
        EXPECT_EQ(board->phase(), TurnPhase::GameOver);
        // The round counter moves one past the last round when the final seat has played.
        EXPECT_EQ(tp.state.round, 5);
        for (int seat = 0; seat < seats; ++seat)
            EXPECT_EQ(board->scoreBoxes[seat]->Caption, std::to_string(expected[seat]));
        // Only the seats in play are searched, and the index found is also the index into Seats.
        const int best = static_cast<int>(std::max_element(expected.begin(), expected.begin() + seats) - expected.begin());
        EXPECT_EQ(board->turnBanner.Caption, Seats[best].winner);
        // Closes and destroys this board before the next seat count opens its own; board points to
        // nothing valid until then.
        tp.screens.unload(screen::HumanBoard);
        tp.screens.collect();
    }
}

}  // namespace
}  // namespace brinemark::testing
