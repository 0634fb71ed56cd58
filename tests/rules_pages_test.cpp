/*
 * Exercises the three rules pages as windows: their fixed look, moving between them, the dice
 * demonstration on page two and the document opened from page three. The fixture starts with sound
 * on and the options screen loaded, so that screen appears in the expected lists of loaded ones. A
 * demonstration is driven by queued random draws and a clock moved by hand, which makes faces and
 * settling times exact. Tests of files, documents and translated pictures build a separate
 * platform for each case, so no file or record carries over.
 */
#include <sys/stat.h>

#include <deque>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "options_screen.h"
#include "rules_pages.h"
#include "human_board.h"
#include "test_platform.h"

namespace brinemark::testing {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

constexpr Rgb Yellow = rgb(255, 255, 0);

// The draws that make a demonstration throw: for each die, the faces of its repeats in order
// (none: the die draws a repeat count of 0).
std::deque<double> demonstrationDraws(const std::vector<std::vector<int>>& repeatsPerDie)
{
    // A flat list in the order the page uses it: for each die its repeat count, then one draw for
    // each repeat.
    std::deque<double> draws;
    for (const std::vector<int>& faces : repeatsPerDie) {
        // Aims at the middle of one of 100 equal slots, away from rounding at the edges: three
        // faces give 3.5 / 100 = 0.035, the slot for 3. The list for a die must therefore stay
        // below 100 faces.
        draws.push_back((faces.size() + 0.5) / 100.0);
        // The same with six slots: face 4 gives 3.5 / 6, about 0.583, which lies in the fourth
        // sixth.
        for (int face : faces)
            draws.push_back((face - 0.5) / 6.0);
    }
    return draws;
}

class RulesPagesTest : public ::testing::Test {
protected:
    // Stands in for a player who came by way of the options screen; a test that needs another
    // sound setting changes it before opening its page.
    RulesPagesTest()
    {
        tp.state.soundOn = 1;
        tp.screens.show(screen::Options);
    }

    // The cast is unchecked, so the name must be that of a rules page.
    RulesPage& open(const char* name) { return static_cast<RulesPage&>(tp.screens.show(name)); }
    ThrowingRulesPage& openPage2()
    {
        open(screen::RulesPage2);
        return page2();
    }
    // Looks the page up anew and so must be called while page two is loaded.
    ThrowingRulesPage& page2() { return tp.screen<ThrowingRulesPage>(screen::RulesPage2); }

    // Collects afterwards, since a navigation button closes its own page; the form passed in may
    // be gone when this returns.
    void click(Form& form, Control& control)
    {
        form.click(control);
        tp.screens.collect();
    }
    // The script is queued before the click because the click draws from it. Each throw uses a
    // script of its own.
    void throwDemonstration(const std::vector<std::vector<int>>& repeatsPerDie)
    {
        tp.random.scripts.push_back(demonstrationDraws(repeatsPerDie));
        click(page2(), *page2().throwButton);
    }
    std::vector<std::string> dice()
    {
        std::vector<std::string> captions;
        for (const Control* die : page2().dice)
            captions.push_back(die->Caption);
        return captions;
    }
    // Runs the demonstration to its end; for each die, the milliseconds after now at which it settled.
    std::vector<std::int64_t> settle()
    {
        ThrowingRulesPage& page = page2();
        // A die that does not settle keeps -1, which shows up in the comparison.
        std::vector<std::int64_t> times(5, -1);
        // Runs while either timer is on. The limit of 3000 ms ends the loop even if a timer stays
        // on, and the longest run expected here is 2500 ms.
        for (std::int64_t t = 1; t <= 3000 && (page.revealTimer.enabled() || page.rollTimer.enabled()); ++t) {
            tp.advance(1);
            // Dice settle from the first onwards, so die i is done as soon as revealed() exceeds
            // i; the first such millisecond is kept.
            for (int i = 0; i < 5; ++i)
                if (times[i] < 0 && page.revealed() > i)
                    times[i] = t;
        }
        return times;
    }
    std::vector<std::string> loaded() const { return tp.screens.loadedNames(); }

