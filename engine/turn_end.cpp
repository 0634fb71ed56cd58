#include <algorithm>

#include "board.h"

namespace brinemark {

void Board::checkTurnOver()
{
    turnOver = false;
    if (throwCount == 3 && !officersThrown(faces_)) {
        turnOver = true;
        turnResult.Caption = fillPattern(translate("Board", "%1 SCORED"), 0);
        turnResult.Visible = true;
        sound("wav\\wateresplash.wav");
    }
    turnScore = 0;
    if (placedCount == DiceCount) {
        turnOver = true;
        turnScore = static_cast<std::int16_t>(cargoScore(faces_, places_));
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
        pickDie(-1);
        turnEnded();
        turnBanner.Caption = translate("Board", "TURN OVER");
        throwBanner.Visible = false;
        throwCount = 0;
        const int seats = state.playerCount > 0 ? state.playerCount : 1;
        state.currentPlayer = static_cast<std::int16_t>((state.currentPlayer + 1) % seats);
        nextTurnTimer.start();
    }
}

void Board::endGame()
{
    gameOver = true;
    const GameResult result = gameResult(totals_, std::min<int>(state.playerCount, SeatCount));
    winner = static_cast<std::int16_t>(result.winner);
    isDraw = result.draw;
    if (result.draw) {
        turnBanner.Caption = translate("Board", "IT'S A DRAW");
        sound("wav\\klaxon.wav");
    } else {
        turnBanner.Caption = translate("Board", Seats[winner].winner);
        winnerFlashTimer.start();
    }
    roundBanner.Caption = translate("Board", "END OF GAME");
    const Control& winnerBox = *scoreBoxes[winner];
    turnBanner.ForeColor = winnerBox.BackColor;
    roundBanner.ForeColor = winnerBox.BackColor;
    throwButton->BackColor = winnerBox.BackColor;
    for (Control* die : dice) {
        die->BackColor = winnerBox.BackColor;
        die->ForeColor = winnerBox.ForeColor;
    }
}

void Board::winnerFlash()
{
    // The pattern repeats every eight ticks, so the count wraps there and never overflows.
    flashCount = static_cast<std::int16_t>((flashCount + 1) % 8);
    turnBanner.ForeColor = flashCount % 2 == 0 ? scoreBoxes[winner]->BackColor : White;
    if (flashCount % 8 == 1)
        sound("wav\\klaxon.wav");
}

}  // namespace brinemark
