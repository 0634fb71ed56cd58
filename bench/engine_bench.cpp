// The game without a display: whole games on the virtual clock, one drop of a die, and the
// computer's decision and flight. Each measured step is a function of its own, so that
// bench/instruction_counts.py can count its instructions under callgrind.

#include <array>

#include "bench_support.h"
#include "board.h"
#include "human_board.h"
#include "computer_board.h"

namespace {

using namespace brinemark;
using namespace brinemark::bench;

void drag(Board& board, int die, float left, float top)
{
    Control& label = *board.dice[die];
    board.mouseDown(label, LeftButton, label.Width / 2, label.Height / 2);
    board.mouseMove(label, LeftButton, left - label.Left + label.Width / 2, top - label.Top + label.Height / 2);
    board.mouseUp(label, LeftButton, label.Width / 2, label.Height / 2);
}

// A little inside the symbol's corner, as a hand lets go of a die.
void dragOnto(Board& board, int die, int symbol)
{
    drag(board, die, board.symbols[symbol]->Left + 50, board.symbols[symbol]->Top + 50);
}

bool rolling(const Board& board) { return board.revealTimer.enabled() || board.rollTimer.enabled(); }

// gameOver stays set through a New Game; the round is what starts again.
bool gameEnded(const GameOnVirtualClock& game) { return game.state.round > 4; }

// One turn of a person: a throw of 6 5 4 and two more, the dice set aside one by one.
void humanTurn(GameOnVirtualClock& game, Board& board)
{
    board.click(*board.throwButton);
    game.runUntil([&] { return !rolling(board); });
    for (int die = 0; die < 5; ++die)
        dragOnto(board, die, die);
    game.screens.collect();
}

struct FourSeats : GameOnVirtualClock {
    FourSeats()
    {
        for (int seat = 0; seat < 4; ++seat)
            random.addThrow({6, 5, 4, 3, 1 + seat});
        state.playerCount = 4;
        state.soundOn = 1;
        board = static_cast<Board*>(&screens.show(screen::HumanBoard));
    }
    Board* board;
};

[[gnu::noinline]] void playFourSeatGame(FourSeats& game)
{
    Board& board = *game.board;
    game.random.restart();
    board.click(*board.newGameButton);
    while (!gameEnded(game)) {
        game.runUntil([&] { return !board.nextTurnTimer.enabled(); });
        if (!gameEnded(game))
            humanTurn(game, board);
    }
}

// A game of four rounds for four seats: sixteen throws, eighty drops, every roll and wait run
// on the virtual clock.
void fourSeatGame(benchmark::State& run)
{
    FourSeats game;
    for (auto _ : run)
        playFourSeatGame(game);
    if (game.board->phase() != TurnPhase::GameOver || game.board->result().winner != 3)
        run.SkipWithError("the game did not end with Green's win");
}

struct AgainstTheComputer : GameOnVirtualClock {
    AgainstTheComputer()
    {
        random.addThrow({6, 5, 4, 3, 2});  // Orange
        random.addThrow({6, 5, 4, 6, 5});  // the computer, done in one throw
        state.playerCount = 2;
        state.computerOpponent = 1;
        state.soundOn = 1;
        board = static_cast<ComputerBoard*>(&screens.show(screen::ComputerBoard));
    }
    ComputerBoard* board;
};

[[gnu::noinline]] void playGameAgainstTheComputer(AgainstTheComputer& game)
{
    ComputerBoard& board = *game.board;
    game.random.restart();
    board.click(*board.newGameButton);
    const auto humanMayThrow = [&] {
        return gameEnded(game) || (game.state.currentPlayer == 0 && !board.nextTurnTimer.enabled() && !rolling(board));
    };
    while (!gameEnded(game)) {
        game.runUntil(humanMayThrow);
        if (!gameEnded(game))
            humanTurn(game, board);
    }
}

// Four rounds against the computer: its throws, decisions and flights run on the clock.
void gameAgainstTheComputer(benchmark::State& run)
{
    AgainstTheComputer game;
    for (auto _ : run)
        playGameAgainstTheComputer(game);
    if (game.board->phase() != TurnPhase::GameOver || game.board->result().winner != 1)
        run.SkipWithError("the game did not end with the computer's win");
}

// A board after a throw of 6 5 4 3 2 that has settled.
struct ThrownBoard : FourSeats {
    ThrownBoard()
    {
        board->click(*board->throwButton);
        runUntil([this] { return !rolling(*board); });
    }
};

[[gnu::noinline]] void dropRefused(ThrownBoard& game) { dragOnto(*game.board, 3, Ship); }

// A 3 dragged onto SHIP: refused, it goes back to its place in the row.
void dropOntoSymbolRefused(benchmark::State& run)
{
    ThrownBoard game;
    for (auto _ : run)
        dropRefused(game);
    if (!game.board->atHome(3))
        run.SkipWithError("the 3 was not sent home");
}

[[gnu::noinline]] void dropAcceptedAndBack(ThrownBoard& game)
{
    Board& board = *game.board;
    dragOnto(board, 0, Ship);
    drag(board, 0, board.homeSquares[0]->Left + 50, board.homeSquares[0]->Top + 50);
}

// The 6 dragged onto SHIP, where it stays, and then back into its place: two drops.
void dropOntoSymbolAcceptedAndBack(benchmark::State& run)
{
    ThrownBoard game;
    for (auto _ : run)
        dropAcceptedAndBack(game);
    run.SetItemsProcessed(run.iterations() * 2);
    if (!game.board->atHome(0) || diceOnSymbols(game.board->places()) != 0)
        run.SkipWithError("the 6 did not come back home");
}

// The computer to play, its throw of 1 2 3 4 5 revealed and its first die about to fly: each
// decision tick picks the 5, still at home, for CAPTAIN after finding no 6.
struct ComputerThrown : GameOnVirtualClock {
    ComputerThrown()
    {
        random.addThrow({1, 2, 3, 4, 5});
        state.playerCount = 2;
        state.computerOpponent = 1;
        state.currentPlayer = ComputerBoard::ComputerSeat;
        state.resuming = 1;
        state.round = 1;
        board = static_cast<ComputerBoard*>(&screens.show(screen::ComputerBoard));
        state.resuming = 0;
        runUntil([this] { return board->flightTimer.enabled() && !rolling(*board); });
        board->flightTimer.stop();
    }
    ComputerBoard* board;
};

[[gnu::noinline]] void decisionTick(ComputerThrown& game)
{
    ComputerBoard& board = *game.board;
    board.flightTimer.stop();
    board.decisionTimer.start();
    game.clock.advance(board.decisionTimer.interval());
}

// One decision tick of the computer, with the re-arming of its timer that precedes it.
void computerDecision(benchmark::State& run)
{
    ComputerThrown game;
    for (auto _ : run)
        decisionTick(game);
    if (!game.board->flightTimer.enabled() || game.board->flight().die != 4 || game.board->flight().symbol != 1)
        run.SkipWithError("the computer did not send the 5 to CAPTAIN");
}

[[gnu::noinline]] void flyDie(ComputerThrown& game)
{
    ComputerBoard& board = *game.board;
    Control& die = *board.dice[4];
    die.Left = board.homeSquares[4]->Left;
    die.Top = board.homeSquares[4]->Top;
    board.setAside(4, Crew);
    game.clock.advance(static_cast<std::int64_t>(ComputerBoard::flightSteps(4)) * board.flightTimer.interval());
    board.decisionTimer.stop();
}

// The longest flight, the fifth die's 45 steps of 20 ms from its place to CREW.
void computerFlight(benchmark::State& run)
{
    ComputerThrown game;
    for (auto _ : run)
        flyDie(game);
    if (!game.board->onSymbol(4, 3) || game.board->flightTimer.enabled())
        run.SkipWithError("the die did not land on CREW");
}

}  // namespace

int main(int argc, char** argv)
{
    registerBenchmark("fourSeatGame", fourSeatGame)->Unit(benchmark::kMicrosecond);
    registerBenchmark("gameAgainstTheComputer", gameAgainstTheComputer)->Unit(benchmark::kMicrosecond);
    registerBenchmark("dropOntoSymbolRefused", dropOntoSymbolRefused);
    registerBenchmark("dropOntoSymbolAcceptedAndBack", dropOntoSymbolAcceptedAndBack);
    registerBenchmark("computerDecision", computerDecision);
    registerBenchmark("computerFlight", computerFlight);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