    TestPlatform tp;
};

TEST_F(RulesPagesTest, EveryPageIsAFittedBlueBorderlessWindowWithHeadingNumberPictureAndNavigation)
{
    const struct {
        const char* name;
        // The index within the name of the label, as in "Label1(7)", not a position in page.texts.
        int pageNumberIndex;
        const char* pageNumber;
        const char* picture;
        bool hasPrevious, showsNext;
    } pages[] = {
        {screen::RulesPage1, 7, "Page 1 of 3", "images\\start.jpg", false, true},
        {screen::RulesPage2, 20, "Page 2 of 3", "images\\board.jpg", true, true},
        {screen::RulesPage3, 20, "Page 3 of 3", "images\\example.jpg", true, false},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.name);
        RulesPage& page = open(p.name);
        EXPECT_EQ(page.Caption, " ");
        EXPECT_TRUE(page.Borderless);
        EXPECT_EQ(page.BackColor, rgb(0, 0, 255));
        EXPECT_EQ(page.Width, 12000);
        EXPECT_EQ(page.Height, 9000);
        EXPECT_EQ(page.Left, 1680);  // centred on a display of 15360 x 11520 twips
        // Half of what the window leaves free: (11520 - 9000) / 2 is 1260, as (15360 - 12000) / 2
        // is 1680.
        EXPECT_EQ(page.Top, 1260);
        EXPECT_EQ(page.frame.kind, ControlKind::Shape);
        EXPECT_FALSE(page.frame.Opaque);

        const Control& heading = *page.heading;
        EXPECT_EQ(heading.Caption, "The Rules of Brinemark");
        EXPECT_EQ(heading.font, (Font{"Arial", 15.75f, true}));
        EXPECT_EQ(heading.Alignment, Align::Center);
        const Control& number = *page.pageNumber;
        EXPECT_EQ(number.name, "Label1(" + std::to_string(p.pageNumberIndex) + ")");
        EXPECT_EQ(number.Caption, p.pageNumber);
        EXPECT_EQ(number.font, (Font{"Arial", 9.75f, true}));

        for (const Control* text : page.texts) {
            EXPECT_EQ(text->ForeColor, Yellow) << text->name;
            EXPECT_FALSE(text->Opaque) << text->name;
            EXPECT_EQ(text->font.family, "Arial") << text->name;
            EXPECT_FALSE(text->Caption.empty()) << text->name;
            // Bold texts are kept on one line, the others wrap.
            EXPECT_EQ(text->WordWrap, !text->font.bold) << text->name;
        }

        const Control& exitButton = *page.navigation[RulesPage::ExitButton];
        EXPECT_EQ(exitButton.Caption, "Exit");
        EXPECT_EQ(exitButton.font, (Font{"Arial", 12.75f, true}));
        EXPECT_EQ(exitButton.ForeColor, Yellow);
        EXPECT_EQ(exitButton.BackColor, Black);
        EXPECT_TRUE(exitButton.Border);
        EXPECT_EQ(exitButton.Alignment, Align::Center);
        const Control& next = *page.navigation[RulesPage::NextButton];
        EXPECT_EQ(next.Caption, ">> Next Page");
        // The last page still has this button, but hidden.
        EXPECT_EQ(next.Visible, p.showsNext);
        // The first page has no such control at all, so its entry is null. The assertion guards
        // the dereference that follows.
        ASSERT_EQ(page.navigation[RulesPage::PreviousButton] != nullptr, p.hasPrevious);
        if (p.hasPrevious) {
            EXPECT_EQ(page.navigation[RulesPage::PreviousButton]->Caption, "<< Previous Page");
        }

        // Shown at its own size: the fake pictures are 975 twips square.
        EXPECT_EQ(tp.pictures.requested.back(), p.picture);
        EXPECT_EQ(page.picture->picture.file, p.picture);
        EXPECT_FALSE(page.picture->Stretch);
    }
}

// A picture that cannot be loaded leaves a control of width 0, and the page must still navigate.
TEST_F(RulesPagesTest, AMissingPictureLeavesTheImageEmptyAndThePageWorking)
{
    tp.pictures.missing = {"images\\board.jpg"};
    ThrowingRulesPage& page = openPage2();
    EXPECT_TRUE(page.picture->picture.file.empty());
    EXPECT_EQ(page.picture->Width, 0);
    click(page, *page.navigation[RulesPage::NextButton]);
    EXPECT_THAT(loaded(), UnorderedElementsAreArray({screen::Options, screen::RulesPage3}));
}

