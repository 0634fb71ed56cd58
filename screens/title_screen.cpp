/*
 * Runs the opening screen, from which the player starts a new game, resumes the saved one or
 * quits, and draws the backdrop behind the game. The choices reach the next screens through the
 * shared GlobalState, so its flags are set before those screens are shown. The title screen is
 * unloaded last.
 */
#include "title_screen.h"

#include "computer_board.h"
#include "human_board.h"
#include "options_screen.h"
#include "palette.h"
#include "presentation.h"
#include "publisher.h"
#include "saved_game.h"
#include "screen_registry.h"
#include "title_layout.h"

namespace brinemark {

namespace {

using palette::Navy;
using palette::Yellow;

const Font ButtonFont{"Arial", 15.75f, true};

}  // namespace

// The panel is added first so that the other controls sit above it. Members are initialised in the
// order the header declares them, so moving a declaration there changes the stacking.
TitleScreen::TitleScreen(Platform& platform, GlobalState& state)
    : Screen(platform, state),
      panel(addPlaced(ControlKind::Shape, "Frame1", layout::Title.panel)),
      title(addLabel("Label4", layout::Title.title)),
      picture(addImage("Picture1", layout::Title.picture)),
      restartButton(addButton("Label6", translate("TitleScreen", "Restart Previous Game"), layout::Title.restartButton,
                              ButtonFont, Yellow)),
      okButton(addButton("Label5", translate("TitleScreen", "OK"), layout::Title.okButton, ButtonFont, Yellow)),
      exitButton(addButton("Label7", translate("TitleScreen", "Exit"), layout::Title.exitButton, ButtonFont, Yellow)),
      notice(addLabel("Label2", layout::Title.notice))
{
    Caption = " ";
    FocusOnFirstStop = true;
    Width = layout::Title.width;
    Height = layout::Title.height;
    BackColor = palette::WindowGrey;

    panel.BackColor = Navy;
    panel.BorderColor = Navy;
    panel.Opaque = true;

    title.Caption = " Brinemark";
    title.font = Font{"Arial", 32.25f, true};
    title.ForeColor = Yellow;
    title.Alignment = Align::Center;

    picture.Description = translate("TitleScreen", "Brinemark title picture");

    notice.Caption = translate("Publisher", PublisherNotice);
    notice.font = Font{"Arial", 12, true};
    notice.ForeColor = Yellow;
    notice.Alignment = Align::Center;

    okButton.onClick = [this] { startNewGame(); };
    restartButton.onClick = [this] { restartPreviousGame(); };
    // The constructor's parameter hides the member of the same name and is not captured, so the
    // member is reached through this.
    exitButton.onClick = [this] { this->platform.screens.quit(); };
}

void TitleScreen::load()
{
    centreOnDisplay(*this, platform.display);
    // Each opening of the title screen switches the sound on again.
    state.soundOn = 1;
    if (!loadPicture(picture, "Images\\opening.jpg"))
        fitScreen(*this, platform);
}

void TitleScreen::startNewGame()
{
    state.resuming = 0;
    state.hideDesktop = 1;
    // The backdrop is shown before the options screen, which belongs in front of it.
    platform.screens.show(screen::Backdrop);
    platform.screens.show(screen::Options);
    platform.screens.unload(screen::Title);
    sound("wav\\click1.wav");
}

void TitleScreen::restartPreviousGame()
{
    // If the saved game cannot be read, the title screen stays open and the player can choose
    // again.
    if (!readSavedGame(state, platform.files)) {
        state.resuming = 0;
        return;
    }
    // The flag is raised before the board is shown and lowered at the end, so it does not linger
    // for a later game.
    state.resuming = 1;
    if (state.hideDesktop == 1)
        platform.screens.show(screen::Backdrop);
    platform.screens.show(state.computerOpponent != 0 ? screen::ComputerBoard : screen::HumanBoard);
    platform.screens.unload(screen::Title);
    sound("wav\\click1.wav");
    state.resuming = 0;
}

// Closing the window ends the whole program, just as "Exit" does.
void TitleScreen::closeRequested()
{
    platform.screens.quit();
}

Backdrop::Backdrop(Platform& platform, GlobalState& state) : Screen(platform, state)
{
    Caption = "Brinemark";
    Borderless = true;
    TakesInput = false;
    BackColor = palette::BackdropBlue;
    // Gives the backdrop its first size. The virtual call reaches this class's own version, even
    // during construction.
    displayChanged();
}

void Backdrop::displayChanged()
{
    Left = 0;
    Top = 0;
    Width = platform.display.widthTwips();
    Height = platform.display.heightTwips();
}

}  // namespace brinemark
