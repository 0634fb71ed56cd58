#pragma once

#include "board.h"

namespace brinemark {

// The board on which two to four people play.
class Ship final : public Board {
public:
    Ship(Platform& platform, GlobalState& state);
};

}  // namespace brinemark
