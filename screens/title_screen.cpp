#include "title_screen.h"

#include "presentation.h"
#include "publisher.h"
#include "saved_game.h"
#include "screen_names.h"
#include "screen_registry.h"

namespace brinemark {

namespace {

constexpr Rgb Navy = rgb(0, 0, 128);
constexpr Rgb Yellow = rgb(255, 255, 0);
// The controls sit inside Frame1, whose inside starts at (-30, -120) in the window.
constexpr float FrameLeft = -30, FrameTop = -120;

const Font ButtonFont{"Arial", 15.75f, true};

}  // namespace

Titlefrm::Titlefrm(Platform& platform, GlobalState& state)
    : Screen(platform, state),
      Frame1(addPlaced(ControlKind::Shape, "Frame1", FrameLeft, FrameTop, 5640, 6720)),
      Label4(addLabel("Label4", FrameLeft + 360, FrameTop + 240, 4755, 1575)),
      Picture1(addImage("Picture1", FrameLeft + 360, FrameTop + 2100, 4800, 3120)),
      Label6(addButton("Label6", "Restart Previous Game", FrameLeft + 780, FrameTop + 5340, 3975, 435, ButtonFont,
                       Yellow)),
      Label5(addButton("Label5", "OK", FrameLeft + 960, FrameTop + 5880, 1695, 435, ButtonFont, Yellow)),
      Label7(addButton("Label7", "Exit", FrameLeft + 2880, FrameTop + 5880, 1695, 435, ButtonFont, Yellow)),
      Label2(addLabel("Label2", FrameLeft + 0, FrameTop + 6360, 5535, 285))
{
    Caption = " ";
    Width = 5445;
    Height = 6570;
    BackColor = rgb(192, 192, 192);

    Frame1.BackColor = Navy;
    Frame1.BorderColor = Navy;
    Frame1.Opaque = true;

    Label4.Caption = " Brinemark";
    Label4.font = Font{"Arial", 32.25f, true};
    Label4.ForeColor = Yellow;
    Label4.Alignment = Align::Center;

    Picture1.Description = "Brinemark title picture";

    Label2.Caption = PublisherNotice;
    Label2.font = Font{"Arial", 12, true};
    Label2.ForeColor = Yellow;
    Label2.Alignment = Align::Center;

    Label5.onClick = [this] { startNewGame(); };
    Label6.onClick = [this] { restartPreviousGame(); };
    Label7.onClick = [this] { this->platform.screens.quit(); };
}

void Titlefrm::load()
{
    centreOnDisplay(*this, platform.display);
    state.SoundOn = 1;
    if (!loadPicture(Picture1, "Images\\opening.jpg"))
        fitscreen(*this, platform);
}

void Titlefrm::startNewGame()
{
    state.Resuming = 0;
    state.HideDesktop = 1;
    platform.screens.show(screen::Backdrop);
    platform.screens.show(screen::Options);
    platform.screens.unload(screen::Title);
    sound("wav\\click1.wav");
}

void Titlefrm::restartPreviousGame()
{
    if (!readSavedGame(state, platform.workingDirectory)) {
        state.Resuming = 0;
        return;
    }
    state.Resuming = 1;
    if (state.HideDesktop == 1)
        platform.screens.show(screen::Backdrop);
    platform.screens.show(state.ComputerOpponent != 0 ? screen::ComputerBoard : screen::HumanBoard);
    platform.screens.unload(screen::Title);
    sound("wav\\click1.wav");
    state.Resuming = 0;
}

void Titlefrm::closeRequested()
{
    platform.screens.quit();
}

Grey::Grey(Platform& platform, GlobalState& state) : Screen(platform, state)
{
    Caption = "Brinemark";
    Borderless = true;
    TakesInput = false;
    Left = 0;
    Top = 0;
    Width = platform.display.widthTwips();
    Height = platform.display.heightTwips();
    BackColor = rgb(49, 135, 215);
}

}  // namespace brinemark
