/*
 * Walks a simulated desktop through the program's screens, from the title to the options, the
 * rules, a board and back, and checks what a player would see, hear and find saved. A click goes
 * to a form's handler, and its effects are then read from the loaded screens, the shared state,
 * the drained sound list and the saved file. A step counts on the screen that the step before it
 * opened, so the order of clicks matters. Several tests first put a wrong value into the state, so
 * that they pass only if a screen writes the right one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board.h"
#include "options_screen.h"
#include "publisher.h"
#include "saved_game.h"
#include "saved_game_example.h"
#include "computer_board.h"
#include "human_board.h"
#include "rules_pages.h"
#include "test_platform.h"
#include "title_screen.h"

namespace brinemark::testing {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::UnorderedElementsAre;

class ScreensTest : public ::testing::Test {
protected:
    // The title screen is up before a test's body runs. tp is declared last but is already built
    // here, because members are constructed before the constructor's body.
    ScreensTest() { tp.screens.show(screen::Title); }

    TitleScreen& title() { return tp.screen<TitleScreen>(screen::Title); }
    OptionsScreen& options() { return tp.screen<OptionsScreen>(screen::Options); }
    // Serves both boards, so the name has to be that of the board now loaded.
    Board& board(const char* name) { return tp.screen<Board>(name); }

    void click(Form& form, Control& control)
    {
        // collect runs only after the handler has returned. Tests that call click on the form
        // directly leave that step out.
        form.click(control);
        tp.screens.collect();
    }
    // A click on a check box: the box toggles, then the click arrives.
    void toggle(Form& form, Control& box)
    {
        box.Checked = !box.Checked;
        click(form, box);
    }
    // Needs the title screen to be loaded; afterwards the options screen has taken its place.
    void toOptions() { click(title(), title().okButton); }
    void startWith(int players)
    {
        toOptions();
        // The buttons are indexed from 0: startWith(1) presses button 0, the game against the
        // computer, and startWith(4) presses button 3.
        click(options(), *options().playerButtons[players - 1]);
    }
    void saveFile(const std::string& bytes)
    {
        tp.files.write(SavedGameFile, bytes);
    }
    // A file that does not exist reads as an empty string, so a comparison cannot tell a missing
    // file from an empty one.
    std::string savedBytes() const { return tp.files.contents(SavedGameFile).value_or(""); }
    void restart() { click(title(), title().restartButton); }
    std::vector<std::string> loaded() const { return tp.screens.loadedNames(); }

    TestPlatform tp;
};

TEST_F(ScreensTest, TheTitleScreenOpensCentredAtItsOwnSizeWithSoundOn)
{
    TitleScreen& t = title();
    EXPECT_EQ(t.Width, 5445);
    EXPECT_EQ(t.Height, 6570);
    // Half the display less half the form: 7680 - 2722.5 = 4957.5 across, and 5760 - 3285 = 2475
    // down.
    EXPECT_EQ(t.Left, 15360 / 2.0f - 5445 / 2.0f);
    EXPECT_EQ(t.Top, 11520 / 2.0f - 6570 / 2.0f);
    EXPECT_EQ(t.Caption, " ");
    EXPECT_EQ(tp.state.soundOn, 1);
    EXPECT_EQ(t.picture.picture.file, "Images\\opening.jpg");
    EXPECT_EQ(t.panel.BackColor, rgb(0, 0, 128));
    EXPECT_EQ(t.title.Caption, " Brinemark");
    EXPECT_EQ(t.okButton.Left, 930);
    EXPECT_EQ(t.okButton.Top, 5760);
    EXPECT_EQ(t.restartButton.Caption, "Restart Previous Game");
    EXPECT_EQ(t.exitButton.Caption, "Exit");
}

TEST_F(ScreensTest, AMissingTitlePictureFitsTheTitleScreenAndLeavesItWorking)
{
    // The fixture has already shown a title screen with its picture, so that one has to go before
    // another can load without it.
    tp.screens.unload(screen::Title);
    tp.screens.collect();
    tp.pictures.missing = {"Images\\opening.jpg"};
    // Set to 0 so that the later check for 1 proves that loading the title turns sound on even
    // without the picture.
    tp.state.soundOn = 0;
    tp.screens.show(screen::Title);
    TitleScreen& t = title();
    EXPECT_EQ(t.Width, 12000);
    EXPECT_EQ(t.Height, 9000);
    // Without the picture the form is 12000 by 9000, and centring gives (15360 - 12000) / 2 = 1680
    // and (11520 - 9000) / 2 = 1260.
    EXPECT_EQ(t.Left, 1680);
    EXPECT_EQ(t.Top, 1260);
    EXPECT_EQ(t.okButton.Left, 930);
    EXPECT_EQ(tp.state.soundOn, 1);
    toOptions();
    EXPECT_TRUE(tp.screens.loaded(screen::Options));
}

TEST_F(ScreensTest, OkShowsTheBackdropAndThenTheOptionsScreenAboveIt)
{
    // A leftover resume flag must be cleared by OK, or a new game could be taken for a restarted
    // one.
    tp.state.resuming = 1;
    toOptions();
    EXPECT_THAT(loaded(), UnorderedElementsAre(screen::Backdrop, screen::Options));
    // Being loaded is not enough: the backdrop covers the whole display, so the options screen has
    // to lie above it to be seen.
    EXPECT_EQ(tp.topmost(), tp.screens.find(screen::Options));
    EXPECT_EQ(tp.state.hideDesktop, 1);
    EXPECT_EQ(tp.state.resuming, 0);
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\click1.wav"));
    const Form& backdrop = *tp.screens.find(screen::Backdrop);
    EXPECT_EQ(backdrop.BackColor, rgb(49, 135, 215));
    EXPECT_FALSE(backdrop.TakesInput);
    EXPECT_TRUE(backdrop.Borderless);
    EXPECT_EQ(backdrop.Width, 15360);
    EXPECT_EQ(backdrop.Height, 11520);
    OptionsScreen& o = options();
    EXPECT_TRUE(o.soundBox.Checked);
    EXPECT_TRUE(o.hideDesktopBox.Visible);
    EXPECT_TRUE(o.hideDesktopBox.Checked);
    EXPECT_EQ(tp.state.computerOpponent, 0);
}

TEST_F(ScreensTest, OnADisplayOfANewSizeEachScreenIsCentredAtItsSizeAndTheBackdropCoversIt)
{
    toOptions();
    // The form units are 15 to a pixel: 640 * 15 = 9600 and 480 * 15 = 7200.
    tp.display.width = 9600;  // 640 by 480 pixels
    tp.display.height = 7200;
    for (const std::string& name : loaded())
        tp.screens.find(name)->displayChanged();
    const Form& backdrop = *tp.screens.find(screen::Backdrop);
    EXPECT_EQ(std::vector<float>({backdrop.Left, backdrop.Top, backdrop.Width, backdrop.Height}),
              std::vector<float>({0, 0, 9600, 7200}));
    const OptionsScreen& o = options();
    // 4800 and 3600 are the middle of the new display; the form keeps its own size and only its
    // position changes.
    EXPECT_EQ(o.Left, 4800 - o.Width / 2);
    EXPECT_EQ(o.Top, 3600 - o.Height / 2);

    click(options(), *options().playerButtons[1]);
    Board& b = board(screen::HumanBoard);
    tp.display.width = 24000;
    tp.display.height = 18000;
    b.displayChanged();
    // The board stays 12000 by 9000 on the larger display: (24000 - 12000) / 2 = 6000 and (18000 -
    // 9000) / 2 = 4500.
    EXPECT_EQ(std::vector<float>({b.Left, b.Top, b.Width, b.Height}), std::vector<float>({6000, 4500, 12000, 9000}));
}

TEST_F(ScreensTest, PlayerCountButtonsOpenTheRightBoardWithTheStateWritten)
{
    // Button 1 still gives a playerCount of 2, because the computer takes the second seat; with
    // the other buttons the count equals the button's number.
    const struct {
        int button;
        const char* board;
        int playerCount, computer, visibleBoxes;
    } cases[] = {{1, screen::ComputerBoard, 2, 1, 2},
                 {2, screen::HumanBoard, 2, 0, 2},
                 {3, screen::HumanBoard, 3, 0, 3},
                 {4, screen::HumanBoard, 4, 0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Starting from 1 means that the rows for human players pass only if the flag is put back
        // to 0 on the way to the board.
        tp.state.computerOpponent = 1;
        startWith(c.button);
        EXPECT_THAT(loaded(), UnorderedElementsAre(screen::Backdrop, c.board));
        EXPECT_EQ(tp.state.playerCount, c.playerCount);
        EXPECT_EQ(tp.state.computerOpponent, c.computer);
        EXPECT_EQ(tp.state.soundOn, 1);
        Board& b = board(c.board);
        int visible = 0;
        // Visible adds as 0 or 1, so the sum is the number of score boxes on show.
        for (const Control* box : b.scoreBoxes)
            visible += box->Visible;
        EXPECT_EQ(visible, c.visibleBoxes);
        EXPECT_EQ(b.turnBanner.Caption, "ORANGE TO PLAY");
        EXPECT_EQ(tp.state.round, 1);
        // Only the last sound is compared, since OK on the title screen has already played one of
        // its own.
        EXPECT_EQ(tp.takeSounds().back(), "wav\\click.wav");
        // Exit brings the title screen back, which the next row's startWith needs.
        click(b, *b.exitButton);
        EXPECT_THAT(loaded(), UnorderedElementsAre(screen::Backdrop, screen::Title));
    }
}

TEST_F(ScreensTest, UntickingPlaySoundSilencesTheGameButNotTheOptionsScreen)
{
    toOptions();
    OptionsScreen& o = options();
    // takeSounds also empties the list, so this drops OK's click and the next check sees the
    // toggle alone.
    tp.takeSounds();
    toggle(o, o.soundBox);
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\click1.wav"));
    click(o, o.rulesButton);  // the rules still click
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\click.wav"));
    // The unticked box takes effect here: even the click on this button is silent, while the
    // toggle and the rules button before it were heard.
    click(o, *o.playerButtons[1]);
    EXPECT_EQ(tp.state.soundOn, 0);
    EXPECT_TRUE(tp.takeSounds().empty());
    Board& b = board(screen::HumanBoard);
    b.click(*b.throwButton);
    b.click(*b.newGameButton);
    EXPECT_TRUE(tp.takeSounds().empty());
    tp.advance(1);
    // The title screen loads before Exit's click, so both that click and OK's are heard.
    click(b, *b.exitButton);
    // Loading the title screen sets sound on again, so silence chosen for one game does not carry
    // over to the next.
    EXPECT_EQ(tp.state.soundOn, 1);
    toOptions();
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\click1.wav", "wav\\click1.wav"));
}

TEST_F(ScreensTest, HideDesktopFollowsItsBoxAtOnceAndIsOfferedOnlyOnWideDisplays)
{
    toOptions();
    OptionsScreen& o = options();
    toggle(o, o.hideDesktopBox);
    // The change is made while the options screen is still open, without waiting for a game to
    // start.
    EXPECT_FALSE(tp.screens.loaded(screen::Backdrop));
    EXPECT_EQ(tp.state.hideDesktop, 0);
    toggle(o, o.hideDesktopBox);
    EXPECT_TRUE(tp.screens.loaded(screen::Backdrop));
    EXPECT_EQ(tp.state.hideDesktop, 1);
    // The backdrop has just been loaded again, after the options screen, and must still end up
    // beneath it.
    EXPECT_EQ(tp.topmost(), &o);
    // One click from OK and one from each of the two toggles.
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\click1.wav", "wav\\click1.wav", "wav\\click1.wav"));

    // Both widths are below the 15360 of the default display, where the box is offered; the
    // heights keep the 4 to 3 shape, 9000 and 7200.
    for (float width : {12000.0f, 9600.0f}) {
        TestPlatform narrow;
        narrow.display.width = width;
        narrow.display.height = width * 0.75f;
        narrow.screens.show(screen::Title);
        auto& t = narrow.screen<TitleScreen>(screen::Title);
        t.click(t.okButton);
        EXPECT_FALSE(narrow.screen<OptionsScreen>(screen::Options).hideDesktopBox.Visible) << width;
    }
}

TEST_F(ScreensTest, EveryPartOfTheWebLinkOpensThePublishersSiteSilently)
{
    toOptions();
    OptionsScreen& o = options();
    tp.takeSounds();
    // Three separate controls make up the link, and each has to open the same address once.
    for (Control* text : {o.heading, o.webAddress, o.notice})
        click(o, *text);
    EXPECT_THAT(tp.desktop.opened, ElementsAre(publisherUrl(), publisherUrl(), publisherUrl()));
    EXPECT_TRUE(tp.takeSounds().empty());
    EXPECT_TRUE(tp.screens.loaded(screen::Options));
    EXPECT_EQ(o.webAddress->Caption, publisherAddressForDisplay());
    EXPECT_THAT(tp.desktop.reported, IsEmpty());
}

TEST_F(ScreensTest, AWebSiteWithNoBrowserToOpenItIsReportedWithItsAddressAndTheScreenStays)
{
    toOptions();
    OptionsScreen& o = options();
    // The simulated desktop now declines to open anything, which should lead to a report instead
    // of an opened site.
    tp.desktop.handles = false;
    click(o, *o.webAddress);
    EXPECT_THAT(tp.desktop.reported, ElementsAre(AllOf(HasSubstr(publisherUrl()), HasSubstr("could not be opened"))));
    EXPECT_TRUE(tp.screens.loaded(screen::Options));
    EXPECT_EQ(tp.topmost(), &o);
}

TEST_F(ScreensTest, TheOptionsScreensExitAndCloseGoBackToTheTitleAndKeepTheBackdrop)
{
    toOptions();
    tp.takeSounds();
    click(options(), *options().exitButton);
    EXPECT_THAT(loaded(), UnorderedElementsAre(screen::Backdrop, screen::Title));
    EXPECT_TRUE(tp.takeSounds().empty());
    toOptions();
    // The close request must end as the Exit button does. The cast makes the call through the Form
    // base class.
    static_cast<Form&>(options()).closeRequested();
    tp.screens.collect();
    EXPECT_THAT(loaded(), UnorderedElementsAre(screen::Backdrop, screen::Title));
}

TEST_F(ScreensTest, TheRulesButtonOpensTheFirstPageAndAGameClosesIt)
{
    toOptions();
    click(options(), options().rulesButton);
    EXPECT_TRUE(tp.screens.loaded(screen::RulesPage1));
    EXPECT_EQ(tp.topmost(), tp.screens.find(screen::RulesPage1));
    // Starting a game has to close the rules page as well as the options screen; the page was
    // opened as a separate screen on top.
    click(options(), *options().playerButtons[2]);
    EXPECT_FALSE(tp.screens.loaded(screen::RulesPage1));
}

TEST_F(ScreensTest, RestartingTheExampleGameOpensTheHumanBoardAtTheSavedPosition)
{
    saveFile(ExampleFile);
    // A wrong flag beforehand shows that the choice of board comes from the file and not from what
    // the state held.
    tp.state.computerOpponent = 1;
    // The second visit reads the file that the first visit's Exit wrote, so a loss in either
    // reading or writing would show up.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        restart();
        EXPECT_THAT(loaded(), UnorderedElementsAre(screen::Backdrop, screen::HumanBoard));
        Board& b = board(screen::HumanBoard);
        EXPECT_EQ(b.turnBanner.Caption, "YELLOW TO PLAY");
        EXPECT_EQ(b.roundBanner.Caption, "ROUND 3 OF 4");
        std::vector<std::string> totals;
        for (const Control* box : b.scoreBoxes)
            totals.push_back(box->Caption);
        EXPECT_THAT(totals, ElementsAre("14", "9", "0", "21"));
        // The flag has done its work once the board is open; left at 1, it could affect the next
        // game.
        EXPECT_EQ(tp.state.resuming, 0);
        EXPECT_EQ(tp.takeSounds(), std::vector<std::string>{"wav\\click1.wav"});
        // Exit saves the position the board opened on, so the next visit finds the same file.
        click(b, *b.exitButton);
        EXPECT_EQ(savedBytes(), ExampleFile);
        tp.takeSounds();
    }
}

TEST_F(ScreensTest, ASavedComputerGameOpensTheComputerBoardAndASilentOneRestartsSilently)
{
    // The ten lines are player count, seat to play, round, computer opponent, four totals, sound
    // and hidden desktop. Here seat 1 of 2 plays round 2 against the computer, with 3 and 8
    // points, no sound and no backdrop.
    saveFile("2\r\n1\r\n2\r\n1\r\n3\r\n8\r\n0\r\n0\r\n0\r\n0\r\n");
    tp.takeSounds();
    restart();
    // An exact list, because the file's last line is 0 and the backdrop must therefore stay
    // unloaded.
    EXPECT_THAT(loaded(), ElementsAre(screen::ComputerBoard));
    Board& b = board(screen::ComputerBoard);
    EXPECT_EQ(b.turnBanner.Caption, "MAGENTA TO PLAY");
    EXPECT_EQ(tp.state.soundOn, 0);
    tp.advance(30000);  // the computer plays its turn without a sound
    EXPECT_TRUE(tp.takeSounds().empty());
}

TEST_F(ScreensTest, ASavedGameOpensTheBoardItNamesWhenTheBoardCanShowItsSeatsRoundAndTotals)
{
    // Seats count from 0 and rounds from 1. Seat 2 of 2 players and round 5 of 4 are therefore
    // just out of range, while any opponent value but 0 is accepted for two players.
    const struct {
        const char* what;
        const char* contents;
        const char* opens;  // nullptr: the title screen stays
    } cases[] = {
        {"any computer opponent but 0", "2\r\n0\r\n2\r\n2\r\n3\r\n4\r\n0\r\n0\r\n1\r\n1\r\n", screen::ComputerBoard},
        {"totals of four characters", "3\r\n1\r\n4\r\n0\r\n9999\r\n-999\r\n60\r\n0\r\n1\r\n0\r\n", screen::HumanBoard},
        {"a seat the board has no turn for", "2\r\n2\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n", nullptr},
        {"a round the board has no banner for", "4\r\n0\r\n5\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n", nullptr},
        {"a computer against two people", "3\r\n2\r\n1\r\n1\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        saveFile(c.contents);
        restart();
        // Only the title and the two boards are looked at, so a backdrop left by an earlier row
        // makes no difference.
        if (!c.opens) {
            EXPECT_THAT(loaded(), AllOf(Contains(screen::Title), Not(Contains(screen::HumanBoard)),
                                        Not(Contains(screen::ComputerBoard))));
            continue;
        }
        EXPECT_THAT(loaded(), Contains(c.opens));
        Board& b = board(c.opens);
        const SavedGame read = savedGameOf(tp.state);
        // Two seats are enough for both rows that open a board, as a game has at least two.
        for (int seat = 0; seat < 2; ++seat)
            EXPECT_EQ(b.scoreBoxes[seat]->Caption, std::to_string(read.totals[seat]));
        click(b, *b.exitButton);
        // An opponent value of 2 and a total of -999 must come back unchanged, not tidied to 1 or
        // 0.
        EXPECT_EQ(savedBytes(), c.contents) << "kept as read";
    }
}

TEST_F(ScreensTest, AMissingOrShortSavedGameLeavesTheTitleScreenAsItWas)
{
    // The empty string stands for no file at all, as nothing is written for it; the other text
    // stops after three of the ten lines.
    for (const char* contents : {"", "2\r\n0\r\n1\r\n"}) {
        if (*contents)
            saveFile(contents);
        tp.takeSounds();
        // An unchanged count proves that no window was shown even for a moment, which the list of
        // loaded screens could not tell.
        const auto shownBefore = tp.windows.shown.size();
        restart();
        EXPECT_THAT(loaded(), ElementsAre(screen::Title));
        EXPECT_EQ(tp.windows.shown.size(), shownBefore);
        EXPECT_TRUE(tp.takeSounds().empty());
        EXPECT_EQ(tp.state.resuming, 0);
    }
    // The title screen has to remain usable after the failed restarts.
    toOptions();
    EXPECT_TRUE(tp.screens.loaded(screen::Options));
}

TEST_F(ScreensTest, AFinishedGameLeftWithExitKeepsTheEarlierSavedGame)
{
    saveFile(ExampleFile);
    startWith(2);
    Board& b = board(screen::HumanBoard);
    // Two players and four rounds make eight turns. Three throws with no die set aside use up a
    // turn, and the longer wait lets the next one begin.
    for (int turn = 0; turn < 8; ++turn) {
        for (int n = 0; n < 3; ++n) {
            b.click(*b.throwButton);
            tp.advance(2000);
        }
        tp.advance(4000);
    }
    ASSERT_EQ(b.phase(), TurnPhase::GameOver);
    click(b, *b.exitButton);
    restart();
    // The file still holds the example, whose turn is yellow's. The board is looked up again
    // because b belonged to the one that Exit closed.
    EXPECT_EQ(board(screen::HumanBoard).turnBanner.Caption, "YELLOW TO PLAY");
}

TEST_F(ScreensTest, ABoardsExitAndCloseControlSaveAndShowAFreshTitleScreen)
{
    startWith(3);
    Board& b = board(screen::HumanBoard);
    tp.takeSounds();
    static_cast<Form&>(b).closeRequested();
    tp.screens.collect();
    EXPECT_THAT(loaded(), UnorderedElementsAre(screen::Backdrop, screen::Title));
    EXPECT_EQ(tp.topmost(), tp.screens.find(screen::Title));
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\click1.wav"));
    // Reading into a separate state makes the values come from the file and not from the running
    // game.
    GlobalState read;
    ASSERT_TRUE(readSavedGame(read, tp.files));
    EXPECT_EQ(read.playerCount, 3);
    EXPECT_EQ(read.hideDesktop, 1);
}

TEST_F(ScreensTest, TheTitleScreensExitAndCloseEndTheProgramWithoutSaving)
{
    for (bool useClose : {false, true}) {
        // Both passes end their program, so each needs a platform of its own.
        TestPlatform fresh;
        fresh.screens.show(screen::Title);
        auto& t = fresh.screen<TitleScreen>(screen::Title);
        if (useClose)
            static_cast<Form&>(t).closeRequested();
        else
            t.click(t.exitButton);
        EXPECT_TRUE(fresh.windows.quit);
        EXPECT_TRUE(fresh.screens.loadedNames().empty());
        // No file at all may exist, which also rules out an empty saved game.
        EXPECT_TRUE(fresh.files.files.empty());
    }
}

}  // namespace
}  // namespace brinemark::testing
