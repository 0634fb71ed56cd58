#include <algorithm>

#include "board.h"

namespace brinemark {

void Board::checkturnover()
{
    TurnOver = 0;
    if (ThrowCount == 3 && !officersThrown(faces_)) {
        TurnOver = 1;
        Label9.Caption = "0 SCORED";
        Label9.Visible = true;
        sound("wav\\wateresplash.wav");
    }
    TurnScore = 0;
    if (PlacedCount == DiceCount) {
        TurnOver = 1;
        TurnScore = static_cast<std::int16_t>(cargoScore(faces_, places_));
        const int seat = state.CurrentPlayer;
        if (seat >= 0 && seat < SeatCount)
            setScoreBox(seat, static_cast<std::int16_t>(totals_[seat] + TurnScore));
        Label9.Caption = std::to_string(TurnScore) + " SCORED";
        Label9.Visible = true;
        const ScoreSounds greeting = scoreSounds(TurnScore);
        for (int n = 0; n < greeting.count; ++n)
            sound(greeting.names[n]);
    }
    if (TurnOver == 1) {
        turnEnded();
        Label1.Caption = "TURN OVER";
        Label8.Visible = false;
        ThrowCount = 0;
        const int seats = state.PlayerCount > 0 ? state.PlayerCount : 1;
        state.CurrentPlayer = static_cast<std::int16_t>((state.CurrentPlayer + 1) % seats);
        Timer1.start();
    }
}

void Board::endofgame()
{
    GameOver = 1;
    const GameResult result = gameResult(totals_, std::min<int>(state.PlayerCount, SeatCount));
    Winner = static_cast<std::int16_t>(result.winner);
    IsDraw = result.draw ? 1 : 0;
    if (result.draw) {
        Label1.Caption = "IT'S A DRAW";
        sound("wav\\klaxon.wav");
    } else {
        Label1.Caption = Seats[Winner].winner;
        Timer2.start();
    }
    Label6.Caption = "END OF GAME";
    const Control& winnerBox = *Label5[Winner];
    Label1.ForeColor = winnerBox.BackColor;
    Label6.ForeColor = winnerBox.BackColor;
    Label2[ThrowButton]->BackColor = winnerBox.BackColor;
    for (Control* die : Label4) {
        die->BackColor = winnerBox.BackColor;
        die->ForeColor = winnerBox.ForeColor;
    }
}

void Board::winnerFlash()
{
    // The pattern repeats every eight ticks, so the count wraps there and never overflows.
    FlashCount = static_cast<std::int16_t>((FlashCount + 1) % 8);
    Label1.ForeColor = FlashCount % 2 == 0 ? Label5[Winner]->BackColor : White;
    if (FlashCount % 8 == 1)
        sound("wav\\klaxon.wav");
}

}  // namespace brinemark
