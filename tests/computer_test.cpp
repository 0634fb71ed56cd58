#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "computer_move.h"
#include "saved_game.h"
#include "ship_computer.h"

namespace brinemark::testing {
namespace {

using ::testing::ElementsAre;

struct Spot {
    float left, top;
    friend bool operator==(const Spot&, const Spot&) = default;
};
std::ostream& operator<<(std::ostream& out, const Spot& s) { return out << "(" << s.left << ", " << s.top << ")"; }

constexpr Spot symbol(int k) { return {2760, 1440 + 1200.0f * k}; }
constexpr Spot home(int i) { return {5280 + 1200.0f * i, 4200}; }

// A die of the computer's coming to rest on a symbol, and when.
struct Landing {
    int die;
    int symbol;
    std::int64_t at;
    friend bool operator==(const Landing&, const Landing&) = default;
};

void PrintTo(const Landing& l, std::ostream* out) { *out << "die " << l.die << " on " << l.symbol << " at " << l.at; }

class ComputerTest : public BoardFixture {
protected:
    ShipComputer& openComputer()
    {
        tp.state.ComputerOpponent = 1;
        open(2, screen::ComputerBoard);
        return computer();
    }
    ShipComputer& computer() { return static_cast<ShipComputer&>(*board); }
    Spot where(int die) const { return {board->Label4[die]->Left, board->Label4[die]->Top}; }
    void playHumanStep(ShipComputer& c);
    int computerTimersRunning()
    {
        ShipComputer& c = computer();
        return c.Timer3.enabled() + c.Timer4.enabled() + c.Timer6.enabled();
    }
    // Orange's turn ends with nothing; the banner hands over to Magenta 4000 ms later.
    void handOverToComputer()
    {
        for (int n = 0; n < 3; ++n)
            throwAndSettle({1, 1, 2, 2, 3});
        tp.advance(4000);
        ASSERT_EQ(board->Label1.Caption, "MAGENTA TO PLAY");
    }
    std::vector<Landing> watchLandings(std::int64_t ms)
    {
        std::vector<Landing> landings;
        std::array<bool, 5> placed{};
        for (int die = 0; die < 5; ++die)
            for (int k = 0; k < 5; ++k)
                placed[die] = placed[die] || board->onSymbol(die, k);
        for (std::int64_t t = 0; t < ms; ++t) {
            tp.advance(1);
            for (int die = 0; die < 5; ++die) {
                for (int k = 0; k < 5; ++k) {
                    if (!placed[die] && board->onSymbol(die, k)) {
                        placed[die] = true;
                        landings.push_back({die, k, tp.clock.now()});
                    }
                }
            }
            if (board->TurnOver == 1)
                break;
        }
        return landings;
    }
};

TEST_F(ComputerTest, TheBoardDiffersFromTheHumanBoardOnlyInItsLayout)
{
    ShipComputer& c = openComputer();
    EXPECT_EQ(c.Label4[2]->Top, 4200);
    EXPECT_EQ(c.Label7[4]->Left, 10080);
    EXPECT_EQ(c.Label8.Top, 2400);
    EXPECT_EQ(c.Label2[Board::ThrowButton]->Top, 3360);
    EXPECT_EQ(c.Label10.Top, 5280);
    EXPECT_EQ(c.Label9.Top, 5880);
    EXPECT_EQ(c.Label5[0]->Left, 6480);
    EXPECT_EQ(c.Label5[1]->Left, 8400);
    EXPECT_EQ(c.Label5[0]->Top, 6720);
    EXPECT_TRUE(c.Label5[0]->Visible && c.Label5[1]->Visible);
    EXPECT_FALSE(c.Label5[2]->Visible || c.Label5[3]->Visible);
    EXPECT_EQ(c.Label5[3]->Width, 855);
    const Control& caption = *c.Label2[ShipComputer::ComputerCaption];
    EXPECT_EQ(caption.Caption, "The computer is playing as magenta");
    EXPECT_EQ(caption.ForeColor, rgb(255, 0, 255));
    EXPECT_EQ(caption.Left, 5280);
    EXPECT_EQ(caption.Top, 7440);
    EXPECT_EQ(c.Image1[4]->Top, 6240);
    EXPECT_EQ(c.Label1.Caption, "ORANGE TO PLAY");
    EXPECT_EQ(computerTimersRunning(), 0);
    tp.advance(60000);
    EXPECT_EQ(c.ThrowCount, 0) << "nothing happens until the human throws";
}

TEST_F(ComputerTest, SixSixFiveFourTwoFillsShipCaptainMateAndCrewOneDecisionAtATime)
{
    ShipComputer& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 6, 5, 4, 2});
    tp.advance(999);
    EXPECT_EQ(c.ThrowCount, 0);
    tp.advance(1);
    EXPECT_EQ(c.ThrowCount, 1);
    EXPECT_EQ(c.Label8.Caption, "THROW 1");
    const std::int64_t thrown = tp.clock.now();
    tp.random.scriptThrow({0, 0, 0, 0, 3});
    const auto landings = watchLandings(12000);
    // Decisions at 2000 ms after the throw and 2000 ms after each landing; flights of 25 + 5 x die steps.
    const std::int64_t first = thrown + 2000 + 25 * 20;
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
    EXPECT_EQ(c.ThrowCount, 1);
    tp.advance(1);
    EXPECT_EQ(c.ThrowCount, 2);
    EXPECT_TRUE(c.atHome(4));
    EXPECT_EQ(c.places(), (Places{DiePlace::on(Ship), DiePlace::on(Crew), DiePlace::on(Captain), DiePlace::on(Mate),
                                  DiePlace::home()}));
}

