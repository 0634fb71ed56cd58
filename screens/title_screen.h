#pragma once

#include "screen.h"

namespace brinemark {

namespace screen {
inline constexpr const char* Backdrop = "Grey";
}  // namespace screen

// Where the program starts and every visit ends: start a game, resume the saved one, or quit.
class TitleScreen final : public Screen {
public:
    TitleScreen(Platform& platform, GlobalState& state);
    void load();

    Control& panel;  // navy, holding every other control
    Control& title;
    Control& picture;
    Control& restartButton;  // "Restart Previous Game"
    Control& okButton;       // starts a new game
    Control& exitButton;
    Control& notice;  // the publisher's

private:
    void startNewGame();
    void restartPreviousGame();
    void closeRequested() override;
};

// The plain full-screen backdrop behind the game's screens.
class Backdrop final : public Screen {
public:
    Backdrop(Platform& platform, GlobalState& state);
    // Covers the new display.
    void displayChanged() override;
};

}  // namespace brinemark
