/*
 * Builds the options form, keeps the player's choices in the shared GlobalState and opens the
 * board that fits them. The constructor places the controls and ties clicks to private methods or
 * short lambdas; load() then sets what depends on the state and the display. Where this screen
 * gives way to another, the other is shown first and this one unloaded after it. An unloaded form
 * lives on until the registry's collect(), so a handler may still use its members after unloading
 * its own screen.
 */
#include "options_screen.h"

#include "computer_board.h"
#include "human_board.h"
#include "options_layout.h"
#include "palette.h"
#include "presentation.h"
#include "publisher.h"
#include "rules_pages.h"
#include "screen_registry.h"
#include "title_screen.h"

namespace brinemark {

namespace {

using palette::Navy;
using palette::Orange;
using palette::Yellow;

// Returns the control it was given, so that the constructor can place, style and bind a reference
// member in one expression.
Control& checkBox(Control& box, std::string caption)
{
    box.Caption = std::move(caption);
    box.font = Font{"Arial", 12, true};
    box.ForeColor = Yellow;
    box.BackColor = Navy;
    box.Opaque = true;
    return box;
}

}  // namespace

OptionsScreen::OptionsScreen(Platform& platform, GlobalState& state)
    : Screen(platform, state),
      title(addLabel("Label4", layout::Options.title)),
      logo(addImage("Image2", layout::Options.logo)),
      rulesButton(addButton("Label6", translate("OptionsScreen", "The Rules"), layout::Options.rulesButton,
                            Font{"Arial", 15.75f, true}, Yellow)),
      soundBox(checkBox(addPlaced(ControlKind::CheckBox, "Check1", layout::Options.soundBox),
                        translate("OptionsScreen", "Play Sound"))),
      hideDesktopBox(checkBox(addPlaced(ControlKind::CheckBox, "Check3", layout::Options.hideDesktopBox),
                              translate("OptionsScreen", "Hide Desktop")))
{
    Caption = " ";
    FocusOnFirstStop = true;
    Width = layout::Options.width;
    Height = layout::Options.height;
    BackColor = Navy;

    title.Caption = " Brinemark";
    title.font = Font{"Arial", 32.25f, true};
    title.ForeColor = Yellow;
    title.Alignment = Align::Center;
    logo.Stretch = true;
    logo.Description = translate("OptionsScreen", "Brinemark logo");

    // Ticked whenever the screen is built; state.soundOn takes the choice only when startGame()
    // runs.
    soundBox.Checked = true;
    hideDesktopBox.Visible = false;

    heading = &addLabel("Label2(0)", layout::Options.heading);
    heading->Caption = translate("OptionsScreen", "Select Number of Players");
    heading->font = Font{"Arial", 20.25f, true};
    heading->ForeColor = Orange;
    heading->Alignment = Align::Center;
    heading->TabStop = false;  // a heading to the keyboard, though a click on it opens the web site

    for (int i = 0; i < SeatCount; ++i) {
        playerButtons[i] = &addButton(indexedName("Label1", i), std::to_string(i + 1), layout::Options.playerButtons[i],
                                      Font{"Tahoma", 26.25f, true}, Orange);
        playerButtons[i]->Description = i == 0 ? translate("OptionsScreen", "1 player, against the computer")
                                               : fillPattern(translate("OptionsScreen", "%1 players"), i + 1);
        // i is captured by value, as the click comes long after the loop has ended.
        playerButtons[i]->onClick = [this, i] { startGame(i); };
    }

    webAddress =
        &addButton("Label2(12)", publisherAddressForDisplay(), layout::Options.webAddress, Font{"Tahoma", 12, true},
                   Yellow);
    exitButton = &addButton("Label3(0)", translate("OptionsScreen", "Exit"), layout::Options.exitButton,
                            Font{"Arial", 12.75f, true}, Yellow);

    notice = &addLabel("Label2(1)", layout::Options.notice);
    notice->Caption = translate("Publisher", PublisherNotice);
    notice->font = Font{"Arial", 12, true};
    notice->ForeColor = Yellow;
    notice->Alignment = Align::Center;
    notice->TabStop = false;  // a notice, though a click on it opens the web site

    for (Control* text : {heading, notice, webAddress})
        text->onClick = [this] { openWebSite(); };
    // this-> reaches the member: the constructor's parameter of the same name hides it and is not
    // captured.
    rulesButton.onClick = [this] {
        this->platform.screens.show(screen::RulesPage1);
        sound("wav\\click.wav");
    };
    soundBox.onClick = [this] { sound("wav\\click1.wav"); };
    hideDesktopBox.onClick = [this] { hideDesktopClicked(); };
    exitButton->onClick = [this] { exitToTitle(); };
}

void OptionsScreen::load()
{
    // startGame() sets this to 1 for a game against the computer; cleared here, it cannot carry
    // over into a game between people.
    state.computerOpponent = 0;
    centreOnDisplay(*this, platform.display);
    if (!loadPicture(logo, "Images\\logo2.jpg")) {
        fitScreen(*this, platform);
        return;
    }
    // 12000 twips are 800 pixels, and the display must be wider than that: at exactly 800 the box
    // stays hidden.
    if (platform.display.widthTwips() > 12000)
        hideDesktopBox.Visible = true;
    hideDesktopBox.Checked = state.hideDesktop != 0;
}

void OptionsScreen::startGame(int button)
{
    ScreenRegistry& screens = platform.screens;
    // show() would only raise a board that is still loaded; unloaded first, it is built afresh for
    // the new game. The state is filled in before show(), which runs the board's load to its end.
    screens.unload(screen::HumanBoard);
    state.playerCount = static_cast<std::int16_t>(button + 1);
    state.soundOn = soundBox.Checked ? 1 : 0;
    if (state.playerCount != 1) {
        screens.show(screen::HumanBoard);
    } else {
        // The computer takes the second seat, so button 0 ends with a playerCount of 2, while
        // button 2 gives 3 players and no computer.
        state.computerOpponent = 1;
        state.playerCount = 2;
        screens.show(screen::ComputerBoard);
    }
    screens.unload(screen::RulesPage1);
    screens.unload(screen::Options);
    sound("wav\\click.wav");
}

void OptionsScreen::hideDesktopClicked()
{
    sound("wav\\click1.wav");
    if (!hideDesktopBox.Checked) {
        state.hideDesktop = 0;
        platform.screens.unload(screen::Backdrop);
    } else {
        state.hideDesktop = 1;
        platform.screens.show(screen::Backdrop);
    }
    // Showing the backdrop puts it above the other screens, so this one is raised over it again.
    platform.screens.show(screen::Options);
}

void OptionsScreen::openWebSite()
{
    // An address that is empty or of another kind makes the click do nothing.
    const std::string url = publisherUrl();
    // The address is a build setting; only a web address is handed on.
    if (url.starts_with("https://") || url.starts_with("http://"))
        platform.desktop.openUrl(url, "The web address " + url + " could not be opened: no web browser was found.");
}

void OptionsScreen::exitToTitle()
{
    // Closing the window comes here too, through closeRequested().
    platform.screens.show(screen::Title);
    platform.screens.unload(screen::Options);
}

}  // namespace brinemark