TEST_F(RulesPagesTest, NavigationOpensTheNeighbourThenClosesThePageThenClicks)
{
    // Marks closing the window instead of pressing a button. It is no valid index and is tested
    // for before navigation is used.
    constexpr int CloseControl = -1;
    const struct {
        const char* from;
        int button;
        const char* opened;  // nullptr: only the options screen is left
    } cases[] = {
        {screen::RulesPage1, RulesPage::ExitButton, nullptr},
        {screen::RulesPage1, RulesPage::NextButton, screen::RulesPage2},
        {screen::RulesPage1, CloseControl, nullptr},
        {screen::RulesPage2, RulesPage::ExitButton, nullptr},
        {screen::RulesPage2, RulesPage::NextButton, screen::RulesPage3},
        {screen::RulesPage2, RulesPage::PreviousButton, screen::RulesPage1},
        {screen::RulesPage2, CloseControl, nullptr},
        {screen::RulesPage3, RulesPage::ExitButton, nullptr},
        {screen::RulesPage3, RulesPage::PreviousButton, screen::RulesPage2},
        {screen::RulesPage3, CloseControl, nullptr},
    };
    // Of the three values only 1 sounds the click; 2 shows that other nonzero values stay silent.
    for (std::int16_t soundOn : {1, 0, 2}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.from) + " button " + std::to_string(c.button) + ", SoundOn " +
                         std::to_string(soundOn));
            tp.state.soundOn = soundOn;
            RulesPage& page = open(c.from);
            // Drops what opening the page may have sounded, leaving the click to be compared.
            tp.takeSounds();
            if (c.button == CloseControl)
                page.closeRequested();
            else
                page.click(*page.navigation[c.button]);
            // The page has closed itself by now, so it is not touched after this call.
            tp.screens.collect();

            std::vector<std::string> expected{screen::Options};
            if (c.opened) {
                expected.push_back(c.opened);
                // The neighbour must be in front, not just loaded.
                EXPECT_EQ(tp.topmost(), tp.screens.find(c.opened));
            }
            EXPECT_THAT(loaded(), UnorderedElementsAreArray(expected));
            const std::vector<std::string> clicks =
                soundOn == 1 ? std::vector<std::string>{"wav\\click1.wav"} : std::vector<std::string>{};
            EXPECT_EQ(tp.takeSounds(), clicks);
            // Returns to the options screen alone, the state the next case starts from.
            if (c.opened)
                tp.screens.unload(c.opened);
        }
    }
}

TEST_F(RulesPagesTest, StartingAGameLeavesAnOpenSecondPageWorking)
{
    OptionsScreen& options = tp.screen<OptionsScreen>(screen::Options);
    click(options, options.rulesButton);
    click(tp.screen<RulesPage>(screen::RulesPage1),
          *tp.screen<RulesPage>(screen::RulesPage1).navigation[RulesPage::NextButton]);
    // Starting the game closes the options screen that the rules were opened from, while page two
    // stays.
    click(options, *options.playerButtons[1]);
    EXPECT_THAT(loaded(), UnorderedElementsAreArray({screen::HumanBoard, screen::RulesPage2}));

    click(page2(), *page2().navigation[RulesPage::NextButton]);
    EXPECT_THAT(loaded(), UnorderedElementsAreArray({screen::HumanBoard, screen::RulesPage3}));
}

TEST_F(RulesPagesTest, TheDemonstrationDrawsRepeatsKeepsTheLastDrawAndNeverShowsAnEmptyDieOrAZero)
{
    // The values are mostly distinct and unlike the defaults, so a demonstration that wrote to the
    // game's state would be noticed by the comparisons at the end.
    tp.state = GlobalState{3, 1, 0, 0, 1, {7, 8, 9, 10}, 2, 3};
    const GlobalState before = tp.state;
    ThrowingRulesPage& page = openPage2();

    // Dice 0 and 4 draw no repeats on the first throw; the others keep their last draw.
    throwDemonstration({{}, {4}, {2, 6, 5}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3}, {}});
    std::set<std::string> rolled;
    // Does the work of settle() by hand because the captions have to be read at each millisecond.
    // Dice not yet enabled are skipped, since their captions are still blank.
    for (int t = 0; t < 3000 && (page.revealTimer.enabled() || page.rollTimer.enabled()); ++t) {
        tp.advance(1);
        for (const Control* die : page.dice)
            if (die->Enabled)
                rolled.insert(die->Caption);
    }
    // The last draw counts: 2, 6, 5 ends as 5, and the run of 1s ends as 3. The two dice without
    // draws show 1 on a first throw.
    EXPECT_THAT(dice(), ElementsAre("1", "4", "5", "3", "1"));
    for (const std::string& face : rolled)
        EXPECT_TRUE(face.size() == 1 && face[0] >= '1' && face[0] <= '6') << "a die showed \"" << face << "\"";

    // Later, a die that draws no repeats keeps the value it had.
    throwDemonstration({{6}, {}, {}, {1, 2}, {6}});
    settle();
    // Dice 1 and 2 drew nothing and keep the 4 and 5 of the first throw; the fourth goes from 3 to
    // 2.
    EXPECT_THAT(dice(), ElementsAre("6", "4", "5", "2", "6"));
    // One reseed for each of the two throws.
    EXPECT_EQ(tp.random.reseeds, 2);

    EXPECT_EQ(tp.state.playerCount, before.playerCount);
    EXPECT_EQ(tp.state.currentPlayer, before.currentPlayer);
    EXPECT_EQ(tp.state.round, before.round);
    EXPECT_EQ(tp.state.savedTotals, before.savedTotals);
    EXPECT_EQ(tp.state.soundOn, before.soundOn);
    EXPECT_EQ(tp.state.hideDesktop, before.hideDesktop);
}