TEST_F(ComputerTest, AFiveAndAFourGoAsideWithShipStillEmpty)
{
    ShipComputer& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({5, 4, 2, 2, 1});
    tp.random.scriptThrow({0, 0, 1, 1, 1});
    tp.advance(1000);
    const auto landings = watchLandings(9000);
    ASSERT_EQ(landings.size(), 2u);
    EXPECT_EQ(landings[0].die, 0);
    EXPECT_EQ(landings[0].symbol, 1);
    EXPECT_EQ(landings[1].die, 1);
    EXPECT_EQ(landings[1].symbol, 2);
    EXPECT_EQ(c.ThrowCount, 2);
    EXPECT_TRUE(c.atHome(2) && c.atHome(3) && c.atHome(4));
}

TEST_F(ComputerTest, CrewAndCargoTakeHigherFacesEarlyAndAnyFaceOnTheThirdThrow)
{
    ShipComputer& c = openComputer();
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
    EXPECT_EQ(c.Label9.Caption, "5 SCORED");
    EXPECT_EQ(c.Label5[1]->Caption, "5");
    EXPECT_EQ(c.TurnOver, 1);
    EXPECT_EQ(computerTimersRunning(), 0);
    tp.advance(4000);
    EXPECT_EQ(c.Label1.Caption, "ORANGE TO PLAY");
    EXPECT_TRUE(c.Label2[Board::ThrowButton]->Enabled);
}

TEST_F(ComputerTest, AllFiveAsideAfterTheFirstThrowEndsTheTurnAtTheCargoLanding)
{
    ShipComputer& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 5, 4, 6, 5});
    tp.advance(1000);
    tp.takeSounds();
    const auto landings = watchLandings(30000);
    ASSERT_EQ(landings.size(), 5u);
    EXPECT_EQ(landings[4].symbol, Cargo);
    EXPECT_EQ(c.ThrowCount, 0);
    EXPECT_EQ(c.Label9.Caption, "11 SCORED");
    EXPECT_EQ(std::count(tp.sound.played.begin(), tp.sound.played.end(), "wav\\key.wav"), 5);
    EXPECT_EQ(tp.sound.played.back(), "wav\\aooga.wav");
}

