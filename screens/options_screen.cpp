#include "options_screen.h"

#include "presentation.h"
#include "publisher.h"
#include "screen_names.h"
#include "screen_registry.h"

namespace brinemark {

namespace {

constexpr Rgb Navy = rgb(0, 0, 128);
constexpr Rgb Yellow = rgb(255, 255, 0);
constexpr Rgb Orange = rgb(255, 128, 0);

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

Startplay2::Startplay2(Platform& platform, GlobalState& state)
    : Screen(platform, state),
      Label4(addLabel("Label4", 330, 120, 4755, 1695)),
      Image2(addImage("Image2", 3600, 1800, 1500, 2085)),
      Label6(addButton("Label6", "The Rules", 720, 1920, 1935, 435, Font{"Arial", 15.75f, true}, Yellow)),
      Check1(checkBox(addPlaced(ControlKind::CheckBox, "Check1", 720, 2640, 1695, 375), "Play Sound")),
      Check3(checkBox(addPlaced(ControlKind::CheckBox, "Check3", 720, 3240, 1935, 375), "Hide Desktop"))
{
    Caption = " ";
    Width = 5445;
    Height = 6570;
    BackColor = Navy;

    Label4.Caption = " Brinemark";
    Label4.font = Font{"Arial", 32.25f, true};
    Label4.ForeColor = Yellow;
    Label4.Alignment = Align::Center;
    Image2.Stretch = true;
    Image2.Description = "Brinemark logo";

    Check1.Checked = true;
    Check3.Visible = false;

    Control& heading = addLabel("Label2(0)", 240, 4080, 5160, 600);
    heading.Caption = "Select Number of Players";
    heading.font = Font{"Arial", 20.25f, true};
    heading.ForeColor = Orange;
    heading.Alignment = Align::Center;
    Label2[Heading] = &heading;

    const std::array<float, 4> lefts{360, 1680, 2940, 4200};
    for (int i = 0; i < 4; ++i) {
        Label1[i] = &addButton("Label1(" + std::to_string(i) + ")", std::to_string(i + 1), lefts[i], 4680, 855, 735,
                               Font{"Tahoma", 26.25f, true}, Orange);
        Label1[i]->Description = i == 0 ? "1 player, against the computer" : std::to_string(i + 1) + " players";
        Label1[i]->onClick = [this, i] { startGame(i); };
    }

    Label2[WebAddress] = &addButton("Label2(12)", publisherAddressForDisplay(), 720, 5640, 3315, 375,
                                    Font{"Tahoma", 12, true}, Yellow);
    Label3Exit = &addButton("Label3(0)", "Exit", 4560, 5640, 735, 375, Font{"Arial", 12.75f, true}, Yellow);

    Control& notice = addLabel("Label2(1)", -30, 6180, 5535, 285);
    notice.Caption = PublisherNotice;
    notice.font = Font{"Arial", 12, true};
    notice.ForeColor = Yellow;
    notice.Alignment = Align::Center;
    Label2[Notice] = &notice;

    for (int index : {Heading, Notice, WebAddress})
        Label2[index]->onClick = [this] { openWebSite(); };
    Label6.onClick = [this] {
        this->platform.screens.show(screen::RulesPage1);
        sound("wav\\click.wav");
    };
    Check1.onClick = [this] { sound("wav\\click1.wav"); };
    Check3.onClick = [this] { hideDesktopClicked(); };
    Label3Exit->onClick = [this] { exitToTitle(); };
}

void Startplay2::load()
{
    state.ComputerOpponent = 0;
    centreOnDisplay(*this, platform.display);
    if (!loadPicture(Image2, "Images\\logo2.jpg")) {
        fitscreen(*this, platform);
        return;
    }
    if (platform.display.widthTwips() > 12000)
        Check3.Visible = true;
    Check3.Checked = state.HideDesktop != 0;
}

void Startplay2::startGame(int button)
{
    ScreenRegistry& screens = platform.screens;
    screens.unload(screen::HumanBoard);
    state.PlayerCount = static_cast<std::int16_t>(button + 1);
    state.SoundOn = Check1.Checked ? 1 : 0;
    if (state.PlayerCount != 1) {
        screens.show(screen::HumanBoard);
    } else {
        state.ComputerOpponent = 1;
        state.PlayerCount = 2;
        screens.show(screen::ComputerBoard);
    }
    screens.unload(screen::RulesPage1);
    screens.unload(screen::Options);
    sound("wav\\click.wav");
}

void Startplay2::hideDesktopClicked()
{
    sound("wav\\click1.wav");
    if (!Check3.Checked) {
        state.HideDesktop = 0;
        platform.screens.unload(screen::Backdrop);
    } else {
        state.HideDesktop = 1;
        platform.screens.show(screen::Backdrop);
    }
    platform.screens.show(screen::Options);
}

void Startplay2::openWebSite()
{
    const std::string url = publisherUrl();
    // The address is a build setting; only a web address is handed on.
    if (url.starts_with("https://") || url.starts_with("http://"))
        platform.desktop.openUrl(url);
}

void Startplay2::exitToTitle()
{
    platform.screens.show(screen::Title);
    platform.screens.unload(screen::Options);
}

}  // namespace brinemark
