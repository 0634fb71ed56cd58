#pragma once

#include <array>

#include "screen.h"

namespace brinemark {

// Chooses the number of players, sound and the backdrop, and starts a game.
class Startplay2 final : public Screen {
public:
    Startplay2(Platform& platform, GlobalState& state);
    void load();

    Control& Label4;                   // title
    Control& Image2;                   // logo
    Control& Label6;                   // "The Rules"
    Control& Check1;                   // "Play Sound"
    Control& Check3;                   // "Hide Desktop"
    std::array<Control*, 4> Label1{};  // player-count buttons "1" to "4"
    std::array<Control*, 13> Label2{};  // 0 heading, 1 publisher's notice, 12 web address: each opens the web site
    Control* Label3Exit = nullptr;     // Label3(0), "Exit"

    static constexpr int Heading = 0, Notice = 1, WebAddress = 12;

private:
    void startGame(int button);
    void hideDesktopClicked();
    void openWebSite();
    void exitToTitle();
    void closeRequested() override { exitToTitle(); }
};

}  // namespace brinemark