TEST_F(ComputerTest, ATurnWithoutSixFiveFourEndsAfterTheThirdThrowAndDisablesThrowDiceUntilTheBanner)
{
    ShipComputer& c = openComputer();
    handOverToComputer();
    for (int n = 0; n < 3; ++n)
        tp.random.scriptThrow({1, 2, 3, 3, 2});
    tp.advance(1000);
    watchLandings(20000);
    EXPECT_EQ(c.Label9.Caption, "0 SCORED");
    EXPECT_FALSE(c.Label2[Board::ThrowButton]->Enabled);
    EXPECT_EQ(computerTimersRunning(), 0);
    tp.advance(4000);
    EXPECT_TRUE(c.Label2[Board::ThrowButton]->Enabled);
    EXPECT_EQ(tp.state.CurrentPlayer, 0);
    EXPECT_EQ(tp.state.Round, 2);
}

TEST_F(ComputerTest, FlightsMoveInAStraightLineAndEndExactlyOnTheSymbol)
{
    for (int die : {0, 4}) {
        SCOPED_TRACE("die " + std::to_string(die));
        tp.state = {};
        ShipComputer& c = openComputer();
        handOverToComputer();
        std::vector<int> faces{1, 1, 1, 1, 1};
        faces[die] = 6;
        tp.random.scriptThrow(faces);
        tp.advance(1000 + 2000);
        ASSERT_TRUE(c.Timer6.enabled());
        const int steps = ShipComputer::flightSteps(die);
        EXPECT_EQ(steps, die == 0 ? 25 : 45);
        for (int step = 1; step <= steps; ++step) {
            tp.advance(20);
            const Spot expected{home(die).left + (symbol(0).left - home(die).left) * step / steps,
                                home(die).top + (symbol(0).top - home(die).top) * step / steps};
            EXPECT_NEAR(where(die).left, expected.left, 0.01) << step;
            EXPECT_NEAR(where(die).top, expected.top, 0.01) << step;
        }
        EXPECT_EQ(where(die), symbol(0));
        EXPECT_TRUE(c.onSymbol(die, 0));
        EXPECT_EQ(c.MoveStep, 0);
        EXPECT_FALSE(c.Timer6.enabled());
        EXPECT_TRUE(c.Timer4.enabled());
        tp.screens.unload(screen::ComputerBoard);
        tp.screens.collect();
    }
}

TEST_F(ComputerTest, AResumedComputerTurnThrowsAfterOneSecondAndWaitsForTheFifthFace)
{
    resume(2, 1, 2, {7, 9, 0, 0}, screen::ComputerBoard);
    ShipComputer& c = computer();
    EXPECT_EQ(c.Label1.Caption, "MAGENTA TO PLAY");
    EXPECT_EQ(c.Label4[0]->BackColor, rgb(255, 0, 255));
    EXPECT_EQ(c.Label5[1]->Caption, "9");
    EXPECT_TRUE(c.Timer3.enabled());
    tp.random.scriptThrow({1, 1, 1, 1, 6});  // only the last die to be revealed is a 6
    tp.advance(1000);
    EXPECT_EQ(c.ThrowCount, 1);
    tp.advance(1999);
    EXPECT_FALSE(c.Timer6.enabled());
    tp.advance(1);  // 2000 ms after the throw: the fifth face settles and the decision follows at once
    EXPECT_EQ(c.Label4[4]->Caption, "6");
    EXPECT_TRUE(c.Timer6.enabled());
    EXPECT_EQ(c.MovingDie, 4);
    EXPECT_EQ(c.TargetSlot, 0);
    EXPECT_EQ(computerTimersRunning(), 1);
}

TEST_F(ComputerTest, TheHumanCanNeitherThrowNorTouchTheDiceDuringTheComputersTurn)
{
    ShipComputer& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 3, 3, 3, 3});
    clickThrow();
    EXPECT_EQ(c.ThrowCount, 0);
    tp.advance(1000 + 2000 + 10 * 20);  // die 0 in flight to SHIP
    ASSERT_TRUE(c.Timer6.enabled());
    const auto order = c.drawingOrder();
    const Spot flying = where(0);
    tp.takeSounds();
    for (int die = 0; die < 5; ++die) {
        c.mouseMove(*c.Label4[die], LeftButton, 2000, -3000);
        c.mouseUp(*c.Label4[die], LeftButton, 0, 0);
    }
    clickThrow();
    EXPECT_EQ(where(0), flying);
    EXPECT_EQ(where(1), home(1));
    EXPECT_EQ(c.drawingOrder(), order);
    EXPECT_TRUE(tp.takeSounds().empty());
    EXPECT_EQ(c.ThrowCount, 1);
    tp.advance(15 * 20);
    EXPECT_TRUE(c.onSymbol(0, 0));
    // A die the computer has set aside cannot be clicked home either.
    pressAndRelease(0);
    EXPECT_TRUE(c.onSymbol(0, 0));
}

