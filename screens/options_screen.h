#pragma once

#include <array>

#include "game_size.h"
#include "screen.h"

namespace brinemark {

namespace screen {
inline constexpr const char* Options = "Startplay2";
}  // namespace screen

// Chooses the number of players, sound and the backdrop, and starts a game.
class OptionsScreen final : public Screen {
public:
    OptionsScreen(Platform& platform, GlobalState& state);
    void load();

    Control& title;
    Control& logo;
    Control& rulesButton;
    Control& soundBox;
    Control& hideDesktopBox;
    std::array<Control*, SeatCount> playerButtons{};  // "1" (against the computer), then "2" and up
    // A click on any of these three opens the web site.
    Control* heading = nullptr;
    Control* notice = nullptr;  // the publisher's
    Control* webAddress = nullptr;
    Control* exitButton = nullptr;

private:
    void startGame(int button);
    void hideDesktopClicked();
    void openWebSite();
    void exitToTitle();
    void closeRequested() override { exitToTitle(); }
};

}  // namespace brinemark
