#include "board.h"

namespace brinemark {

void Board::sessionEnding()
{
    if (phase_ == TurnPhase::GameOver)
        return;
    SavedGame record = positionToSave();
    // Exit waits out the announcement of a turn's end; the session cannot. The turn has been
    // scored and the seat advanced already: what is left of the hand-over is the round.
    if (waiting() && record.currentPlayer == 0) {
        ++record.round;
        if (record.round > RoundCount)
            return;  // that was the game's last turn: it has ended
    }
    writeSavedGame(record, platform.files);
}

}  // namespace brinemark