TEST_F(ComputerTest, NewGameDuringTheComputersTurnCancelsItsPlay)
{
    ShipComputer& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 5, 4, 3, 3});
    tp.advance(1000 + 2000 + 100);  // mid-flight
    ASSERT_TRUE(c.Timer6.enabled());
    clickNewGame();
    EXPECT_EQ(computerTimersRunning(), 0);
    EXPECT_EQ(c.MoveStep, 0);
    tp.advance(20000);
    EXPECT_EQ(c.Label1.Caption, "ORANGE TO PLAY");
    EXPECT_EQ(tp.state.CurrentPlayer, 0);
    for (int die = 0; die < 5; ++die)
        EXPECT_TRUE(c.atHome(die));
    EXPECT_EQ(c.ThrowCount, 0);
}

TEST_F(ComputerTest, ExitDuringTheComputersTurnSavesTheStartOfThatTurn)
{
    ShipComputer& c = openComputer();
    handOverToComputer();
    tp.random.scriptThrow({6, 5, 4, 3, 3});
    tp.advance(1000 + 2000 + 100);
    clickExit();
    EXPECT_FALSE(tp.screens.loaded(screen::ComputerBoard));
    GlobalState read;
    ASSERT_TRUE(readSavedGame(read, tp.directory.path()));
    EXPECT_EQ(read.PlayerCount, 2);
    EXPECT_EQ(read.CurrentPlayer, 1);
    EXPECT_EQ(read.Round, 1);
    EXPECT_EQ(read.ComputerOpponent, 1);
    (void)c;
}

// The human plays as the computer would: one die set aside at a time, and a throw when there
// is nothing to set aside.
void ComputerTest::playHumanStep(ShipComputer& c)
{
    if (const std::optional<Move> move = computerMove(c.faces(), c.places(), c.ThrowCount))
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
        tp.random.fallback.seed(static_cast<unsigned>(game));
        ShipComputer& c = openComputer();
        int humanTurns = 0;
        std::int64_t turnStart = tp.clock.now();
        int lastSeat = 0;
        while (c.GameOver == 0) {
            ASSERT_LE(computerTimersRunning(), 1) << "game " << game;
            if (tp.state.CurrentPlayer == 0 && c.TurnOver == 0 && !c.Timer1.enabled() && !c.Timer5.enabled() &&
                !c.Timer8.enabled())
                playHumanStep(c);
            tp.advance(20);
            if (tp.state.CurrentPlayer != lastSeat) {
                if (lastSeat == 1) {
                    ++computerTurns;
                    computerPoints += numericValue(c.Label9.Caption);
                } else {
                    ++humanTurns;
                }
                lastSeat = tp.state.CurrentPlayer;
                turnStart = tp.clock.now();
            }
            ASSERT_LT(tp.clock.now() - turnStart, 120000) << "a turn never ended in game " << game;
        }
        EXPECT_EQ(tp.state.Round, 5);
        EXPECT_EQ(humanTurns, 4);
        for (int seat = 0; seat < 2; ++seat) {
            const int total = c.total(seat);
            EXPECT_GE(total, 0);
            EXPECT_LE(total, 48);
        }
        tp.screens.unload(screen::ComputerBoard);
        tp.screens.collect();
        if (HasFailure())
            break;
    }
    EXPECT_EQ(computerTurns, 4L * Games);
    std::printf("computer: %.3f points per turn over %ld turns\n", double(computerPoints) / computerTurns,
                computerTurns);
}

}  // namespace
}  // namespace brinemark::testing
