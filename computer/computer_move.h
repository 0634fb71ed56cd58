#pragma once

#include <optional>

#include "rules.h"

namespace brinemark {

struct Move {
    int die = 0;
    int symbol = 0;
    friend bool operator==(const Move&, const Move&) = default;
};

// The computer's next setting aside, or nothing when it would rather throw (or, after the third
// throw, has nothing left to do): the first officer still free that a die's face fits, in the
// order SHIP, CAPTAIN, MATE; once all three are aboard, CREW and then CARGO take a die still at
// home that shows at least 5 after the first throw, 4 after the second, anything after the third.
std::optional<Move> computerMove(const Faces& faces, const Places& places, int throwCount);

}  // namespace brinemark
