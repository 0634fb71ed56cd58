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
// The controls sit inside panel, whose inside starts at (-30, -120) in the window.
constexpr float FrameLeft = -30, FrameTop = -120;

const Font ButtonFont{"Arial", 15.75f, true};

}  // namespace

TitleScreen::TitleScreen(Platform& platform, GlobalState& state)
    : Screen(platform, state),
      panel(addPlaced(ControlKind::Shape, "Frame1", FrameLeft, FrameTop, 5640, 6720)),
      title(addLabel("Label4", FrameLeft + 360, FrameTop + 240, 4755, 1575)),
      picture(addImage("Picture1", FrameLeft + 360, FrameTop + 2100, 4800, 3120)),
      restartButton(addButton("Label6", "Restart Previous Game", FrameLeft + 780, FrameTop + 5340, 3975, 435, ButtonFont,
                       Yellow)),
      okButton(addButton("Label5", "OK", FrameLeft + 960, FrameTop + 5880, 1695, 435, ButtonFont, Yellow)),
      exitButton(addButton("Label7", "Exit", FrameLeft + 2880, FrameTop + 5880, 1695, 435, ButtonFont, Yellow)),
      notice(addLabel("Label2", FrameLeft + 0, FrameTop + 6360, 5535, 285))
{
    Caption = " ";
    Width = 5445;
    Height = 6570;
    BackColor = rgb(192, 192, 192);

    panel.BackColor = Navy;
    panel.BorderColor = Navy;
    panel.Opaque = true;

    title.Caption = " Brinemark";
    title.font = Font{"Arial", 32.25f, true};
    title.ForeColor = Yellow;
    title.Alignment = Align::Center;

    picture.Description = "Brinemark title picture";

    notice.Caption = PublisherNotice;
    notice.font = Font{"Arial", 12, true};
    notice.ForeColor = Yellow;
    notice.Alignment = Align::Center;

    okButton.onClick = [this] { startNewGame(); };
    restartButton.onClick = [this] { restartPreviousGame(); };
    exitButton.onClick = [this] { this->platform.screens.quit(); };
}

void TitleScreen::load()
{
    centreOnDisplay(*this, platform.display);
    state.soundOn = 1;
    if (!loadPicture(picture, "Images\\opening.jpg"))
        fitScreen(*this, platform);
}

void TitleScreen::startNewGame()
{
    state.resuming = 0;
    state.hideDesktop = 1;
    platform.screens.show(screen::Backdrop);
    platform.screens.show(screen::Options);
    platform.screens.unload(screen::Title);
    sound("wav\\click1.wav");
}

void TitleScreen::restartPreviousGame()
{
    if (!readSavedGame(state, platform.workingDirectory)) {
        state.resuming = 0;
        return;
    }
    state.resuming = 1;
    if (state.hideDesktop == 1)
        platform.screens.show(screen::Backdrop);
    platform.screens.show(state.computerOpponent != 0 ? screen::ComputerBoard : screen::HumanBoard);
    platform.screens.unload(screen::Title);
    sound("wav\\click1.wav");
    state.resuming = 0;
}

void TitleScreen::closeRequested()
{
    platform.screens.quit();
}

Backdrop::Backdrop(Platform& platform, GlobalState& state) : Screen(platform, state)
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
