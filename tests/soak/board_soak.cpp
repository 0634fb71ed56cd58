/*
 * Drives one board with random mouse input on the virtual clock and stops at the first event that
 * breaks a rule. run repeats step, which opens a board when none is loaded, uses up the turn's
 * allotment of chaotic events and then plays towards the end of the turn. Actions finish in check,
 * which tests the board, recognises ended turns and games by comparing with what the previous
 * check saw, and draws the next allotment. A change that skips check would blur two transitions
 * into one. The choices made here draw from rng_, so adding or reordering a draw gives the same
 * seed a different run.
 */
#include "board_soak.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "computer_move.h"
#include "presentation.h"
#include "saved_game.h"
#include "human_board.h"
#include "computer_board.h"

namespace brinemark::testing {

namespace {

// Each value is one bit, so that several buttons can be combined in one held mask.
constexpr int Buttons[] = {LeftButton, RightButton, MiddleButton};

bool isFace(const std::string& caption)
{
    return caption.empty() || (caption.size() == 1 && caption[0] >= '1' && caption[0] < '1' + HighestFace);
}

bool turnOver(const Board& board) { return board.phase() == TurnPhase::TurnOver; }

// Accepts one or two digits without a leading zero: "0" and "7" pass, "07" and "" do not. The
// digits are checked before numericValue reads them.
bool isTotal(const std::string& caption)
{
    if (caption.empty() || caption.size() > 2)
        return false;
    for (char c : caption)
        if (c < '0' || c > '9')
            return false;
    return numericValue(caption) <= HighestGameTotal && (caption.size() == 1 || caption[0] != '0');
}

}  // namespace

BoardSoak::BoardSoak(SoakBoard board, std::uint64_t seed) : config_(board), seed_(seed), rng_(seed)
{
    // Folds the high half of the seed into the low half, because mt19937 keeps only 32 bits of it.
    // Seed 0x100000002 becomes 3 in the low 32 bits, so seeds that differ only in the high half
    // still differ here.
    tp.random.fallback.seed(static_cast<std::mt19937::result_type>(seed ^ (seed >> 32)));
    tracing_ = std::getenv("BRINEMARK_SOAK_TRACE") != nullptr;
}

void BoardSoak::note(const char* what, int die, int buttons, float x, float y)
{
    // Without tracing recent_ stays empty, and fail then reports its summary line alone.
    if (!tracing_)
        return;
    std::ostringstream line;
    line << tp.clock.now() << " ms: " << what;
    if (die >= 0)
        line << " die " << die << " buttons " << buttons << " at (" << x << ", " << y << ")";
    if (const Board* board = currentBoard()) {
        line << " | seat " << tp.state.currentPlayer << " throw " << board->throwCount() << " turnover "
             << static_cast<int>(board->phase()) << " dice";
        for (const Control* label : board->dice)
            line << " [" << label->Caption << " " << label->Left << "," << label->Top << "]";
    }
    recent_.push_back(line.str());
    // Keeps the last 40 events, dropping the oldest first.
    if (recent_.size() > 40)
        recent_.pop_front();
}

Board* BoardSoak::currentBoard() const
{
    // Looked up afresh at each call, since an event may have closed the board; null means that
    // none is loaded. The cast relies on config_.screenName naming a screen that is a Board.
    return static_cast<Board*>(tp.screens.find(config_.screenName));
}

void BoardSoak::run(long turns)
{
    // Ends a run in which turns have stopped ending: 10 turns allow 150000 events. Both this limit
    // and turns are compared with tallies kept since construction, so a second call with the same
    // number returns at once.
    const long eventLimit = 5000 * turns + 100000;
    while (!failure_ && tally_.turns < turns) {
        if (tally_.events > eventLimit) {
            fail("no turn has ended for too long");
            break;
        }
        step();
    }
}

// As the options screen starts a game.
void BoardSoak::openNewGame()
{
    // Judges and clears the sounds played so far while the old soundOn still holds. After the
    // change below they would be measured against the new setting.
    check(false);
    tp.state.playerCount = static_cast<std::int16_t>(config_.seats);
    tp.state.computerOpponent = config_.computer ? 1 : 0;
    tp.state.soundOn = std::bernoulli_distribution(0.8)(rng_) ? 1 : 0;
    tp.state.hideDesktop = std::bernoulli_distribution(0.5)(rng_) ? 1 : 0;
    tp.state.resuming = 0;
    tp.screens.show(config_.screenName);
    afterLeaving();
    note("new game");
    // Makes the next check take its baseline from this board instead of comparing it with the
    // scores of the one before.
    ++openings_;
    completedTurnsInGame_ = 0;
    check(false);
}

// As the title screen's "Restart Previous Game" does; without a saved game, a new game.
void BoardSoak::resumeSavedGame()
{
    check(false);
    // A successful read has already put the saved position into tp.state, the number of seats and
    // the kind of opponent included.
    if (!readSavedGame(tp.state, tp.files)) {
        openNewGame();
        return;
    }
    // Set only while the board is being shown, so that a game started later on is not taken for a
    // resumed one.
    tp.state.resuming = 1;
    // The saved game picks the screen, not config_. If the two differ, afterLeaving unloads what
    // was opened and currentBoard finds nothing, which is reported below.
    tp.screens.show(tp.state.computerOpponent != 0 ? screen::ComputerBoard : screen::HumanBoard);
    tp.state.resuming = 0;
    afterLeaving();
    note("resumed");
    ++openings_;
    if (currentBoard() == nullptr) {
        fail("the saved game opened the other board");
        return;
    }
    // Counts the turns played before the save, so that the count at the game's end also holds for
    // a resumed game. Seats count from 0: round 2 with 3 players and seat 1 to play gives (2 - 1)
    // * 3 + 1 = 4.
    completedTurnsInGame_ = (tp.state.round - 1) * tp.state.playerCount + tp.state.currentPlayer;
    check(false);
}

// The screen that opened the board closes itself.
void BoardSoak::afterLeaving()
{
    for (const std::string& name : tp.screens.loadedNames())
        if (name != config_.screenName)
            tp.screens.unload(name);
    tp.screens.collect();
}

void BoardSoak::step()
{
    if (currentBoard() == nullptr) {
        if (std::bernoulli_distribution(0.75)(rng_))
            resumeSavedGame();
        else
            openNewGame();
        return;
    }
    if (chaosLeft_ > 0) {
        // Counted down before the event, because the check inside it may begin a new turn and set
        // a new allotment, which must not lose one.
        --chaosLeft_;
        chaosEvent();
    } else {
        sensibleEvent();
    }
}

void BoardSoak::chaosEvent()
{
    Board& board = *currentBoard();
    // Per thousand chaotic events. New Game and Exit stay rare so that games reach their end.
    const int pick = std::uniform_int_distribution<int>(0, 999)(rng_);
    // The bands give 25% waiting, 10% any control, 10% Throw, 12% hovering, 38% gestures, 0.6% New
    // Game, 1% Exit, 0.2% close box and 3.2% a sensible move. A band is the difference between
    // neighbouring limits, so moving one limit changes two shares.
    if (pick < 250) {
        advance(randomDuration());
    } else if (pick < 350) {
        // Any control, the buttons included.
        const auto& controls = board.drawingOrder();
        clickControl(*controls[std::uniform_int_distribution<std::size_t>(0, controls.size() - 1)(rng_)]);
    } else if (pick < 450) {
        clickControl(*board.throwButton);
    } else if (pick < 570) {
        hover();
    } else if (pick < 950) {
        gesture();
    } else if (pick < 956) {
        clickControl(*board.newGameButton);
    } else if (pick < 966) {
        exitBoard(false);
    } else if (pick < 968) {
        exitBoard(true);
    } else if (!humanMayAct() || !playSensibly()) {
        // The condition above makes the sensible move itself; time passes here only when no move
        // was allowed or none was left.
        advance(randomDuration());
    }
}

void BoardSoak::sensibleEvent()
{
    Board& board = *currentBoard();
    // The game has ended and no new one is about to begin. Waiting would lead nowhere, so the
    // board is either restarted or left, the latter one time in five.
    if (tp.state.round > RoundCount && !board.nextTurnTimer.enabled()) {
        if (std::bernoulli_distribution(0.8)(rng_))
            clickControl(*board.newGameButton);
        else
            exitBoard(false);
        return;
    }
    // Short pauses follow a move; longer ones let rolls, banners and the computer's turn run their
    // course.
    if (humanMayAct() && playSensibly())
        advance(std::uniform_int_distribution<int>(1, 300)(rng_));
    else
        advance(std::uniform_int_distribution<int>(1, 3000)(rng_));
}

bool BoardSoak::humanMayAct() const
{
    const Board& board = *currentBoard();
    if (config_.computer && tp.state.currentPlayer == ComputerBoard::ComputerSeat)
        return false;
    // The round test shuts out the wait before round 1, when round is 0, and the finished game,
    // when it is RoundCount + 1.
    return (board.phase() == TurnPhase::BeforeFirstThrow || board.phase() == TurnPhase::Choosing) && tp.state.round >= 1 && tp.state.round <= RoundCount;
}

// One move of a player who wants the turn over: the computer's choice, a die lying elsewhere
// back home, and otherwise a throw. False when there is nothing left to do.
bool BoardSoak::playSensibly()
{
    Board& board = *currentBoard();
    // Comes before the throw, so that a die worth keeping is set aside first. Each call makes a
    // single move, and the next one starts again from the board as it then stands.
    if (const std::optional<Move> move = computerMove(board.faces(), board.places(), board.throwCount())) {
        dragOnto(move->die, move->symbol);
        return true;
    }
    for (int die = 0; die < DiceCount; ++die) {
        const DiePlace place = board.place(die);
        // A die that is neither at home nor on a symbol was left there by an earlier gesture. It
        // goes home because a throw rolls the dice at home.
        if (!place.isHome() && !place.isOnSymbol()) {
            dragTo(die, board.homeSquares[die]->Left, board.homeSquares[die]->Top);
            return true;
        }
    }
    Control& throwButton = *board.throwButton;
    if (throwButton.Enabled && board.throwCount() < ThrowsPerTurn) {
        clickControl(throwButton);
        return true;
    }
    return false;
}

void BoardSoak::clickControl(Control& control)
{
    Board& board = *currentBoard();
    // Exit has its own expectations about the saved game, so a random click that hits the button
    // goes through exitBoard as well.
    if (&control == board.exitButton) {
        exitBoard(false);
        return;
    }
    board.click(control);
    tp.screens.collect();
    note(control.name.c_str());
    check(false);
}

// Exit saves the start of the turn unless the game has ended, and is refused during the banner.
void BoardSoak::exitBoard(bool throughCloseBox)
{
    Board& board = *currentBoard();
    // Everything the outcome is compared with is taken before the click, since the board may be
    // gone afterwards.
    const auto before = tp.files.contents(SavedGameFile);
    // Three outcomes follow from the phase: TurnOver and NewGame refuse to close, GameOver closes
    // without saving, and the other phases save and close.
    const bool refused = board.phase() == TurnPhase::TurnOver || board.phase() == TurnPhase::NewGame;
    const bool saves = !refused && board.phase() != TurnPhase::GameOver;
    SavedGame expected;
    expected.playerCount = tp.state.playerCount;
    expected.currentPlayer = tp.state.currentPlayer;
    expected.round = tp.state.round;
    expected.computerOpponent = tp.state.computerOpponent;
    // Uses the seats' totals as they stand, without any points of the unfinished turn, because the
    // file must hold the start of the turn.
    for (int seat = 0; seat < SeatCount; ++seat)
        expected.totals[seat] = board.total(seat);
    expected.soundOn = tp.state.soundOn;
    expected.hideDesktop = tp.state.hideDesktop;

    if (throughCloseBox)
        static_cast<Form&>(board).closeRequested();  // the window's close box
    else
        board.click(*board.exitButton);
    tp.screens.collect();
    note(throughCloseBox ? "close box" : "Exit");

    const bool stillOpen = currentBoard() != nullptr;
    const auto after = tp.files.contents(SavedGameFile);
    if (refused && !stillOpen)
        fail("Exit during the banner closed the board");
    else if (!refused && stillOpen)
        fail("Exit left the board open");
    else if (saves && after != formatSavedGame(expected))
        fail("Exit did not save the start of the turn");
    else if (!saves && after != before)
        fail("the saved game changed although nothing was to be saved");
    else if (saves) {
        // Read into a separate state, so that the test of the file does not disturb the running
        // game.
        GlobalState read;
        if (!readSavedGame(read, tp.files))
            fail("the game just saved cannot be read back");
    }
    check(false);
}

// A press on a die, moves with whatever buttons are held, more presses and releases, until
// every button is up again. The pointer may wander far off the board meanwhile.
void BoardSoak::gesture()
{
    Board& board = *currentBoard();
    const int die = std::uniform_int_distribution<int>(0, DiceCount - 1)(rng_);
    Control& label = *board.dice[die];
    auto pickButton = [this] { return Buttons[std::uniform_int_distribution<int>(0, 2)(rng_)]; };
    auto press = [&](int button) {
        const float x = randomOffset(), y = randomOffset();
        board.mouseDown(label, button, x, y);
        note("press", die, button, x, y);
        check(true);
    };
    // held is the mask that remains after this release. Only when it is 0 must the dice lie where
    // they may rest, so the last release gets the strict check.
    auto release = [&](int button, int held) {
        board.mouseUp(label, button, randomOffset(), randomOffset());
        tp.screens.collect();
        note("release", die, button);
        check(held != 0);
    };
    auto aim = [&] {
        // Often towards a symbol or a home square, so that drops land where they count.
        const int where = std::uniform_int_distribution<int>(0, 9)(rng_);
        if (where < 4) {
            const int k = std::uniform_int_distribution<int>(0, SymbolCount - 1)(rng_);
            const Control& target = where < 2 ? *board.symbols[k] : *board.homeSquares[k];
            const float dx = std::uniform_real_distribution<float>(-700, 1200)(rng_);
            const float dy = std::uniform_real_distribution<float>(-700, 1200)(rng_);
            // Pointer positions are relative to the die, so its own position is subtracted and
            // half its size added, as in dragTo. The random shift of -700 to 1200 makes some drops
            // hit the target and others just miss it.
            return std::pair{target.Left + dx - label.Left + label.Width / 2,
                             target.Top + dy - label.Top + label.Height / 2};
        }
        return std::pair{randomOffset(), randomOffset()};
    };

    // A reference to the member, because advance calls check(false) even during a drag;
    // buttonsHeld_ tells check that a die is still in the hand.
    int& held = buttonsHeld_;
    held = pickButton();
    press(held);
    const int actions = std::uniform_int_distribution<int>(1, 6)(rng_);
    for (int n = 0; n < actions; ++n) {
        const int pick = std::uniform_int_distribution<int>(0, 99)(rng_);
        if (pick < 60) {
            const auto [x, y] = aim();
            board.mouseMove(label, held, x, y);
            note("move", die, held, x, y);
            check(true);
        } else if (pick < 75) {
            const int button = pickButton();
            // A button that is already down cannot be pressed again; such a pick does nothing.
            if ((held & button) == 0) {
                held |= button;
                press(button);
            }
        } else if (pick < 88) {
            // Keeps at least one button down, leaving the last release to the loop at the end.
            if (std::popcount(static_cast<unsigned>(held)) > 1) {
                // Picks the lowest set bit: a mask of 6 gives button 2 and leaves 4.
                const int button = held & -held;
                held &= ~button;
                release(button, held);
            }
        } else {
            // Lets timers fire while the die is held, so that a roll or a turn may move on in the
            // middle of a drag.
            advance(std::uniform_int_distribution<int>(1, 400)(rng_));
        }
    }
    // Each round clears one bit, so the loop ends with buttonsHeld_ at 0, which the checks after
    // the gesture depend on.
    while (held != 0) {
        const int button = held & -held;
        held &= ~button;
        release(button, held);
    }
}

void BoardSoak::hover()
{
    Board& board = *currentBoard();
    const int die = std::uniform_int_distribution<int>(0, DiceCount - 1)(rng_);
    const float x = randomOffset(), y = randomOffset();
    // A move with no button down, which must not leave a die out of place; hence the strict check.
    board.mouseMove(*board.dice[die], 0, x, y);
    note("hover", die, 0, x, y);
    check(false);
}

// Runs the clock tick by tick, checking after each.
void BoardSoak::advance(std::int64_t ms)
{
    while (ms > 0 && !failure_) {
        const std::int64_t next = tp.clock.nextDeadline();
        // Stops at each deadline so that no timer's effect goes unchecked. With 500 ms to run and
        // a deadline in 120, it steps 120 and has 380 left; a negative deadline means none is
        // pending and the rest goes in one step. The minimum of 1 keeps a deadline of 0 from
        // looping forever.
        const std::int64_t stepMs = next < 0 || next > ms ? ms : std::max<std::int64_t>(next, 1);
        tp.advance(stepMs);
        ms -= stepMs;
        note("tick");
        check(false);
    }
}

std::int64_t BoardSoak::randomDuration()
{
    // Spreads the logarithm evenly, so short waits are as well represented as long ones. The range
    // is 1 to 4000 ms, and half of the waits are below about 63 ms.
    const double logMs = std::uniform_real_distribution<double>(0.0, std::log(4000.0))(rng_);
    return std::max<std::int64_t>(1, std::llround(std::exp(logMs)));
}

// A pointer position relative to a die: mostly over the board, sometimes very far off it.
float BoardSoak::randomOffset()
{
    if (std::bernoulli_distribution(0.1)(rng_))
        return std::uniform_real_distribution<float>(-1e7f, 1e7f)(rng_);
    return std::uniform_real_distribution<float>(-13000, 13000)(rng_);
}

void BoardSoak::dragTo(int die, float left, float top)
{
    Board& board = *currentBoard();
    Control& label = *board.dice[die];
    board.mouseDown(label, LeftButton, label.Width / 2, label.Height / 2);
    check(true);
    // With left 5000, the die at 2000 and a width of 600 this gives 3300: the pointer was at the
    // centre, 300, and moves 3000 to the right.
    board.mouseMove(label, LeftButton, left - label.Left + label.Width / 2, top - label.Top + label.Height / 2);
    check(true);
    // The die has followed the pointer, so relative to the die the pointer is back at its centre.
    board.mouseUp(label, LeftButton, label.Width / 2, label.Height / 2);
    tp.screens.collect();
    note("sensible drag", die, LeftButton, left, top);
    check(false);
}

void BoardSoak::dragOnto(int die, int symbol)
{
    const Control& target = *currentBoard()->symbols[symbol];
    // Drops the die slightly off the corner. If the board then counts it as on the symbol, check
    // expects it to stand exactly at the symbol's corner.
    dragTo(die, target.Left + 50, target.Top + 50);
}

void BoardSoak::fail(const std::string& what)
{
    // Keeps the first failure, as later ones may merely follow from it.
    if (failure_)
        return;
    std::ostringstream out;
    out << what << " (board " << config_.screenName << " with " << config_.seats << " seats, seed " << seed_
        << ", event " << tally_.events << ", at " << tp.clock.now() << " ms";
    if (const Board* board = currentBoard())
        out << ", round " << tp.state.round << ", seat " << tp.state.currentPlayer << ", throw " << board->throwCount();
    out << ")";
    for (const std::string& line : recent_)
        out << "\n  " << line;
    failure_ = out.str();
}

void BoardSoak::check(bool gestureInProgress)
{
    // Failures below return at once, so the order matters: ranges are tested before the values are
    // used as indexes or in sums.
    ++tally_.events;
    tally_.virtualMs = tp.clock.now();
    for (const std::string& name : tp.sound.played) {
        if (tp.state.soundOn != 1)
            fail("a sound played with sound off: " + name);
        if (name.rfind("wav\\", 0) != 0)
            fail("a sound outside the wav folder: " + name);
    }
    tp.sound.played.clear();

    const Board* board = currentBoard();
    // A new board, or none, has no history to compare with, so the present state becomes the
    // baseline. With a board the tests below still run, and a board that opens on a turn already
    // over does not count as a turn ended.
    if (board == nullptr || openings_ != seenOpening_) {
        seenOpening_ = openings_;
        turnActive_ = false;
        chaosLeft_ = 0;
        turnOverSince_ = -1;
        seenTurnOver_ = board && turnOver(*board);
        seenRound_ = tp.state.round;
        for (int seat = 0; seat < SeatCount && board; ++seat)
            seenTotals_[seat] = numericValue(board->scoreBoxes[seat]->Caption);
        if (board == nullptr)
            return;
    }
    const GlobalState& state = tp.state;
    const int seats = state.playerCount;
    const std::int64_t now = tp.clock.now();

    if (seats != config_.seats || state.computerOpponent != (config_.computer ? 1 : 0))
        return fail("the seats changed during play");
    if (state.currentPlayer < 0 || state.currentPlayer >= seats)
        return fail("CurrentPlayer " + std::to_string(state.currentPlayer) + " outside the seats");
    // Round 0 is allowed only during the wait before a game's first turn, and RoundCount + 1
    // stands for a finished game.
    if (state.round < 0 || state.round > RoundCount + 1 || (state.round == 0 && !board->nextTurnTimer.enabled()))
        return fail("Round " + std::to_string(state.round) + " out of range");
    if (board->throwCount() < 0 || board->throwCount() > ThrowsPerTurn)
        return fail("ThrowCount " + std::to_string(board->throwCount()) + " out of range");
    if (board->flashCount() < 0 || board->flashCount() > 7)
        return fail("FlashCount " + std::to_string(board->flashCount()) + " out of range");
    const TurnPhase phase = board->phase();
    // Tested in both directions: a waiting phase without the timer would never end, and the timer
    // outside such a phase would start a turn unasked.
    if ((phase == TurnPhase::TurnOver || phase == TurnPhase::NewGame) != board->nextTurnTimer.enabled())
        return fail("the wait before a turn and its timer disagree");
    if (board->revealTimer.enabled() && phase != TurnPhase::Rolling)
        return fail("dice settle outside a roll");
    if (phase == TurnPhase::Rolling && !board->revealTimer.enabled() && !board->rollTimer.enabled())
        return fail("a roll without its timers");
    // A draw has no winner to flash, so the game may then be over with this timer at rest.
    if ((phase == TurnPhase::GameOver && !board->result().draw) != board->winnerFlashTimer.enabled())
        return fail("the winner's flash and the game's end disagree");
    if (board->winnerFlashTimer.enabled() && (state.round != RoundCount + 1 || board->result().draw != 0))
        return fail("the winner flash runs outside a won game");

    for (int die = 0; die < DiceCount; ++die) {
        const Control& label = *board->dice[die];
        if (!isFace(label.Caption))
            return fail("die " + std::to_string(die) + " shows \"" + label.Caption + "\"");
        // Face 0 is a blank die, so its caption must be empty.
        if (label.Caption != (board->face(die) == 0 ? "" : std::to_string(board->face(die))))
            return fail("die " + std::to_string(die) + " shows another face than it has");
        const Control& home = *board->homeSquares[die];
        const DiePlace place = board->place(die);
        const bool onHomeSquare = label.Left == home.Left && label.Top == home.Top;
        // Positions are compared exactly; a die one twip off its square must not be reported as at
        // home.
        if (place.isHome() != onHomeSquare)
            return fail("die " + std::to_string(die) + " is at home by position and by its place differently");
        for (int k = 0; k < SymbolCount; ++k)
            if (place.isOn(k) != (label.Left == board->symbols[k]->Left && label.Top == board->symbols[k]->Top))
                return fail("die " + std::to_string(die) + " lies on a symbol by position and by its place differently");
        // A die being dragged may be anywhere. Both tests are needed, since a clock tick during a
        // gesture passes false.
        if (gestureInProgress || buttonsHeld_ != 0)
            continue;
        const bool placed = place.isHome() || place.isOnSymbol();
        const float centreX = label.Left + label.Width / 2;
        const float centreY = label.Top + label.Height / 2;
        const bool inside =
            centreX >= 0 && centreX < StandardScreenWidth && centreY >= 0 && centreY < StandardScreenHeight;
        // A die lying loose must keep its centre on the screen, or the player could no longer take
        // hold of it. The limits exclude the far edge: a centre exactly at StandardScreenWidth
        // fails.
        if (!placed && !inside)
            return fail("die " + std::to_string(die) + " lies out of reach at (" + std::to_string(label.Left) + ", " +
                        std::to_string(label.Top) + ")");
    }
    std::array<int, SeatCount> totals{};
    for (int seat = 0; seat < SeatCount; ++seat) {
        const std::string& caption = board->scoreBoxes[seat]->Caption;
        // Seats not in play must read exactly "0".
        if (seat < seats ? !isTotal(caption) : caption != "0")
            return fail("score box " + std::to_string(seat) + " reads \"" + caption + "\"");
        totals[seat] = numericValue(caption);
        if (totals[seat] != board->total(seat))
            return fail("score box " + std::to_string(seat) + " shows another total than the seat has");
    }

    if (config_.computer) {
        // The cast holds only if a SoakBoard with computer set names a screen whose board is a
        // ComputerBoard.
        const auto& computer = static_cast<const ComputerBoard&>(*board);
        // Each enabled timer adds 1, so the sum is the number running.
        const int running = computer.throwDelayTimer.enabled() + computer.decisionTimer.enabled() + computer.flightTimer.enabled();
        if (running > 1)
            return fail(std::to_string(running) + " computer timers run at once");
        if (running > 0 && state.currentPlayer != ComputerBoard::ComputerSeat)
            return fail("a computer timer runs during the human's turn");
        if (computer.awaitingDice() && (running > 0 || state.currentPlayer != ComputerBoard::ComputerSeat))
            return fail("the computer awaits its dice with a timer running or in the human's turn");
        const ComputerBoard::Flight& flight = computer.flight();
        // The die is tested first, so flightSteps receives a valid index. Progress may equal the
        // number of steps, at the end of the flight.
        if (flight.die < 0 || flight.die >= DiceCount || flight.symbol < 0 || flight.symbol >= SymbolCount ||
            flight.progress < 0 || flight.progress > ComputerBoard::flightSteps(flight.die))
            return fail("the computer's flight is out of range");
    }

    const bool active = state.round >= 1 && state.round <= RoundCount && phase != TurnPhase::TurnOver && phase != TurnPhase::NewGame;
    if (active) {
        if (board->turnBanner.Caption != Seats[state.currentPlayer].banner)
            return fail("the banner reads \"" + board->turnBanner.Caption + "\"");
        if (board->roundBanner.Caption != "ROUND " + std::to_string(state.round) + " OF " + std::to_string(RoundCount))
            return fail("the round banner reads \"" + board->roundBanner.Caption + "\"");
    }
    // Acts only on the change into TurnOver, so the checks during the banner do not count the same
    // turn again.
    if (turnOver(*board) && !seenTurnOver_) {
        ++tally_.turns;
        ++completedTurnsInGame_;
        // The board has already passed the turn on, so the points belong to the seat before. With
        // 3 seats and seat 0 next, (0 + 3 - 1) % 3 gives 2.
        const int seat = (state.currentPlayer + seats - 1) % seats;
        // Compares with the totals of the previous check: the seat that played gains exactly the
        // result shown, and the others gain nothing.
        for (int s = 0; s < SeatCount; ++s)
            if (totals[s] != seenTotals_[s] + (s == seat ? numericValue(board->turnResult.Caption) : 0))
                return fail("the turn's points went to the wrong score box");
    }
    if (turnOver(*board)) {
        if (turnOverSince_ < 0)
            turnOverSince_ = now;
        else if (now - turnOverSince_ > 4000)
            return fail("the next turn did not begin 4000 ms after the turn ended");
    } else {
        turnOverSince_ = -1;
    }
    // New Game restarts on the same board without a new opening, so the count is reset here.
    if (state.round == 0)
        completedTurnsInGame_ = 0;
    // Acts once, when the last round is first seen to be over. The final turn must have been
    // counted in an earlier check, as TurnOver and GameOver are different phases.
    if (state.round == RoundCount + 1 && seenRound_ != RoundCount + 1) {
        ++tally_.games;
        if (completedTurnsInGame_ != RoundCount * seats)
            return fail("the game ended after " + std::to_string(completedTurnsInGame_) + " turns");
        if (phase != TurnPhase::GameOver || board->roundBanner.Caption != "END OF GAME")
            return fail("the game reached round 5 without ending");
    }
    // Three turns in ten are played sensibly from the start; the others first get 1 to 40 chaotic
    // events.
    if (active && !turnActive_) {
        chaosLeft_ = std::bernoulli_distribution(0.3)(rng_) ? 0 : std::uniform_int_distribution<int>(1, 40)(rng_);
        sensibleSince_ = -1;
    }
    // The time limit starts only once the chaos is used up, because chaotic play may delay a turn
    // for as long as it lasts.
    if (active && chaosLeft_ == 0) {
        if (sensibleSince_ < 0)
            sensibleSince_ = now;
        else if (now - sensibleSince_ > TurnBoundMs)
            return fail("a turn played sensibly did not end within " + std::to_string(TurnBoundMs) + " ms");
    }
    // Stored last, since the tests above need the previous values.
    turnActive_ = active;
    seenTurnOver_ = turnOver(*board);
    seenRound_ = state.round;
    seenTotals_ = totals;
}

}  // namespace brinemark::testing
