#include "all_screens.h"

#include <memory>

#include "screen_names.h"
#include "screen_registry.h"
#include "options_screen.h"
#include "rules_pages.h"
#include "ship.h"
#include "ship_computer.h"
#include "title_screen.h"

namespace brinemark {

namespace {

// Builds the screen and runs its load.
template <typename ScreenType>
ScreenRegistry::Factory loading(Platform& platform, GlobalState& state)
{
    return [&platform, &state] {
        auto screen = std::make_unique<ScreenType>(platform, state);
        screen->load();
        return screen;
    };
}

}  // namespace

void defineScreens(Platform& platform, GlobalState& state)
{
    ScreenRegistry& screens = platform.screens;
    screens.define(screen::Title, loading<Titlefrm>(platform, state));
    screens.define(screen::Backdrop, [&platform, &state] { return std::make_unique<Grey>(platform, state); });
    screens.define(screen::Options, loading<Startplay2>(platform, state));
    screens.define(screen::HumanBoard, loading<Ship>(platform, state));
    screens.define(screen::ComputerBoard, loading<ShipComputer>(platform, state));
    defineRulesPages(platform, state);
}

void startProgram(Platform& platform, GlobalState&)
{
    platform.screens.show(screen::Title);
}

}  // namespace brinemark
