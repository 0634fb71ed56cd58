/*
 * Exercises the board on which the computer plays Magenta, the second of two seats, against a
 * human playing Orange. The computer's turn is a chain of timers: a delay before the throw, a
 * decision once the dice have settled, a flight that carries one die to a symbol, then the next
 * decision, until there is no move and it throws again or the turn ends. Most tests first let
 * Orange's turn run out, queue the computer's faces and then step the clock. The last one plays
 * whole games with unscripted dice and checks limits that hold for any outcome.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "computer_move.h"
#include "saved_game.h"
#include "computer_board.h"

namespace brinemark::testing {
namespace {

using ::testing::ElementsAre;

// Positions come from the same layout table the board uses, so a change to the layout moves the
// expected end points with it.
constexpr Spot computerSymbol(int k) { return {layout::ComputerBoard.symbol(k).left, layout::ComputerBoard.symbol(k).top}; }
constexpr Spot computerHome(int i) { return {layout::ComputerBoard.home(i).left, layout::ComputerBoard.home(i).top}; }

// A die of the computer's coming to rest on a symbol, and when.
struct Landing {
    int die;
    int symbol;
    // An absolute reading of the test clock in milliseconds, not a time since the throw.
    std::int64_t at;
    friend bool operator==(const Landing&, const Landing&) = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print a Landing when a
// comparison fails, so it has to stay in the same namespace as the type.
void PrintTo(const Landing& l, std::ostream* out) { *out << "die " << l.die << " on " << l.symbol << " at " << l.at; }

class ComputerTest : public BoardFixture {
protected:
    // computerOpponent is set before opening, so the board already sees a computer game when it is
    // built.
    ComputerBoard& openComputer()
    {
        tp.state.computerOpponent = 1;
        open(2, screen::ComputerBoard);
        return computer();
    }
    // The cast is unchecked: it holds only while the open screen is the computer's board.
    ComputerBoard& computer() { return static_cast<ComputerBoard&>(*board); }
    Spot where(int die) const { return {board->dice[die]->Left, board->dice[die]->Top}; }
    void playHumanStep(ComputerBoard& c);
    // Adds up three bools, giving 0 to 3. The roll, reveal and next-turn timers are left out, as
    // they serve both players.
    int computerTimersRunning()
    {
        ComputerBoard& c = computer();
        return c.throwDelayTimer.enabled() + c.decisionTimer.enabled() + c.flightTimer.enabled();
    }
    // Orange's turn ends with nothing; the banner hands over to Magenta 4000 ms later.
    void handOverToComputer()
    {
        // Without a 6, a 5 and a 4 the third throw ends Orange's turn with no die moved, which is
        // the shortest way to reach Magenta.
        for (int n = 0; n < 3; ++n)
            throwAndSettle({1, 1, 2, 2, 3});
        tp.advance(4000);
        ASSERT_EQ(board->turnBanner.Caption, "MAGENTA TO PLAY");
    }
    std::vector<Landing> watchLandings(std::int64_t ms)
    {
        std::vector<Landing> landings;
        std::array<bool, 5> placed{};
        // Dice that already lie on a symbol are marked first, so only landings during the watch
        // are reported, and at most one for each die.
        for (int die = 0; die < 5; ++die)
            for (int k = 0; k < 5; ++k)
                placed[die] = placed[die] || board->onSymbol(die, k);
        for (std::int64_t t = 0; t < ms; ++t) {
            // Stepping by a single millisecond makes the recorded time exact; a longer step would
            // report a landing late.
            tp.advance(1);
            for (int die = 0; die < 5; ++die) {
                for (int k = 0; k < 5; ++k) {
                    if (!placed[die] && board->onSymbol(die, k)) {
                        placed[die] = true;
                        landings.push_back({die, k, tp.clock.now()});
                    }
                }
            }
            // Stopping at TURN OVER leaves the whole 4000 ms wait ahead, which callers rely on
            // when they advance 4000 ms to reach the next seat. Running on would also carry the
            // watch into the next turn.
            if (board->phase() == TurnPhase::TurnOver)
                break;
        }
        return landings;
    }
};

TEST_F(ComputerTest, TheBoardDiffersFromTheHumanBoardOnlyInItsLayout)
{
    ComputerBoard& c = openComputer();
    EXPECT_EQ(c.dice[2]->Top, 4200);
    EXPECT_EQ(c.homeSquares[4]->Left, 10080);
    EXPECT_EQ(c.throwBanner.Top, 2400);
    EXPECT_EQ(c.throwButton->Top, 3360);
    EXPECT_EQ(c.hint.Top, 5280);
    EXPECT_EQ(c.turnResult.Top, 5880);
    EXPECT_EQ(c.scoreBoxes[0]->Left, 6480);
    EXPECT_EQ(c.scoreBoxes[1]->Left, 8400);
    EXPECT_EQ(c.scoreBoxes[0]->Top, 6720);
    EXPECT_TRUE(c.scoreBoxes[0]->Visible && c.scoreBoxes[1]->Visible);
    EXPECT_FALSE(c.scoreBoxes[2]->Visible || c.scoreBoxes[3]->Visible);
    EXPECT_EQ(c.scoreBoxes[3]->Width, 855);
    const Control& caption = *c.computerCaption;
    EXPECT_EQ(caption.Caption, "The computer is playing as magenta");
    EXPECT_EQ(caption.ForeColor, rgb(255, 0, 255));
    EXPECT_EQ(caption.Left, 5280);
    EXPECT_EQ(caption.Top, 7440);
    EXPECT_EQ(c.symbols[4]->Top, 6240);
    EXPECT_EQ(c.turnBanner.Caption, "ORANGE TO PLAY");
    EXPECT_EQ(computerTimersRunning(), 0);
    tp.advance(60000);
    EXPECT_EQ(c.throwCount(), 0) << "nothing happens until the human throws";
}

TEST_F(ComputerTest, SixSixFiveFourTwoFillsShipCaptainMateAndCrewOneDecisionAtATime)
{
    ComputerBoard& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 6, 5, 4, 2});
    tp.advance(999);
    EXPECT_EQ(c.throwCount(), 0);
    tp.advance(1);
    EXPECT_EQ(c.throwCount(), 1);
    EXPECT_EQ(c.throwBanner.Caption, "THROW 1");
    const std::int64_t thrown = tp.clock.now();
    // Queued now for the computer's second throw. The zeros stand at dice 0 to 3, which will have
    // been set aside by then, and only die 4 gets a new face.
    tp.random.scriptThrow({0, 0, 0, 0, 3});
    const auto landings = watchLandings(12000);
    // Decisions at 2000 ms after the throw and 2000 ms after each landing; flights of 25 + 5 x die steps.
    const std::int64_t first = thrown + 2000 + 25 * 20;
    // Counted from the throw, the landings fall at 2500, 2500 + 2000 + 700 = 5200, 5200 + 2000 +
    // 800 = 8000 and 8000 + 2000 + 600 = 10600 ms, all inside the 12000 ms watched. The dice fly
    // in the order 0, 2, 3, 1, because the symbols for 6, 5 and 4 are filled before the spare 6
    // goes to CREW.
    const std::int64_t second = first + 2000 + 35 * 20;
    const std::int64_t third = second + 2000 + 40 * 20;
    const std::int64_t fourth = third + 2000 + 30 * 20;
    ASSERT_GE(landings.size(), 4u);
    EXPECT_EQ(landings[0], (Landing{0, 0, first}));
    EXPECT_EQ(landings[1], (Landing{2, 1, second}));
    EXPECT_EQ(landings[2], (Landing{3, 2, third}));
    EXPECT_EQ(landings[3], (Landing{1, 3, fourth}));
    // Die 4 (a 2) does not qualify after throw 1: 2000 ms after the last landing the computer
    // finds no move, and 1000 ms later it throws die 4 again.
    tp.advance(fourth + 2999 - tp.clock.now());
    EXPECT_EQ(c.throwCount(), 1);
    tp.advance(1);
    EXPECT_EQ(c.throwCount(), 2);
    EXPECT_TRUE(c.atHome(4));
    EXPECT_EQ(c.places(), (Places{DiePlace::on(Ship), DiePlace::on(Crew), DiePlace::on(Captain), DiePlace::on(Mate),
                                  DiePlace::home()}));
}

TEST_F(ComputerTest, AFiveAndAFourGoAsideWithShipStillEmpty)
{
    ComputerBoard& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({5, 4, 2, 2, 1});
    tp.random.scriptThrow({0, 0, 1, 1, 1});
    tp.advance(1000);
    // Die 0 lands at 2500 ms and die 1 at 5100 ms after the throw. The decision at 7100 ms finds
    // no move and the second throw follows at 8100 ms, so 9000 ms takes in that throw but stops
    // short of the decision on it.
    const auto landings = watchLandings(9000);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_EQ(landings[0].die, 0);
    EXPECT_EQ(landings[0].symbol, 1);
    EXPECT_EQ(landings[1].die, 1);
    EXPECT_EQ(landings[1].symbol, 2);
    EXPECT_EQ(c.throwCount(), 2);
    EXPECT_TRUE(c.atHome(2) && c.atHome(3) && c.atHome(4));
}

TEST_F(ComputerTest, CrewAndCargoTakeHigherFacesEarlyAndAnyFaceOnTheThirdThrow)
{
    ComputerBoard& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 5, 4, 4, 4});  // throw 1: a 4 does not go to CREW
    tp.random.scriptThrow({0, 0, 0, 4, 3});  // throw 2: a 4 does, a 3 not
    tp.random.scriptThrow({0, 0, 0, 0, 1});  // throw 3: a 1 fills CARGO
    tp.advance(1000);
    const auto landings = watchLandings(40000);
    ASSERT_EQ(landings.size(), 5u);
    EXPECT_EQ(landings[3].die, 3);
    EXPECT_EQ(landings[3].symbol, Crew);
    EXPECT_EQ(landings[4].die, 4);
    EXPECT_EQ(landings[4].symbol, Cargo);
    // Only the dice on CREW and CARGO score: 4 + 1 = 5. The 6, 5 and 4 add nothing.
    EXPECT_EQ(c.turnResult.Caption, "5 SCORED");
    EXPECT_EQ(c.scoreBoxes[1]->Caption, "5");
    EXPECT_EQ(c.phase(), TurnPhase::TurnOver);
    EXPECT_EQ(computerTimersRunning(), 0);
    tp.advance(4000);
    EXPECT_EQ(c.turnBanner.Caption, "ORANGE TO PLAY");
    EXPECT_TRUE(c.throwButton->Enabled);
}

TEST_F(ComputerTest, AllFiveAsideAfterTheFirstThrowEndsTheTurnAtTheCargoLanding)
{
    ComputerBoard& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 5, 4, 6, 5});
    tp.advance(1000);
    // Discards the sound of the throw, so that the counts below cover just the landings and the
    // end of the turn.
    tp.takeSounds();
    const auto landings = watchLandings(30000);
    ASSERT_EQ(landings.size(), 5u);
    EXPECT_EQ(landings[4].symbol, Cargo);
    // The count returns to 0 once the turn is over, although the computer did throw once.
    EXPECT_EQ(c.throwCount(), 0);
    EXPECT_EQ(c.turnResult.Caption, "11 SCORED");
    EXPECT_EQ(std::count(tp.sound.played.begin(), tp.sound.played.end(), "wav\\key.wav"), 5);
    EXPECT_EQ(tp.sound.played.back(), "wav\\aooga.wav");
}

TEST_F(ComputerTest, ATurnWithoutSixFiveFourEndsAfterTheThirdThrowAndDisablesThrowDiceUntilTheBanner)
{
    ComputerBoard& c = openComputer();
    handOverToComputer();
    for (int n = 0; n < 3; ++n)
        tp.random.scriptThrow({1, 2, 3, 3, 2});
    tp.advance(1000);
    watchLandings(20000);
    EXPECT_EQ(c.turnResult.Caption, "0 SCORED");
    EXPECT_FALSE(c.throwButton->Enabled);
    EXPECT_EQ(computerTimersRunning(), 0);
    tp.advance(4000);
    EXPECT_TRUE(c.throwButton->Enabled);
    EXPECT_EQ(tp.state.currentPlayer, 0);
    // Both seats have now played round 1, so play returns to Orange in round 2.
    EXPECT_EQ(tp.state.round, 2);
}

TEST_F(ComputerTest, FlightsMoveInAStraightLineAndEndExactlyOnTheSymbol)
{
    for (int die : {0, 4}) {
        SCOPED_TRACE("die " + std::to_string(die));
        // Each pass starts from a default state, since the previous pass has already changed the
        // seat.
        tp.state = {};
        ComputerBoard& c = openComputer();
        handOverToComputer();
        std::vector<int> faces{1, 1, 1, 1, 1};
        // With one 6 among 1s, the first decision has a single possible move, which makes the
        // chosen die fly to SHIP.
        faces[die] = 6;
        tp.random.scriptThrow(faces);
        tp.advance(1000 + 2000);
        ASSERT_TRUE(c.flightTimer.enabled());
        const int steps = ComputerBoard::flightSteps(die);
        EXPECT_EQ(steps, die == 0 ? 25 : 45);
        const Spot from = computerHome(die), to = computerSymbol(0);
        for (int step = 1; step <= steps; ++step) {
            tp.advance(20);
            // The position after a step is the start plus that fraction of the whole distance: for
            // die 0, step 5 of 25 is one fifth of the way.
            const Spot expected{from.left + (to.left - from.left) * step / steps,
                                from.top + (to.top - from.top) * step / steps};
            EXPECT_NEAR(where(die).left, expected.left, 0.01) << step;
            EXPECT_NEAR(where(die).top, expected.top, 0.01) << step;
        }
        // Midway a rounding error of 0.01 is tolerated, but the last step must hit the symbol's
        // position exactly.
        EXPECT_EQ(where(die), computerSymbol(0));
        EXPECT_TRUE(c.onSymbol(die, 0));
        EXPECT_EQ(c.flight().progress, 0);
        EXPECT_FALSE(c.flightTimer.enabled());
        EXPECT_TRUE(c.decisionTimer.enabled());
        // Closes this board so that the next pass opens a new one instead of finding the old one
        // loaded.
        tp.screens.unload(screen::ComputerBoard);
        tp.screens.collect();
    }
}

TEST_F(ComputerTest, AResumedComputerTurnThrowsAfterOneSecondAndWaitsForTheFifthFace)
{
    resume(2, 1, 2, {7, 9, 0, 0}, screen::ComputerBoard);
    ComputerBoard& c = computer();
    EXPECT_EQ(c.turnBanner.Caption, "MAGENTA TO PLAY");
    EXPECT_EQ(c.dice[0]->BackColor, rgb(255, 0, 255));
    EXPECT_EQ(c.scoreBoxes[1]->Caption, "9");
    EXPECT_TRUE(c.throwDelayTimer.enabled());
    tp.random.scriptThrow({1, 1, 1, 1, 6});  // only the last die to be revealed is a 6
    tp.advance(1000);
    EXPECT_EQ(c.throwCount(), 1);
    tp.advance(1999);
    // At this point four 1s have settled and offer no move. A decision taken before the fifth face
    // would miss the 6 and lead to another throw.
    EXPECT_FALSE(c.flightTimer.enabled());
    tp.advance(1);  // 2000 ms after the throw: the fifth face settles and the decision follows at once
    EXPECT_EQ(c.dice[4]->Caption, "6");
    EXPECT_TRUE(c.flightTimer.enabled());
    EXPECT_EQ(c.flight().die, 4);
    EXPECT_EQ(c.flight().symbol, 0);
    EXPECT_EQ(computerTimersRunning(), 1);
}

TEST_F(ComputerTest, TheHumanCanNeitherThrowNorTouchTheDiceDuringTheComputersTurn)
{
    ComputerBoard& c = openComputer();
    handOverToComputer();
    // The refused click below must not use up these faces; they are meant for the computer's own
    // throw 1000 ms into its turn.
    tp.random.scriptThrow({6, 3, 3, 3, 3});
    clickThrow();
    EXPECT_EQ(c.throwCount(), 0);
    tp.advance(1000 + 2000 + 10 * 20);  // die 0 in flight to SHIP
    ASSERT_TRUE(c.flightTimer.enabled());
    // The order is recorded because a die that reacted to the mouse could be raised above the
    // others without changing position.
    const auto order = c.drawingOrder();
    const Spot flying = where(0);
    tp.takeSounds();
    for (int die = 0; die < 5; ++die) {
        c.mouseMove(*c.dice[die], LeftButton, 2000, -3000);
        c.mouseUp(*c.dice[die], LeftButton, 0, 0);
    }
    clickThrow();
    EXPECT_EQ(where(0), flying);
    EXPECT_EQ(where(1), computerHome(1));
    EXPECT_EQ(c.drawingOrder(), order);
    EXPECT_TRUE(tp.takeSounds().empty());
    EXPECT_EQ(c.throwCount(), 1);
    // 10 + 15 = 25 steps, the full flight of die 0: the mouse events have neither delayed nor
    // diverted it.
    tp.advance(15 * 20);
    EXPECT_TRUE(c.onSymbol(0, 0));
    // A die the computer has set aside cannot be clicked home either.
    pressAndRelease(0);
    EXPECT_TRUE(c.onSymbol(0, 0));
}

TEST_F(ComputerTest, NewGameDuringTheComputersTurnCancelsItsPlay)
{
    ComputerBoard& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 5, 4, 3, 3});
    // 100 ms is 5 of die 0's 25 steps, so the die is between its home and SHIP when the game is
    // reset.
    tp.advance(1000 + 2000 + 100);  // mid-flight
    ASSERT_TRUE(c.flightTimer.enabled());
    clickNewGame();
    EXPECT_EQ(computerTimersRunning(), 0);
    EXPECT_EQ(c.flight().progress, 0);
    // Long enough for a whole computer turn, so a timer that survived the reset would show up as a
    // moved die or a throw.
    tp.advance(20000);
    EXPECT_EQ(c.turnBanner.Caption, "ORANGE TO PLAY");
    EXPECT_EQ(tp.state.currentPlayer, 0);
    for (int die = 0; die < 5; ++die)
        EXPECT_TRUE(c.atHome(die));
    EXPECT_EQ(c.throwCount(), 0);
}

TEST_F(ComputerTest, ExitDuringTheComputersTurnSavesTheStartOfThatTurn)
{
    openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 5, 4, 3, 3});
    tp.advance(1000 + 2000 + 100);
    clickExit();
    EXPECT_FALSE(tp.screens.loaded(screen::ComputerBoard));
    GlobalState read;
    ASSERT_TRUE(readSavedGame(read, tp.files));
    EXPECT_EQ(read.playerCount, 2);
    // The throw and the die in flight are not kept: the saved game names Magenta in round 1, and
    // resuming it begins that turn again.
    EXPECT_EQ(read.currentPlayer, 1);
    EXPECT_EQ(read.round, 1);
    EXPECT_EQ(read.computerOpponent, 1);
}

// The human plays as the computer would: one die set aside at a time, and a throw when there
// is nothing to set aside.
void ComputerTest::playHumanStep(ComputerBoard& c)
{
    // Asks the same rule the computer uses, with the human's faces, places and throw count. An
    // empty result means that there is nothing to set aside, so the step becomes a throw.
    if (const std::optional<Move> move = computerMove(c.faces(), c.places(), c.throwCount()))
        dragOnto(move->die, move->symbol);
    else
        clickThrow();
}

TEST_F(ComputerTest, ThousandsOfGamesAgainstTheComputerAllEndInRangeWithOneComputerTimerAtMost)
{
    constexpr int Games = 2000;
    long computerPoints = 0, computerTurns = 0;
    for (int game = 0; game < Games; ++game) {
        tp.state = {};
        // Seeding with the game number makes a failing game repeatable from the number in its
        // message.
        tp.random.fallback.seed(static_cast<unsigned>(game));
        ComputerBoard& c = openComputer();
        int humanTurns = 0;
        std::int64_t turnStart = tp.clock.now();
        int lastSeat = 0;
        while (c.phase() != TurnPhase::GameOver) {
            ASSERT_LE(computerTimersRunning(), 1) << "game " << game;
            // Steps are taken only in phases where the human can act; while dice roll or the
            // banner waits, the loop just lets time pass.
            if (tp.state.currentPlayer == 0 && (c.phase() == TurnPhase::BeforeFirstThrow || c.phase() == TurnPhase::Choosing))
                playHumanStep(c);
            tp.advance(20);
            // A change of seat means that lastSeat has finished its turn. Its points are then read
            // from the turnResult caption, so that text has to outlast the handover. The
            // computer's last turn is counted too, which needs the seat to change in the same step
            // that brings GameOver.
            if (tp.state.currentPlayer != lastSeat) {
                if (lastSeat == 1) {
                    ++computerTurns;
                    computerPoints += numericValue(c.turnResult.Caption);
                } else {
                    ++humanTurns;
                }
                lastSeat = tp.state.currentPlayer;
                turnStart = tp.clock.now();
            }
            // The limit is in simulated time and turns an endless turn into a failure instead of a
            // test that hangs.
            ASSERT_LT(tp.clock.now() - turnStart, 120000) << "a turn never ended in game " << game;
        }
        // Round 5 is one past the last of the four rounds and is where a finished game stops.
        EXPECT_EQ(tp.state.round, 5);
        EXPECT_EQ(humanTurns, 4);
        for (int seat = 0; seat < 2; ++seat) {
            const int total = c.total(seat);
            EXPECT_GE(total, 0);
            // The most a turn can score is two 6s, and 4 rounds x 12 points = 48.
            EXPECT_LE(total, 48);
        }
        tp.screens.unload(screen::ComputerBoard);
        tp.screens.collect();
        // Stops after the first failing game, so that its messages are not buried under those of
        // later ones.
        if (HasFailure())
            break;
    }
    EXPECT_EQ(computerTurns, 4L * Games);
    // The average is printed for information only and no expectation depends on it.
    std::printf("computer: %.3f points per turn over %ld turns\n", double(computerPoints) / computerTurns,
                computerTurns);
}

}  // namespace
}  // namespace brinemark::testing
