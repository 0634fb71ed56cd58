#include "all_screens.h"

#include <memory>

#include "screen_names.h"
#include "screen_registry.h"
#include "rules_pages.h"
#include "ship.h"
#include "ship_computer.h"

namespace brinemark {

namespace {

template <typename BoardType>
ScreenRegistry::Factory boardFactory(Platform& platform, GlobalState& state)
{
    return [&platform, &state] {
        auto board = std::make_unique<BoardType>(platform, state);
        board->load();
        return board;
    };
}

}  // namespace

void defineScreens(Platform& platform, GlobalState& state)
{
    platform.screens.define(screen::HumanBoard, boardFactory<Ship>(platform, state));
    platform.screens.define(screen::ComputerBoard, boardFactory<ShipComputer>(platform, state));
    defineRulesPages(platform, state);
}

void startProgram(Platform& platform, GlobalState& state)
{
    state.PlayerCount = 4;
    state.SoundOn = 1;
    platform.screens.show(screen::HumanBoard);
}

}  // namespace brinemark
