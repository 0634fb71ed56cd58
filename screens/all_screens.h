#pragma once

#include "global_state.h"
#include "platform.h"

namespace brinemark {

// Teaches the registry every screen of the game.
void defineScreens(Platform& platform, GlobalState& state);

// Opens the screen the program starts on.
void startProgram(Platform& platform, GlobalState& state);

}  // namespace brinemark