TEST_F(RulesPagesTest, TheDiceRollThenSettleOneByOneAtTheTimingsOfTheSoundSetting)
{
    const struct {
        std::int16_t soundOn;
        std::int64_t rollingStarts;
        // Counted from the press. With sound the dice start rolling at 1200 ms and the first
        // settles 300 ms later; without it they start at 100 ms and the first settles 200 ms
        // later. The others follow 250 ms apart in both.
        std::vector<std::int64_t> settled;
        std::vector<std::string> sounds;
    } cases[] = {
        {1, 1200, {1500, 1750, 2000, 2250, 2500}, {"wav\\cupdice.wav"}},
        {0, 100, {300, 550, 800, 1050, 1300}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("SoundOn " + std::to_string(c.soundOn));
        tp.state.soundOn = c.soundOn;
        ThrowingRulesPage& page = openPage2();
        tp.takeSounds();
        throwDemonstration({{3}, {1}, {4}, {1}, {5}});
        EXPECT_EQ(tp.takeSounds(), c.sounds);

        // Stops one millisecond before the start to see blank, disabled dice; the next step must
        // change all five.
        tp.advance(c.rollingStarts - 1);
        EXPECT_THAT(dice(), ElementsAre("", "", "", "", ""));
        EXPECT_FALSE(page.dice[0]->Enabled);
        tp.advance(1);
        for (const Control* die : page.dice) {
            EXPECT_TRUE(die->Enabled) << die->name;
            EXPECT_NE(die->Caption, "") << die->name;
        }
        // settle() counts from its own call, so the start is added back: 300 + 1200 gives the 1500
        // in the table.
        std::vector<std::int64_t> settled = settle();
        for (std::int64_t& t : settled)
            t += c.rollingStarts;
        EXPECT_EQ(settled, c.settled);
        EXPECT_THAT(dice(), ElementsAre("3", "1", "4", "1", "5"));
        // Goes on past the end to show that the faces stay and no sound follows.
        tp.advance(100);
        EXPECT_THAT(dice(), ElementsAre("3", "1", "4", "1", "5"));
        EXPECT_THAT(tp.takeSounds(), IsEmpty());
        tp.screens.unload(screen::RulesPage2);
        tp.screens.collect();
    }
}

TEST_F(RulesPagesTest, ASecondPressRestartsTheRevealFromTheFirstDieWithNewValues)
{
    ThrowingRulesPage& page = openPage2();
    throwDemonstration({{6}, {6}, {6}, {6}, {6}});
    // Between the second die at 1750 ms and the third at 2000 ms, so exactly two are revealed.
    tp.advance(1800);
    ASSERT_EQ(page.revealed(), 2);

    throwDemonstration({{2}, {3}, {4}, {5}, {1}});
    EXPECT_THAT(dice(), ElementsAre("", "", "", "", ""));
    EXPECT_EQ(page.revealed(), 0);
    // The full times again, counted from the second press: nothing of the first run's schedule is
    // left.
    EXPECT_THAT(settle(), ElementsAre(1500, 1750, 2000, 2250, 2500));
    EXPECT_THAT(dice(), ElementsAre("2", "3", "4", "5", "1"));
}

TEST_F(RulesPagesTest, AReaderHearsAPageAsItsTextsReadAndTheDemonstrationsFacesOnceTheyAllSettle)
{
    ThrowingRulesPage& page = openPage2();
    std::vector<std::string> heard;
    page.announcer = [&heard](const std::string& text) { heard.push_back(text); };
    page.announceContents();
    // Ensures that begin() + 4 below stays inside the vector.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_THAT(std::vector(heard.begin(), heard.begin() + 4),
                ElementsAre("The Rules of Brinemark", "Page 2 of 3", "Throwing the Dice",
                            ::testing::StartsWith("The player whose turn it is clicks")));
    EXPECT_EQ(heard.back(), "With the dice to keep set aside, the player clicks \"Throw Dice\" to throw the others.");
    heard.clear();

    // Both rounds give the same faces, and the second must be told again even so.
    for (int n = 0; n < 2; ++n) {
        throwDemonstration({{2}, {3}, {4}, {5}, {1}});
        // The press sets revealed() back to 0, so the loop runs in the second round as well and
        // checks the silence until the fifth die.
        while (page.revealed() < 5) {
            EXPECT_THAT(heard, ElementsAre());
            tp.advance(1);
        }
        EXPECT_THAT(heard, ElementsAre("Throw Dice: 2, 3, 4, 5, 1"));
        heard.clear();
    }
}

