/*
 * Registers a factory for each screen name and opens the title screen. defineScreens() has to run
 * before startProgram(), because show() throws for a name that has no factory.
 */
#include "all_screens.h"

#include <memory>

#include "screen_registry.h"
#include "options_screen.h"
#include "rules_pages.h"
#include "human_board.h"
#include "computer_board.h"
#include "title_screen.h"

namespace brinemark {

void defineScreens(Platform& platform, GlobalState& state)
{
    ScreenRegistry& screens = platform.screens;
    screens.define(screen::Title, loadingScreen<TitleScreen>(platform, state));
    // The factory keeps references and runs only when the screen is shown, so platform and state
    // must still exist then.
    screens.define(screen::Backdrop, [&platform, &state] { return std::make_unique<Backdrop>(platform, state); });
    screens.define(screen::Options, loadingScreen<OptionsScreen>(platform, state));
    screens.define(screen::HumanBoard, loadingScreen<HumanBoard>(platform, state));
    screens.define(screen::ComputerBoard, loadingScreen<ComputerBoard>(platform, state));
    defineRulesPages(platform, state);
}

void startProgram(Platform& platform, GlobalState&)
{
    platform.screens.show(screen::Title);
}

}  // namespace brinemark
