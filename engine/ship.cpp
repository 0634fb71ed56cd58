/*
 * Supplies only Board's constructor arguments; play itself runs in Board.
 */
#include "ship.h"

#include "screen_names.h"

namespace brinemark {

Ship::Ship(Platform& platform, GlobalState& state) : Board(platform, state, screen::HumanBoard, 4320) {}

}  // namespace brinemark
