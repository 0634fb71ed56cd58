/*
 * Chooses a move purely from its arguments and keeps no state, so the caller must ask again after
 * each die has landed.
 */
#include "computer_move.h"

namespace brinemark {

namespace {

int lowestCargoFace(int throwCount)
{
    switch (throwCount) {
    case 1: return 5;
    case 2: return 4;
    default: return 1;
    }
}

}  // namespace

std::optional<Move> computerMove(const Faces& faces, const Places& places, int throwCount)
{
    for (int symbol : {Ship, Captain, Mate}) {
        if (symbolTaken(symbol, places))
            continue;
        for (int die = 0; die < DiceCount; ++die)
            if (faces[die] == officerFace(symbol))
                return Move{die, symbol};
    }
    const bool officersAboard = symbolTaken(Ship, places) && symbolTaken(Captain, places) && symbolTaken(Mate, places);
    if (!officersAboard)
        return std::nullopt;
    for (int symbol : {Crew, Cargo}) {
        // With CREW taken the loop goes on to CARGO. After the second throw, home dice showing 3
        // and 4 give the 4 to CREW; the 3 is then too low for CARGO, so the result is empty.
        if (symbolTaken(symbol, places))
            continue;
        for (int die = 0; die < DiceCount; ++die)
            if (places[die].isHome() && faces[die] >= lowestCargoFace(throwCount))
                return Move{die, symbol};
        // CARGO waits for CREW.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace brinemark
