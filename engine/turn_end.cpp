/*
 * Ends turns and the game. checkTurnOver scores the turn, announces it and advances the seat at
 * once, then leaves the rest of the hand-over to nextTurnTimer. endGame stores the outcome in
 * result_, which winnerFlash reads on its ticks.
 */
#include <algorithm>

#include "board.h"

namespace brinemark {

void Board::checkTurnOver()
{
    bool turnOver = false;
    if (throwCount_ == ThrowsPerTurn && !officersThrown(faces_)) {
        turnOver = true;
        turnResult.Caption = fillPattern(translate("Board", "%1 SCORED"), 0);
        turnResult.Visible = true;
        sound("wav\\wateresplash.wav");
    }
    // Both endings can hold together, since SHIP takes any number of sixes; this block runs
    // second, so its caption stands.
    if (diceOnSymbols(places_) == DiceCount) {
        turnOver = true;
        const int turnScore = cargoScore(faces_, places_);
        const int seat = state.currentPlayer;
        if (seat >= 0 && seat < SeatCount)
            setScoreBox(seat, static_cast<std::int16_t>(totals_[seat] + turnScore));
        turnResult.Caption = fillPattern(translate("Board", "%1 SCORED"), turnScore);
        turnResult.Visible = true;
        const ScoreSounds greeting = scoreSounds(turnScore);
        for (int n = 0; n < greeting.count; ++n)
            sound(greeting.names[n]);
    }
    if (turnOver) {
        phase_ = TurnPhase::TurnOver;
        pickDie(-1);
        turnEnded();
        turnBanner.Caption = translate("Board", "TURN OVER");
        throwBanner.Visible = false;
        throwCount_ = 0;
        // Must precede the seat's advance below, or the next player's total would be spoken.
        announceTurnOver(state.currentPlayer);
        // At least one seat, so the remainder never divides by zero. With four seats, seat 3 is
        // followed by (3 + 1) % 4 = 0.
        const int seats = state.playerCount > 0 ? state.playerCount : 1;
        state.currentPlayer = static_cast<std::int16_t>((state.currentPlayer + 1) % seats);
        nextTurnTimer.start();
    }
}

void Board::endGame()
{
    phase_ = TurnPhase::GameOver;
    result_ = gameResult(totals_, std::min<int>(state.playerCount, SeatCount));
    // In a draw this is the first of the tied seats, and its colour still paints the board.
    const int winner = result_.winner;
    if (result_.draw) {
        turnBanner.Caption = translate("Board", "IT'S A DRAW");
        sound("wav\\klaxon.wav");
    } else {
        turnBanner.Caption = translate("Board", Seats[winner].winner);
        winnerFlashTimer.start();
    }
    roundBanner.Caption = translate("Board", "END OF GAME");
    announce(turnBanner.Caption);
    announce(roundBanner.Caption);
    const Rgb colour = Seats[winner].colour;
    turnBanner.ForeColor = colour;
    roundBanner.ForeColor = colour;
    throwButton->BackColor = colour;
    for (Control* die : dice) {
        die->BackColor = colour;
        die->ForeColor = Black;
    }
}

void Board::winnerFlash()
{
    // The pattern repeats every eight ticks, so the count wraps there and never overflows.
    flashCount_ = (flashCount_ + 1) % 8;
    // Odd counts show white and even ones the winner's colour; the klaxon sounds with count 1,
    // once in eight ticks.
    turnBanner.ForeColor = flashCount_ % 2 == 0 ? Seats[result_.winner].colour : White;
    if (flashCount_ % 8 == 1)
        sound("wav\\klaxon.wav");
}

}  // namespace brinemark
