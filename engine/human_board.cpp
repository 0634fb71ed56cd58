/*
 * Builds the shared Board from this screen's name and layout.
 */
#include "human_board.h"


namespace brinemark {

HumanBoard::HumanBoard(Platform& platform, GlobalState& state) : Board(platform, state, screen::HumanBoard, layout::HumanBoard) {}

}  // namespace brinemark
