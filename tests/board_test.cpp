/*
 * Exercises the board for human players on a TestPlatform whose clock, random draws, pictures and
 * sounds the tests control. A test opens or resumes a board through the fixture, queues the faces
 * of a throw, clicks, and then moves time with tp.advance, because settling dice and changes of
 * turn run on timers. Expected times are therefore exact to the millisecond. Results are read from
 * the controls as well as from tp.state.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace brinemark::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Each;

class BoardTest : public BoardFixture {};

TEST_F(BoardTest, OpensFittedAndCentredWithOrangeToPlayInRoundOne)
{
    Board& b = open(4);
    EXPECT_EQ(b.Caption, "Brinemark");
    EXPECT_EQ(b.BackColor, rgb(41, 65, 137));
    EXPECT_EQ(b.Width, 12000);
    EXPECT_EQ(b.Height, 9000);
    // Centring halves the space left over: (15360 - 12000) / 2 = 1680 across and (11520 - 9000) /
    // 2 = 1260 down.
    EXPECT_EQ(b.Left, 1680);  // on a display of 15360 x 11520 twips
    EXPECT_EQ(b.Top, 1260);

    EXPECT_EQ(b.officerFaces[0]->Caption + b.officerFaces[1]->Caption + b.officerFaces[2]->Caption, "654");

    EXPECT_EQ(b.turnBanner.Caption, "ORANGE TO PLAY");
    EXPECT_EQ(b.turnBanner.ForeColor, rgb(255, 128, 0));
    EXPECT_EQ(b.turnBanner.font, (Font{"Arial", 36, false}));
    EXPECT_EQ(b.roundBanner.Caption, "ROUND 1 OF 4");
    EXPECT_EQ(b.throwBanner.font, (Font{"Arial", 30, true}));
    EXPECT_FALSE(b.throwBanner.Visible);
    EXPECT_FALSE(b.turnResult.Visible);
    EXPECT_FALSE(b.hint.Visible);
    EXPECT_EQ(b.hint.Caption, "Drag the dice onto the ship symbols.");
    EXPECT_EQ(b.dice[0]->font, (Font{"Arial", 39.75f, false}));
    EXPECT_THAT(faces(), Each(""));
    EXPECT_EQ(b.newGameButton->font, (Font{"Tahoma", 15.75f, true}));
    EXPECT_EQ(b.newGameButton->ForeColor, rgb(255, 255, 0));
    EXPECT_EQ(b.throwButton->BackColor, Black);

    // The symbols and the logo come from Images; every die and score box starts at "0" or blank.
    EXPECT_THAT(tp.pictures.requested,
                ElementsAre("Images\\logo3.jpg", "Images\\wheel2.jpg", "Images\\sextant.jpg", "Images\\compass.jpg",
                            "Images\\anchor.jpg", "Images\\cargo2.jpg"));
    // The logo is requested first, so symbol k matches entry k + 1 of the list above: symbol 0 is
    // the wheel, symbol 2 the compass.
    EXPECT_EQ(b.symbols[0]->picture.file, "Images\\wheel2.jpg");
    EXPECT_EQ(tp.state.round, 1);
    EXPECT_EQ(tp.state.currentPlayer, 0);
}

TEST_F(BoardTest, AMissingPictureLeavesOnlyThatPictureEmpty)
{
    tp.pictures.missing = {"Images\\compass.jpg"};
    Board& b = open(2);
    EXPECT_TRUE(b.symbols[2]->picture.file.empty());
    EXPECT_EQ(b.symbols[3]->picture.file, "Images\\anchor.jpg");
    EXPECT_EQ(b.turnBanner.Caption, "ORANGE TO PLAY");
}

TEST_F(BoardTest, ScoreBoxesAreArrangedBySeatCount)
{
    const struct {
        int seats;
        std::vector<float> lefts;
    } cases[] = {{2, {6540, 8440}}, {3, {5710, 7490, 9270}}, {4, {5160, 6820, 8480, 10140}}};
    for (const auto& c : cases) {
        // A new platform for each case keeps one board's state out of the next. playerCount is set
        // before show because the boxes must be in place as soon as show returns.
        TestPlatform platform;
        platform.state.playerCount = static_cast<std::int16_t>(c.seats);
        auto& b = static_cast<Board&>(platform.screens.show(screen::HumanBoard));
        for (int seat = 0; seat < 4; ++seat) {
            const bool inPlay = seat < c.seats;
            EXPECT_EQ(b.scoreBoxes[seat]->Visible, inPlay) << c.seats << " seats, box " << seat;
            EXPECT_EQ(b.scoreBoxes[seat]->Top, 6840);
            // lefts has one entry per seat in play, so reading it for a hidden box would run past
            // its end.
            if (inPlay) {
                EXPECT_EQ(b.scoreBoxes[seat]->Left, c.lefts[seat]) << c.seats << " seats, box " << seat;
            }
            EXPECT_EQ(b.scoreBoxes[seat]->Caption, "0");
        }
    }
}

// The moments, after the click, at which each die shows its thrown value.
std::vector<std::int64_t> settleTimes(TestPlatform& tp, Board& b, const std::vector<int>& values)
{
    // -1 marks a die that has not settled yet, so the first matching millisecond is kept and later
    // ones do not overwrite it.
    std::vector<std::int64_t> times(5, -1);
    tp.random.scriptThrow(values);
    const std::int64_t start = tp.clock.now();
    b.click(*b.throwButton);
    // 2500 ms outlasts the slowest throw, whose last die settles at 2000 ms, so the caller can
    // throw again as soon as this returns.
    for (std::int64_t t = 1; t <= 2500; ++t) {
        tp.advance(1);
        // settledDice() is a count and the dice settle from index 0 upward: a count of 3 means
        // that dice 0, 1 and 2 are done.
        for (int i = 0; i < 5; ++i)
            if (times[i] < 0 && b.settledDice() > i)
                times[i] = tp.clock.now() - start;
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(b.dice[i]->Caption, std::to_string(values[i]));
    return times;
}

TEST_F(BoardTest, TheFirstThrowSettlesAt1000msAndEveryLaterThrowAt250ms)
{
    Board& b = open(2);
    // The dice settle 250 ms apart, so die 4 is done at 1000 + 4 x 250 = 2000 ms. On the second
    // throw only the starting point moves, to 250 ms, which puts die 4 at 1250 ms.
    EXPECT_THAT(settleTimes(tp, b, {3, 1, 4, 1, 5}), ElementsAre(1000, 1250, 1500, 1750, 2000));
    EXPECT_FALSE(b.revealTimer.enabled());
    EXPECT_FALSE(b.rollTimer.enabled());
    EXPECT_EQ(b.throwBanner.Caption, "THROW 1");
    EXPECT_TRUE(b.throwBanner.Visible);
    EXPECT_TRUE(b.hint.Visible);
    EXPECT_THAT(settleTimes(tp, b, {2, 6, 5, 3, 5}), ElementsAre(250, 500, 750, 1000, 1250));
    EXPECT_EQ(b.throwBanner.Caption, "THROW 2");
}

TEST_F(BoardTest, FacesRollFrom250msThenEvery5msWhileTheUnsettledDiceShowNoValueYet)
{
    Board& b = open(2);
    tp.random.scriptThrow({6, 6, 6, 6, 6});
    clickThrow();
    EXPECT_THAT(faces(), Each(""));  // the click itself shows nothing
    tp.advance(249);
    EXPECT_THAT(faces(), Each(""));
    tp.advance(1);
    EXPECT_THAT(faces(), Each(::testing::Not("")));
    // Die 4 is watched because it settles last. The loop covers 250 to 750 ms after the click,
    // before the first die settles at 1000 ms, so the captions collected all come from the roll.
    std::set<std::string> seen;
    for (int tick = 0; tick < 100; ++tick) {
        tp.advance(5);
        seen.insert(b.dice[4]->Caption);
    }
    EXPECT_GT(seen.size(), 3u) << "the rolling faces change every 5 ms";
    EXPECT_EQ(b.rollTimer.interval(), 5);
}

TEST_F(BoardTest, ThrowDiceIsRefusedWhileRollingAndDisabledAfterTheThirdThrow)
{
    Board& b = open(2);
    tp.random.scriptThrow({1, 2, 3, 5, 6});
    clickThrow();
    tp.advance(500);
    clickThrow();  // still rolling
    EXPECT_EQ(b.throwCount(), 1);
    tp.advance(1500);
    throwAndSettle({6, 5, 4, 1, 1});
    EXPECT_TRUE(b.throwButton->Enabled);
    throwAndSettle({6, 5, 4, 1, 2});  // a 6, a 5 and a 4: the turn goes on
    EXPECT_EQ(b.throwCount(), 3);
    EXPECT_FALSE(b.throwButton->Enabled);
    clickThrow();
    EXPECT_EQ(b.throwCount(), 3);
    // One reseed per accepted throw: the two refused clicks must leave the generator alone.
    EXPECT_EQ(tp.random.reseeds, 3);
}

TEST_F(BoardTest, TheFourSecondWaitRefusesEveryButtonAndThenStartsTheNextSeat)
{
    Board& b = open(3);
    throwAndSettle({1, 1, 2, 2, 3});
    throwAndSettle({1, 1, 2, 2, 3});
    throwAndSettle({1, 1, 2, 2, 3});  // no 6, 5 and 4: the turn ends
    ASSERT_TRUE(b.nextTurnTimer.enabled());
    EXPECT_EQ(b.turnBanner.Caption, "TURN OVER");
    tp.takeSounds();

    clickThrow();
    clickNewGame();
    clickExit();
    EXPECT_TRUE(tp.takeSounds().empty());
    EXPECT_TRUE(tp.screens.loaded(screen::HumanBoard));
    EXPECT_EQ(b.throwCount(), 0);

    // The refused clicks neither restart nor shorten the wait, so it still ends at 3999 + 1 = 4000
    // ms.
    tp.advance(3999);
    EXPECT_EQ(b.turnBanner.Caption, "TURN OVER");
    tp.advance(1);
    EXPECT_FALSE(b.nextTurnTimer.enabled());
    EXPECT_EQ(b.turnBanner.Caption, "MAGENTA TO PLAY");
    EXPECT_EQ(b.turnBanner.ForeColor, rgb(255, 0, 255));
    EXPECT_EQ(b.dice[2]->BackColor, rgb(255, 0, 255));
    EXPECT_EQ(b.throwButton->ForeColor, rgb(255, 0, 255));
    EXPECT_EQ(b.roundBanner.ForeColor, rgb(255, 0, 255));
    EXPECT_EQ(b.roundBanner.Caption, "ROUND 1 OF 4");
    EXPECT_THAT(faces(), Each(""));
    EXPECT_FALSE(b.turnResult.Visible);
    EXPECT_TRUE(b.throwButton->Enabled);
}

TEST_F(BoardTest, AResumedBoardShowsTheSavedSeatAndRound)
{
    // The arguments are the seat count, the current seat counted from 0, the round counted from 1,
    // and the four totals. Seat 2 is thus the third player, yellow.
    Board& b = resume(4, 2, 3, {14, 9, 0, 21});
    const Rgb yellow = rgb(255, 255, 0);
    EXPECT_EQ(b.turnBanner.Caption, "YELLOW TO PLAY");
    EXPECT_EQ(b.turnBanner.ForeColor, yellow);
    for (const Control* die : b.dice) {
        EXPECT_EQ(die->BackColor, yellow);
        EXPECT_EQ(die->Caption, "");
    }
    EXPECT_EQ(b.throwButton->ForeColor, yellow);
    EXPECT_EQ(b.roundBanner.Caption, "ROUND 3 OF 4");
    EXPECT_EQ(b.roundBanner.ForeColor, yellow);
    EXPECT_EQ(b.throwBanner.ForeColor, yellow);
    std::vector<std::string> totals;
    for (const Control* box : b.scoreBoxes)
        totals.push_back(box->Caption);
    EXPECT_THAT(totals, ElementsAre("14", "9", "0", "21"));
    EXPECT_EQ(tp.state.currentPlayer, 2);
    EXPECT_EQ(tp.state.round, 3);
}

TEST_F(BoardTest, NewGameResetsTheBoardToOrangeInRoundOneWithABell)
{
    Board& b = resume(3, 1, 4, {10, 12, 7, 0});
    throwAndSettle({6, 5, 4, 3, 3});
    tp.takeSounds();
    clickNewGame();
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\shipbell.wav"));
    // The click itself leaves the round at 0; the start of the turn, within the next millisecond,
    // raises it to 1.
    EXPECT_EQ(tp.state.round, 0);
    tp.advance(1);
    EXPECT_FALSE(b.nextTurnTimer.enabled());
    // The interval has to stand at the full 4000 ms again, or the next TURN OVER banner would be
    // cut short.
    EXPECT_EQ(b.nextTurnTimer.interval(), 4000);
    EXPECT_EQ(b.turnBanner.Caption, "ORANGE TO PLAY");
    EXPECT_EQ(b.turnBanner.ForeColor, rgb(255, 128, 0));
    EXPECT_EQ(b.roundBanner.Caption, "ROUND 1 OF 4");
    EXPECT_EQ(tp.state.round, 1);
    EXPECT_EQ(tp.state.currentPlayer, 0);
    EXPECT_EQ(b.throwCount(), 0);
    EXPECT_THAT(faces(), Each(""));
    for (int seat = 0; seat < 3; ++seat)
        EXPECT_EQ(b.scoreBoxes[seat]->Caption, "0");
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(b.atHome(i));
}

TEST_F(BoardTest, NewGameWhileTheDiceRollStopsTheRollSoNoDieShowsZero)
{
    Board& b = open(2);
    tp.random.scriptThrow({2, 3, 4, 5, 6});
    clickThrow();
    tp.advance(1100);  // die 0 has settled, the others still roll
    clickNewGame();
    // Dice 1 to 4 were due 1250 to 2000 ms after the throw, so 3000 ms more would expose a reveal
    // or roll timer that was left running.
    tp.advance(3000);
    EXPECT_FALSE(b.revealTimer.enabled());
    EXPECT_FALSE(b.rollTimer.enabled());
    EXPECT_THAT(faces(), Each(""));
    throwAndSettle({1, 2, 3, 4, 5});
    EXPECT_THAT(faces(), ElementsAre("1", "2", "3", "4", "5"));
}

TEST_F(BoardTest, ThrowsAndButtonsAreSilentWithSoundOffAndRequestTheirSoundsWithSoundOn)
{
    open(2);
    // This changes after the board has opened, so the setting must be read when a sound is due and
    // not once at opening.
    tp.state.soundOn = 0;
    throwAndSettle({1, 2, 3, 4, 5});
    clickNewGame();
    EXPECT_TRUE(tp.takeSounds().empty());
    tp.advance(1);
    tp.state.soundOn = 1;
    tp.random.scriptThrow({1, 2, 3, 4, 5});
    clickThrow();
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\cupdice.wav"));
}

TEST_F(BoardTest, TheDrawOfAThrowKeepsTheLastOfItsRepeatsAndFallsBackToOne)
{
    Board& b = open(2);
    // Die 0: 3 repeats ending on a 2; die 1: no repeats on the first throw, so 1; die 2: 99 repeats.
    std::deque<double> script{0.03, 0.9, 0.5, 1.5 / 6, 0.0, 0.99};
    // A first draw times 100 gives the repeats, and a later draw times 6, rounded down, plus 1
    // gives a face: 0.03 means 3 repeats, and 1.5 / 6 means 1 + 1 = 2. Aiming at the middle of a
    // face's range keeps rounding from tipping it into a neighbour. These 98 zeros and the 5.5 / 6
    // after them are die 2's 99 repeats, ending on a 6.
    for (int n = 0; n < 98; ++n)
        script.push_back(0.0);
    script.push_back(5.5 / 6);
    script.insert(script.end(), {0.01, 0.0, 0.01, 0.0});
    tp.random.scripts.push_back(script);
    clickThrow();
    tp.advance(2000);
    EXPECT_THAT(faces(), ElementsAre("2", "1", "6", "1", "1"));
    EXPECT_THAT(b.faces(), ElementsAre(2, 1, 6, 1, 1));
    // A later throw whose repeat count is 0 keeps the die's previous value.
    tp.random.scripts.push_back({0.0, 0.0, 0.0, 0.0, 0.0});
    clickThrow();
    tp.advance(1250);
    EXPECT_THAT(faces(), ElementsAre("2", "1", "6", "1", "1"));
}

}  // namespace
}  // namespace brinemark::testing
