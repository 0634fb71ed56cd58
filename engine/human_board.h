#pragma once

#include "board.h"

namespace brinemark {

namespace screen {
inline constexpr const char* HumanBoard = "ship";
}  // namespace screen

// The board on which two to four people play.
class HumanBoard final : public Board {
public:
    HumanBoard(Platform& platform, GlobalState& state);
};

}  // namespace brinemark
