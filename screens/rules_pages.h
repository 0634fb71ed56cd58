#pragma once

#include "global_state.h"
#include "platform.h"

namespace brinemark {

// Teaches the registry the three rules pages.
void defineRulesPages(Platform& platform, GlobalState& state);

}  // namespace brinemark
