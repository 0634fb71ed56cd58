#pragma once

#include "screen.h"

namespace brinemark {

// Where the program starts and every visit ends: start a game, resume the saved one, or quit.
class Titlefrm final : public Screen {
public:
    Titlefrm(Platform& platform, GlobalState& state);
    void load();

    Control& Frame1;    // navy panel holding every other control
    Control& Label4;    // title
    Control& Picture1;  // "Images\opening.jpg"
    Control& Label6;    // "Restart Previous Game"
    Control& Label5;    // "OK"
    Control& Label7;    // "Exit"
    Control& Label2;    // publisher's notice

private:
    void startNewGame();
    void restartPreviousGame();
    void closeRequested() override;
};

// The plain full-screen backdrop behind the game's screens.
class Grey final : public Screen {
public:
    Grey(Platform& platform, GlobalState& state);
};

}  // namespace brinemark