TEST_F(RulesPagesTest, LeavingPageTwoWhileTheDiceRollEndsTheDemonstration)
{
    ThrowingRulesPage& page = openPage2();
    throwDemonstration({{6}, {6}, {6}, {6}, {6}});
    // Past 1500 ms the first die shows its 6 while the other four still roll.
    tp.advance(1600);
    ASSERT_EQ(page.dice[0]->Caption, "6");
    click(page, *page.navigation[RulesPage::PreviousButton]);
    // With no timer pending the clock reports -1, so nothing can later fire for the closed page.
    EXPECT_EQ(tp.clock.nextDeadline(), -1) << "a timer of the demonstration still runs";

    RulesPage& first = tp.screen<RulesPage>(screen::RulesPage1);
    click(first, *first.navigation[RulesPage::NextButton]);
    // Longer than the 2500 ms of a whole demonstration; a run carried over to the new page would
    // have shown faces by then.
    tp.advance(3000);
    for (const Control* die : page2().dice) {
        EXPECT_EQ(die->Caption, "") << die->name;
        EXPECT_FALSE(die->Enabled) << die->name;
    }
    EXPECT_EQ(page2().revealed(), 0);
}

TEST_F(RulesPagesTest, TheRulesDocumentGoesToTheDesktopHandlerAndWhatCannotBeOpenedIsReported)
{
    // What is put on the disk under the document's name; it has no effect when fileOnDisk is null.
    enum class Kind { Document, Pipe, Folder };
    enum class Reported { Nothing, Missing, NoProgram };
    const struct {
        // The spelling in lower and upper case checks that the document is found whatever the case
        // of its name.
        const char* fileOnDisk;  // nullptr: no document
        Kind kind;
        bool handlerOpensIt;
        std::int16_t soundOn;
        std::vector<std::string> sounds;
        Reported reported;
    } cases[] = {
        {"Brinemark Rules.doc", Kind::Document, true, 1, {"wav\\click1.wav"}, Reported::Nothing},
        {"brinemark rules.DOC", Kind::Document, true, 1, {"wav\\click1.wav"}, Reported::Nothing},
        {"Brinemark Rules.doc", Kind::Document, true, 0, {}, Reported::Nothing},
        {nullptr, Kind::Document, true, 1, {"wav\\click1.wav"}, Reported::Missing},
        // Only a regular file is a document: anything else in its place counts as missing.
        {"Brinemark Rules.doc", Kind::Pipe, true, 1, {"wav\\click1.wav"}, Reported::Missing},
        {"Brinemark Rules.doc", Kind::Folder, true, 1, {"wav\\click1.wav"}, Reported::Missing},
        {"Brinemark Rules.doc", Kind::Document, false, 1, {"wav\\click1.wav"}, Reported::NoProgram},
        {"brinemark rules.DOC", Kind::Document, false, 0, {}, Reported::NoProgram},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileOnDisk ? c.fileOnDisk : "no document") +
                     (c.handlerOpensIt ? "" : ", no program for it"));
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A platform of its own gives each case an empty directory and empty records of sounds,
        // openings and reports.
        TestPlatform platform;
        platform.state.soundOn = c.soundOn;
        platform.desktop.handles = c.handlerOpensIt;
        if (c.fileOnDisk) {
            const auto path = platform.directory.path() / c.fileOnDisk;
            if (c.kind == Kind::Document)
                std::ofstream(path) << "{\\rtf1 }";
            else if (c.kind == Kind::Pipe)
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
            else
                std::filesystem::create_directory(path);
        }
        auto& page = static_cast<ScoringRulesPage&>(platform.screens.show(screen::RulesPage3));
        page.click(*page.documentButton);
        platform.screens.collect();

        // The path as spelled on disk. It is expected for a refused document too, because the
        // attempt is recorded even when no program takes it.
        std::vector<std::string> expected;
        if (c.fileOnDisk && c.kind == Kind::Document)
            expected.push_back((platform.directory.path() / c.fileOnDisk).string());
        EXPECT_EQ(platform.desktop.opened, expected);
        EXPECT_EQ(platform.sound.played, c.sounds);
        EXPECT_TRUE(platform.screens.loaded(screen::RulesPage3));
        switch (c.reported) {
        case Reported::Nothing: EXPECT_THAT(platform.desktop.reported, IsEmpty()); break;
        case Reported::Missing:
            // The report gives the document's standard name and the directory searched, since
            // there is no actual file to name.
            EXPECT_THAT(platform.desktop.reported,
                        ElementsAre(AllOf(HasSubstr("\"Brinemark Rules.doc\""), HasSubstr("missing"),
                                          HasSubstr(platform.directory.path().string()))));
            break;
        case Reported::NoProgram:
            // expected.front() exists here because the cases with this outcome put a real document
            // on the disk.
            EXPECT_THAT(platform.desktop.reported,
                        ElementsAre(AllOf(HasSubstr("\"" + expected.front() + "\""), HasSubstr("no program"))));
            break;
        }
    }
}

