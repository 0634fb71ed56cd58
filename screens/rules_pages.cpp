#include "rules_pages.h"

#include <cmath>
#include <memory>

#include "palette.h"
#include "paths.h"
#include "presentation.h"
#include "regular_file.h"
#include "screen_names.h"
#include "screen_registry.h"

namespace brinemark {

namespace {

using palette::Green;
using palette::PageBlue;
using palette::Yellow;

int face(RandomSource& random) { return static_cast<int>(std::floor(random.draw() * 6)) + 1; }


}  // namespace

RulesPage::RulesPage(Platform& platform, GlobalState& state, const Layout& layout)
    : Screen(platform, state), frame(addControl(ControlKind::Shape, "Frame")), layout_(layout)
{
    Caption = " ";
    Borderless = true;
    BackColor = PageBlue;
    Width = StandardScreenWidth;
    Height = StandardScreenHeight;

    frame.Width = StandardScreenWidth;
    frame.Height = StandardScreenHeight;
    frame.BorderColor = Black;

    Control& heading = text(0, "The Rules of Brinemark", 0, 120, 12000, 360, true);
    heading.font.points = 15.75f;
    heading.Alignment = Align::Center;
    text(layout.pageNumberIndex, layout.pageNumber, 0, 0, 1065, 240, true).font.points = 9.75f;

    picture = &addImage("Image1", layout.pictureLeft, layout.pictureTop, 0, 0);
    picture->Description = layout.pictureDescription;
}

Control& RulesPage::text(int index, std::string caption, float left, float top, float width, float height, bool bold)
{
    Control& label = addLabel(indexedName("Label1", index), left, top, width, height);
    label.Caption = std::move(caption);
    label.font = Font{"Arial", 12, bold};
    label.ForeColor = Yellow;
    label.WordWrap = !bold;
    texts[index] = &label;
    return label;
}

// Added last, so that the buttons sit above the texts and the picture.
void RulesPage::addNavigation()
{
    const Font font{"Arial", 12.75f, true};
    navigation[ExitButton] = &addButton(indexedName("Label3", ExitButton), "Exit", 11160, 60, 735, 375, font, Yellow);
    navigation[NextButton] = &addButton(indexedName("Label3", NextButton), ">> Next Page", 10080, 8520, 1815, 375, font, Yellow);
    navigation[NextButton]->Visible = layout_.nextPage != nullptr;
    if (layout_.previousPage)
        navigation[PreviousButton] =
            &addButton(indexedName("Label3", PreviousButton), "<< Previous Page", 7680, 8520, 2295, 375, font, Yellow);
    for (int button : {ExitButton, NextButton, PreviousButton})
        if (navigation[button])
            navigation[button]->onClick = [this, button] { navigate(button); };
}

void RulesPage::load()
{
    fitScreen(*this, platform);
    if (loadPicture(*picture, layout_.picture)) {
        picture->Width = picture->picture.widthTwips;
        picture->Height = picture->picture.heightTwips;
    }
}

void RulesPage::navigate(int button)
{
    ScreenRegistry& screens = platform.screens;
    const char* destination = button == NextButton       ? layout_.nextPage
                              : button == PreviousButton ? layout_.previousPage
                                                         : nullptr;
    if (button != ExitButton && destination == nullptr)
        return;
    if (destination)
        screens.show(destination);
    screens.unload(layout_.screenName);
    sound("wav\\click1.wav");
}

RulesSummaryPage::RulesSummaryPage(Platform& platform, GlobalState& state)
    : RulesPage(platform, state,
                {screen::RulesPage1, nullptr, screen::RulesPage2, 7, "Page 1 of 3", "images\\start.jpg", 8640, 4320,
                 "The options screen, where a game starts"})
{
    text(1, "Summary of the rules", 120, 840, 2430, 285, true);
    text(3, "Brinemark is a game of dice in which every turn is a trading voyage at sea.", 120, 1320, 11415, 1005,
         false);
    text(4,
         "The players take turns to throw five dice, with up to three throws in a turn. After each throw a player "
         "may set some dice aside and throw the others again. To score, a player needs at least one 6, one 5 and "
         "one 4: they stand for the ship, the captain and the mate. The two dice left over are the profit of the "
         "voyage, and their total is the player's score for the round.",
         120, 1800, 11295, 1605, false);
    text(2, "When four rounds have been played, the player with the highest score wins.", 120, 3360, 11535, 645,
         false);
    text(9, "Getting ready to play", 120, 4440, 2355, 285, true);
    text(8, "Before the game begins, the players choose how it is played.", 120, 4920, 11655, 645, false);
    text(11,
         "Brinemark is for two to four players, or for one player against the computer. Start the game by "
         "clicking the button with the number of players. The players take their turns in the order Orange, "
         "Magenta, Yellow, Green.",
         120, 5400, 7935, 1245, false);
    text(13,
         "A player on their own clicks the button \"1\" to play against the computer. The computer always plays "
         "second, as Magenta.",
         120, 6720, 7575, 1485, false);
    addNavigation();
}

ThrowingRulesPage::ThrowingRulesPage(Platform& platform, GlobalState& state)
    : RulesPage(platform, state,
                {screen::RulesPage2, screen::RulesPage1, screen::RulesPage3, 20, "Page 2 of 3", "images\\board.jpg",
                 8040, 3840, "The board during a turn"}),
      revealTimer(addTimer(1500, [this] { revealStep(); })),
      rollTimer(addTimer(1200, [this] { rollingStep(); }))
{
    text(1, "Throwing the Dice", 120, 600, 2085, 285, true);
    text(2,
         "The player whose turn it is clicks \"Throw Dice\", and five random numbers make up the throw. Before "
         "throwing again the player may set some dice aside and throw only the rest. A round allows at most "
         "three throws.",
         120, 1080, 11415, 885, false);
    text(7, "Try a throw yourself with the button on the right.", 120, 2160, 6255, 525, false);

    throwButton = &addButton("Label2", "Throw Dice", 6600, 2160, 2055, 495, Font{"Tahoma", 15.75f, true}, Green);
    throwButton->onClick = [this] { throwDemonstration(); };
    for (int i = 0; i < 5; ++i) {
        Control& die = addButton(indexedName("Label4", i), "", 5880 + 720.0f * i, 2760, 615, 615, Font{"Arial", 24, true},
                                 Black);
        die.BackColor = Yellow;
        die.Enabled = false;
        die.Description = "Demonstration die " + std::to_string(i + 1);
        dice[i] = &die;
    }

    text(5, "Setting Dice Aside", 120, 3600, 11655, 645, true);
    text(3, "To set a die's score aside, drag the die onto one of the five icons at the left of the board:", 120,
         4080, 7695, 645, false);
    text(4, "SHIP - Ship's Wheel icon - 6", 720, 4800, 6495, 405, true);
    text(10, "CAPTAIN - Sextant icon - 5", 720, 5160, 6615, 405, true);
    text(11, "MATE - Ship's Compass icon - 4", 720, 5520, 6735, 405, true);
    text(12, "CREW - Anchor icon - any score", 720, 5880, 7335, 405, true);
    text(13, "CARGO - Bananas icon - any score", 720, 6240, 6015, 405, true);
    text(8,
         "The top three icons take only their own value: the ship's wheel a 6, the sextant a 5 and the compass "
         "a 4. The bottom two take a die of any value.",
         120, 6840, 11415, 885, false);
    text(6, "With the dice to keep set aside, the player clicks \"Throw Dice\" to throw the others.", 120, 7920,
         11775, 645, false);
    addNavigation();
}

void ThrowingRulesPage::throwDemonstration()
{
    for (Control* die : dice)
        die->Caption.clear();
    RandomSource& random = platform.random;
    random.reseed();
    for (std::int16_t& value : thrownFaces) {
        const int repeats = static_cast<int>(std::floor(random.draw() * 100));
        for (int n = 0; n < repeats; ++n)
            value = static_cast<std::int16_t>(face(random));
        if (value == 0)
            value = 1;
    }
    // Without sound the dice need not wait for the cup to finish rattling.
    if (state.soundOn == 1) {
        revealTimer.setInterval(1500);
        rollTimer.setInterval(1200);
    } else {
        rollTimer.setInterval(100);
        revealTimer.setInterval(300);
    }
    revealed = 0;
    revealTimer.start();
    rollTimer.start();
    sound("wav\\cupdice.wav");
}

void ThrowingRulesPage::rollingStep()
{
    rollTimer.setInterval(5);
    for (int j = revealed; j < 5; ++j) {
        dice[j]->Enabled = true;
        dice[j]->Caption = std::to_string(face(platform.random));
    }
    if (revealed == 5)
        rollTimer.stop();
}

void ThrowingRulesPage::revealStep()
{
    revealTimer.setInterval(250);
    Control& die = *dice[revealed];
    die.Enabled = true;
    die.Caption = std::to_string(thrownFaces[revealed]);
    ++revealed;
    if (revealed == 5)
        revealTimer.stop();
}

ScoringRulesPage::ScoringRulesPage(Platform& platform, GlobalState& state)
    : RulesPage(platform, state,
                {screen::RulesPage3, screen::RulesPage2, nullptr, 20, "Page 3 of 3", "images\\example.jpg", 9720,
                 4440, "The symbols at the end of the example turn"})
{
    text(8, "Scoring", 120, 720, 3945, 285, true);
    text(10,
         "A player who has not thrown a 6, a 5 and a 4 by the third throw scores nothing for the round, and the "
         "turn passes to the next player.",
         120, 1200, 11655, 645, false);
    text(11,
         "A player who has thrown them drags them onto SHIP, CAPTAIN and MATE, and the other two dice onto CREW "
         "and CARGO. The player scores the sum of those two dice, and the turn passes to the next player.",
         120, 1920, 11655, 1125, false);
    text(13, "Three throws are not compulsory: a player may keep all five dice after the first or the second throw.",
         120, 3240, 11655, 645, false);
    text(1, "A Quick Example", 120, 4080, 1935, 285, true);
    text(2, "Here is one turn, as the player tells it:", 120, 4530, 6735, 405, false);
    text(5,
         "\"My first throw is 3, 2, 4, 6 and 1: I put the 6 on SHIP and the 4 on MATE. I throw the other three "
         "dice and get 5, 5 and 1, so one 5 goes on CAPTAIN and the other on CREW. My third throw, of the last "
         "die alone, is a 3 for CARGO. My turn scores 8.\"",
         120, 5040, 9075, 1965, false);
    text(3, "The End", 120, 7200, 960, 285, true);
    text(4, "A game lasts four rounds. After the fourth, the player with the highest total wins.", 120, 7680, 6735,
         645, false);

    documentButton = &addButton("Label2", "Open Rules Document for Printing", 120, 8520, 4275, 375, Font{"Arial", 12, true},
                        Yellow);
    documentButton->onClick = [this] { openRulesDocument(); };
    addNavigation();
}

void ScoringRulesPage::openRulesDocument()
{
    // The desktop's answer is not ours to report: without a document or a handler nothing opens.
    const auto document = findFile(platform.workingDirectory, RulesDocumentFile);
    if (document && isRegularFile(*document))
        platform.desktop.openFile(*document);
    sound("wav\\click1.wav");
}

void defineRulesPages(Platform& platform, GlobalState& state)
{
    ScreenRegistry& screens = platform.screens;
    screens.define(screen::RulesPage1, loadingScreen<RulesSummaryPage>(platform, state));
    screens.define(screen::RulesPage2, loadingScreen<ThrowingRulesPage>(platform, state));
    screens.define(screen::RulesPage3, loadingScreen<ScoringRulesPage>(platform, state));
}

}  // namespace brinemark
