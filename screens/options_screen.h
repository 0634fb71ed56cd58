#pragma once

#include <array>

#include "game_size.h"
#include "screen.h"

namespace brinemark {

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
    std::array<Control*, 13> texts{};         // the heading, the notice and the web address open the web site
    Control* exitButton = nullptr;

    static constexpr int Heading = 0, Notice = 1, WebAddress = 12;

private:
    void startGame(int button);
    void hideDesktopClicked();
    void openWebSite();
    void exitToTitle();
    void closeRequested() override { exitToTitle(); }
};

}  // namespace brinemark
