#include "human_board.h"

#include "screen_names.h"

namespace brinemark {

HumanBoard::HumanBoard(Platform& platform, GlobalState& state) : Board(platform, state, screen::HumanBoard, 4320) {}

}  // namespace brinemark
