#include <cmath>

#include "board.h"

namespace brinemark {

void Board::checkturnover()
{
    TurnOver = 0;
    if (ThrowCount == 3) {
        FoundSix = FoundFive = FoundFour = 0;
        for (const Control* die : Label4) {
            switch (numericValue(die->Caption)) {
            case 6: FoundSix = 6; break;
            case 5: FoundFive = 5; break;
            case 4: FoundFour = 4; break;
            default: break;
            }
        }
        if (FoundFive + FoundSix + FoundFour != 15) {
            TurnOver = 1;
            Label9.Caption = "0 SCORED";
            Label9.Visible = true;
            sound("wav\\wateresplash.wav");
        }
    }
    TurnScore = 0;
    if (PlacedCount == 5) {
        TurnOver = 1;
        for (int symbol : {Crew, Cargo})
            for (int i = 0; i < 5; ++i)
                if (onSymbol(i, symbol))
                    TurnScore = static_cast<std::int16_t>(TurnScore + numericValue(Label4[i]->Caption));
        const int seat = state.CurrentPlayer;
        if (seat >= 0 && seat < 4)
            setScoreBox(seat, static_cast<std::int16_t>(numericValue(Label5[seat]->Caption) + TurnScore));
        Label9.Caption = std::to_string(TurnScore) + " SCORED";
        Label9.Visible = true;
        if (TurnScore == 0)
            sound("wav\\wateresplash.wav");
        if (TurnScore < 7)
            sound("wav\\divboard.wav");
        if (TurnScore >= 7 && TurnScore <= 9)
            sound("wav\\dive1.wav");
        if (TurnScore == 10)
            sound("wav\\4bells.wav");
        if (TurnScore > 10)
            sound("wav\\aooga.wav");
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
    const int seats = std::min<int>(state.PlayerCount, 4);
    for (int i = 0; i < seats; ++i)
        FinalTotals[i] = static_cast<std::int16_t>(std::lround(numericValue(Label5[i]->Caption)));
    std::int16_t best = FinalTotals[0];
    Winner = 0;
    for (int i = 1; i < seats; ++i) {
        if (FinalTotals[i] > best) {
            best = FinalTotals[i];
            Winner = static_cast<std::int16_t>(i);
        }
    }
    IsDraw = 0;
    for (int i = 0; i < seats; ++i)
        if (FinalTotals[i] == best && i != Winner)
            IsDraw = 1;
    if (IsDraw == 1) {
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