TEST_F(RulesPagesTest, TheRulesDocumentIsTheOneInThePlayersLanguageAndEnglishWithoutIt)
{
    // German and French find their own file, Spanish has none and gets the plain name, and the
    // last case shows that the plain file is not needed when the language has its own.
    const struct {
        const char* language;
        std::vector<const char*> filesOnDisk;
        const char* opened;
    } cases[] = {
        {"de", {"Brinemark Rules.doc", "Brinemark Rules.de.doc", "Brinemark Rules.fr.doc"}, "Brinemark Rules.de.doc"},
        {"fr", {"Brinemark Rules.doc", "Brinemark Rules.de.doc", "Brinemark Rules.fr.doc"}, "Brinemark Rules.fr.doc"},
        {"es", {"Brinemark Rules.doc", "Brinemark Rules.de.doc"}, "Brinemark Rules.doc"},
        {"", {"Brinemark Rules.doc", "Brinemark Rules.de.doc"}, "Brinemark Rules.doc"},
        {"de", {"Brinemark Rules.de.doc"}, "Brinemark Rules.de.doc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestPlatform platform;
        // Set before the page is shown, so page and document follow the same language.
        platform.translator.code = c.language;
        for (const char* file : c.filesOnDisk)
            std::ofstream(platform.directory.path() / file) << "{\\rtf1 }";
        auto& page = static_cast<ScoringRulesPage&>(platform.screens.show(screen::RulesPage3));
        page.click(*page.documentButton);
        EXPECT_THAT(platform.desktop.opened, ::testing::ElementsAre((platform.directory.path() / c.opened).string()));
    }
}

TEST_F(RulesPagesTest, EachPageShowsItsPictureInThePlayersLanguageAndTheEnglishOneWithoutIt)
{
    // The language code goes before the extension. With "images\\start.fr.jpg" listed as missing,
    // the French page falls back to "images\\start.jpg".
    const struct {
        const char* language;
        std::set<std::string> missing;
        const char* shown;
    } cases[] = {
        {"de", {}, "images\\start.de.jpg"},
        {"fr", {"images\\start.fr.jpg"}, "images\\start.jpg"},
        {"", {}, "images\\start.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        TestPlatform platform;
        platform.translator.code = c.language;
        platform.pictures.missing = c.missing;
        auto& page = static_cast<RulesPage&>(platform.screens.show(screen::RulesPage1));
        EXPECT_EQ(page.picture->picture.file, c.shown);
        // Holds for the fallback picture too, so it was really loaded and not just named.
        EXPECT_EQ(page.picture->Width, 975) << "shown at its own size";
    }
}

}  // namespace
}  // namespace brinemark::testing
