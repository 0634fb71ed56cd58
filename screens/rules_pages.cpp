/*
 * Builds the three pages of rules, which share a frame, a heading, a picture and navigation
 * buttons through RulesPage. Each page hands the base a Page record of its neighbours, page number
 * and picture, adds its own texts and calls addNavigation() last. load() then fits the page to the
 * screen and picks the picture for the player's language. navigate() moves between pages through
 * the registry, which builds a page from its factory when it is not loaded. The second page also
 * plays a demonstration throw with two timers that share revealed_, and the third opens the
 * printable rules.
 */
#include "rules_pages.h"

#include <cmath>
#include <memory>
#include <optional>

#include "palette.h"
#include "paths.h"
#include "presentation.h"
#include "regular_file.h"
#include "rules_pages_layout.h"
#include "screen_registry.h"

namespace brinemark {

namespace {

using palette::Green;
using palette::PageBlue;
using palette::Yellow;
constexpr const layout::RulesSummaryLayout& Summary = layout::RulesSummary;
constexpr const layout::ThrowingRulesLayout& Throwing = layout::ThrowingRules;
constexpr const layout::ScoringRulesLayout& Scoring = layout::ScoringRules;

// The draw stays below 1, so the result runs from 1 to HighestFace: with a highest face of 6, a
// draw of 0.5 gives 4 and one of 0.99 gives 6.
int face(RandomSource& random) { return static_cast<int>(std::floor(random.draw() * HighestFace)) + 1; }

// The picture drawn with a language's words: "images\start.jpg" in German is "images\start.de.jpg".
std::string pictureInLanguage(const std::string& file, const std::string& language)
{
    // The name must contain a dot: without one the second substr throws std::out_of_range. Only
    // the last dot counts, so the language goes right before the extension.
    const std::size_t dot = file.rfind('.');
    return file.substr(0, dot) + "." + language + file.substr(dot);
}

}  // namespace

// The frame is added here, ahead of every other control, so it lies beneath them. This constructor
// runs before the page's own, which puts the heading and the page number first among the texts.
RulesPage::RulesPage(Platform& platform, GlobalState& state, const Page& page)
    : Screen(platform, state), frame(addControl(ControlKind::Shape, "Frame")), page_(page)
{
    Caption = " ";
    Borderless = true;
    BackColor = PageBlue;
    Width = layout::RulesPages.width;
    Height = layout::RulesPages.height;

    frame.Width = layout::RulesPages.width;
    frame.Height = layout::RulesPages.height;
    frame.BorderColor = Black;

    heading = &text(0, BRINEMARK_TEXT("RulesPages", "The Rules of Brinemark"), layout::RulesPages.heading, true);
    heading->font.points = 15.75f;
    heading->Alignment = Align::Center;
    pageNumber = &text(page.pageNumberIndex, page.pageNumber, layout::RulesPages.pageNumber, true);
    pageNumber->font.points = 9.75f;

    picture = &addImage("Image1", page.picturePlace);
    picture->Description = translate("RulesPages", page.pictureDescription);
}

// Adds a label and records it in texts, so the order of the calls is the order in which
// announceContents() reads the page out. The index only names the label and need not follow that
// order, but it must differ from the page's other labels. The caption is looked up here under
// "RulesPages", so callers pass the English text marked with BRINEMARK_TEXT.
Control& RulesPage::text(int index, const char* caption, const layout::Box& box, bool bold)
{
    Control& label = addLabel(indexedName("Label1", index), box);
    label.Caption = translate("RulesPages", caption);
    label.font = Font{"Arial", 12, bold};
    label.ForeColor = Yellow;
    // Bold texts are headings and single lines, which stay unbroken; the rest wraps within its
    // box.
    label.WordWrap = !bold;
    texts.push_back(&label);
    return label;
}

// Added last, so that the buttons sit above the texts and the picture.
void RulesPage::addNavigation()
{
    const Font font{"Arial", 12.75f, true};
    navigation[ExitButton] = &addButton(indexedName("Label3", ExitButton), translate("RulesPages", "Exit"),
                                        layout::RulesPages.exitButton, font, Yellow);
    navigation[NextButton] =
        &addButton(indexedName("Label3", NextButton), translate("RulesPages", ">> Next Page"),
                   layout::RulesPages.nextButton, font, Yellow);
    // The last page has a Next button too, but hidden; the first page has no Previous button at
    // all, and its entry stays null. Code that goes through navigation must check for that, as the
    // loop below does.
    navigation[NextButton]->Visible = page_.nextPage != nullptr;
    if (page_.previousPage)
        navigation[PreviousButton] = &addButton(indexedName("Label3", PreviousButton), translate("RulesPages", "<< Previous Page"),
                                                layout::RulesPages.previousButton, font, Yellow);
    for (int button : {ExitButton, NextButton, PreviousButton})
        if (navigation[button])
            navigation[button]->onClick = [this, button] { navigate(button); };
}

void RulesPage::load()
{
    fitScreen(*this, platform);
    // Its words in the player's language, or else in English.
    const std::string language = platform.translator.language();
    // The English picture is tried only when the language is empty or its own picture does not
    // load. A loaded picture sets the control to its own size; when neither loads, the control
    // keeps the size from the layout.
    if ((!language.empty() && loadPicture(*picture, pictureInLanguage(page_.picture, language))) ||
        loadPicture(*picture, page_.picture)) {
        picture->Width = picture->picture.widthTwips;
        picture->Height = picture->picture.heightTwips;
    }
}

// Reads out the labels only: buttons and the picture's description are not in texts.
void RulesPage::announceContents()
{
    for (const Control* text : texts)
        announce(text->Caption);
}

// Exit has no destination, so it only closes the page and reveals whatever screen lies below. Next
// or Previous without a neighbour does nothing, not even a sound.
void RulesPage::navigate(int button)
{
    ScreenRegistry& screens = platform.screens;
    const char* destination = button == NextButton       ? page_.nextPage
                              : button == PreviousButton ? page_.previousPage
                                                         : nullptr;
    if (button != ExitButton && destination == nullptr)
        return;
    if (destination)
        screens.show(destination);
    // The neighbour is already up, so no gap shows between the pages. This object is destroyed
    // only at the registry's collect(), which is why sound() can still be called on it.
    screens.unload(page_.screenName);
    sound("wav\\click1.wav");
}

// The record gives this page's name, the previous and next pages, the index of the page number's
// label, its text, then the picture's file, place and description. A null neighbour marks an end
// of the rules.
RulesSummaryPage::RulesSummaryPage(Platform& platform, GlobalState& state)
    : RulesPage(platform, state,
                {screen::RulesPage1, nullptr, screen::RulesPage2, 7, BRINEMARK_TEXT("RulesPages", "Page 1 of 3"), "images\\start.jpg",
                 Summary.picture, BRINEMARK_TEXT("RulesPages", "The options screen, where a game starts")})
{
    text(1, BRINEMARK_TEXT("RulesPages", "Summary of the rules"), Summary.summaryHeading, true);
    text(3, BRINEMARK_TEXT("RulesPages", "Brinemark is a game of dice in which every turn is a trading voyage at sea."), Summary.voyage, false);
    text(4, BRINEMARK_TEXT("RulesPages", "The players take turns to throw five dice, with up to three throws in a turn. After each throw a player "
         "may set some dice aside and throw the others again. To score, a player needs at least one 6, one 5 and "
         "one 4: they stand for the ship, the captain and the mate. The two dice left over are the profit of the "
         "voyage, and their total is the player's score for the round."),
         Summary.turn, false);
    text(2, BRINEMARK_TEXT("RulesPages", "When four rounds have been played, the player with the highest score wins."), Summary.winner, false);
    text(9, BRINEMARK_TEXT("RulesPages", "Getting ready to play"), Summary.readyHeading, true);
    text(8, BRINEMARK_TEXT("RulesPages", "Before the game begins, the players choose how it is played."), Summary.choices, false);
    text(11, BRINEMARK_TEXT("RulesPages", "Brinemark is for two to four players, or for one player against the computer. Start the game by "
         "clicking the button with the number of players. The players take their turns in the order Orange, "
         "Magenta, Yellow, Green."),
         Summary.seats, false);
    text(13, BRINEMARK_TEXT("RulesPages", "A player on their own clicks the button \"1\" to play against the computer. The computer always plays "
         "second, as Magenta."),
         Summary.computer, false);
    addNavigation();
}

// The page number's label takes index 20 here, since 7 belongs to the invitation below. The
// intervals given to the timers are those of a throw with sound, and throwDemonstration() sets
// them again each time.
ThrowingRulesPage::ThrowingRulesPage(Platform& platform, GlobalState& state)
    : RulesPage(platform, state,
                {screen::RulesPage2, screen::RulesPage1, screen::RulesPage3, 20, BRINEMARK_TEXT("RulesPages", "Page 2 of 3"), "images\\board.jpg",
                 Throwing.picture, BRINEMARK_TEXT("RulesPages", "The board during a turn")}),
      revealTimer(addTimer(1500, [this] { revealStep(); })),
      rollTimer(addTimer(1200, [this] { rollingStep(); }))
{
    text(1, BRINEMARK_TEXT("RulesPages", "Throwing the Dice"), Throwing.throwingHeading, true);
    text(2, BRINEMARK_TEXT("RulesPages", "The player whose turn it is clicks \"Throw Dice\", and five random numbers make up the throw. Before "
         "throwing again the player may set some dice aside and throw only the rest. A round allows at most "
         "three throws."),
         Throwing.throwing, false);
    text(7, BRINEMARK_TEXT("RulesPages", "Try a throw yourself with the button on the right."), Throwing.invitation, false);

    throwButton = &addButton("Label2", translate("RulesPages", "Throw Dice"), Throwing.throwButton, Font{"Tahoma", 15.75f, true}, Green);
    throwButton->onClick = [this] { throwDemonstration(); };
    for (int i = 0; i < DiceCount; ++i) {
        Control& die = addButton(indexedName("Label4", i), "", Throwing.die(i), Font{"Arial", 24, true}, Black);
        die.BackColor = Yellow;
        // Blank and disabled until the first throw; rollingStep() and revealStep() enable them.
        // The dice have no click handler, they only show faces.
        die.Enabled = false;
        die.Description = fillPattern(translate("RulesPages", "Demonstration die %1"), i + 1);
        dice[i] = &die;
    }

    text(5, BRINEMARK_TEXT("RulesPages", "Setting Dice Aside"), Throwing.settingAsideHeading, true);
    text(3, BRINEMARK_TEXT("RulesPages", "To set a die's score aside, drag the die onto one of the five icons at the left of the board:"),
         Throwing.settingAside, false);
    text(4, BRINEMARK_TEXT("RulesPages", "SHIP - Ship's Wheel icon - 6"), Throwing.symbolLines[0], true);
    text(10, BRINEMARK_TEXT("RulesPages", "CAPTAIN - Sextant icon - 5"), Throwing.symbolLines[1], true);
    text(11, BRINEMARK_TEXT("RulesPages", "MATE - Ship's Compass icon - 4"), Throwing.symbolLines[2], true);
    text(12, BRINEMARK_TEXT("RulesPages", "CREW - Anchor icon - any score"), Throwing.symbolLines[3], true);
    text(13, BRINEMARK_TEXT("RulesPages", "CARGO - Bananas icon - any score"), Throwing.symbolLines[4], true);
    text(8, BRINEMARK_TEXT("RulesPages", "The top three icons take only their own value: the ship's wheel a 6, the sextant a 5 and the compass "
         "a 4. The bottom two take a die of any value."),
         Throwing.symbolValues, false);
    text(6, BRINEMARK_TEXT("RulesPages", "With the dice to keep set aside, the player clicks \"Throw Dice\" to throw the others."),
         Throwing.throwAgain, false);
    addNavigation();
}

// Settles the faces at once and leaves the timers to act out the throw: rollingStep() flickers
// random faces on the dice still rolling, while revealStep() fixes them one by one from the left.
// The faces that rollingStep() draws are for show and never reach thrownFaces_.
void ThrowingRulesPage::throwDemonstration()
{
    for (Control* die : dice)
        die->Caption.clear();
    RandomSource& random = platform.random;
    random.reseed();
    // Each die draws up to 99 faces and keeps the last: a draw of 0.035 means three. A draw below
    // 0.01 means none, so the die keeps its face from the throw before, or becomes 1 if it has had
    // none.
    for (int& value : thrownFaces_) {
        const int repeats = static_cast<int>(std::floor(random.draw() * 100));
        for (int n = 0; n < repeats; ++n)
            value = face(random);
        if (value == 0)
            value = 1;
    }
    // Without sound the dice need not wait for the cup to finish rattling.
    if (state.soundOn == 1) {
        // Set anew for every throw, because the steps shorten them to 5 and 250. With sound the
        // dice flicker from 1200 ms and five of them settle at 1500, 1750, 2000, 2250 and 2500 ms;
        // without it they flicker from 100 ms and settle from 300 to 1300 ms.
        revealTimer.setInterval(1500);
        rollTimer.setInterval(1200);
    } else {
        rollTimer.setInterval(100);
        revealTimer.setInterval(300);
    }
    // Back to 0 before the timers run: it is both the count of settled dice and the index of the
    // next one, and revealStep() would read past the dice if it started at DiceCount.
    revealed_ = 0;
    revealTimer.start();
    rollTimer.start();
    sound("wav\\cupdice.wav");
}

void ThrowingRulesPage::rollingStep()
{
    // The first tick ends the wait for the cup; from then on the faces change every 5 ms.
    rollTimer.setInterval(5);
    // Settled dice are left alone: with revealed_ at 2, dice 0 and 1 keep their faces and 2 to 4
    // go on changing.
    for (int j = revealed_; j < DiceCount; ++j) {
        dice[j]->Enabled = true;
        dice[j]->Caption = std::to_string(face(platform.random));
    }
    // The tick after the last reveal finds no die left to change and stops the timer, so
    // revealStep() need not stop it.
    if (revealed_ == DiceCount)
        rollTimer.stop();
}

void ThrowingRulesPage::revealStep()
{
    // The long first wait is over; the remaining dice follow a quarter of a second apart.
    revealTimer.setInterval(250);
    Control& die = *dice[revealed_];
    die.Enabled = true;
    die.Caption = std::to_string(thrownFaces_[revealed_]);
    ++revealed_;
    if (revealed_ < DiceCount)
        return;
    revealTimer.stop();
    // The button's caption and the faces as the dice show them.
    std::string thrown = throwButton->Caption + ": ";
    // Every caption is final by now, so a throw may read "Throw Dice: 3, 2, 4, 6, 1".
    for (int i = 0; i < DiceCount; ++i)
        thrown += (i == 0 ? "" : ", ") + dice[i]->Caption;
    announce(thrown);
}

ScoringRulesPage::ScoringRulesPage(Platform& platform, GlobalState& state)
    : RulesPage(platform, state,
                {screen::RulesPage3, screen::RulesPage2, nullptr, 20, BRINEMARK_TEXT("RulesPages", "Page 3 of 3"), "images\\example.jpg",
                 Scoring.picture, BRINEMARK_TEXT("RulesPages", "The symbols at the end of the example turn")})
{
    text(8, BRINEMARK_TEXT("RulesPages", "Scoring"), Scoring.scoringHeading, true);
    text(10, BRINEMARK_TEXT("RulesPages", "A player who has not thrown a 6, a 5 and a 4 by the third throw scores nothing for the round, and the "
         "turn passes to the next player."),
         Scoring.noScore, false);
    text(11, BRINEMARK_TEXT("RulesPages", "A player who has thrown them drags them onto SHIP, CAPTAIN and MATE, and the other two dice onto CREW "
         "and CARGO. The player scores the sum of those two dice, and the turn passes to the next player."),
         Scoring.score, false);
    text(13, BRINEMARK_TEXT("RulesPages", "Three throws are not compulsory: a player may keep all five dice after the first or the second throw."),
         Scoring.fewerThrows, false);
    text(1, BRINEMARK_TEXT("RulesPages", "A Quick Example"), Scoring.exampleHeading, true);
    text(2, BRINEMARK_TEXT("RulesPages", "Here is one turn, as the player tells it:"), Scoring.exampleIntroduction, false);
    // The numbers follow the rules on this page: 5 on CREW and 3 on CARGO make the 8. A
    // translation must keep them in step.
    text(5, BRINEMARK_TEXT("RulesPages", "\"My first throw is 3, 2, 4, 6 and 1: I put the 6 on SHIP and the 4 on MATE. I throw the other three "
         "dice and get 5, 5 and 1, so one 5 goes on CAPTAIN and the other on CREW. My third throw, of the last "
         "die alone, is a 3 for CARGO. My turn scores 8.\""),
         Scoring.example, false);
    text(3, BRINEMARK_TEXT("RulesPages", "The End"), Scoring.endHeading, true);
    text(4, BRINEMARK_TEXT("RulesPages", "A game lasts four rounds. After the fourth, the player with the highest total wins."), Scoring.end, false);

    documentButton = &addButton("Label2", translate("RulesPages", "Open Rules Document for Printing"), Scoring.documentButton,
                                Font{"Arial", 12, true}, Yellow);
    documentButton->onClick = [this] { openRulesDocument(); };
    addNavigation();
}

// For "de" this is "Brinemark Rules.de.doc". The language must not be empty, or two dots would
// meet; openRulesDocument() checks that first.
std::string rulesDocumentFile(const std::string& language)
{
    return "Brinemark Rules." + language + ".doc";
}

void ScoringRulesPage::openRulesDocument()
{
    // The rules in the player's language, or else the English ones. Only a regular file is a
    // document: anything else in its place counts as missing.
    const std::string language = platform.translator.language();
    auto document = language.empty() ? std::nullopt : findFile(platform.workingDirectory, rulesDocumentFile(language));
    // findFile() tells only that the name exists, so a folder called like the translated document
    // also leads to the English one.
    if (!document || !isRegularFile(*document))
        document = findFile(platform.workingDirectory, RulesDocumentFile);
    // The English file has to pass the same test; after this, document holds a regular file or
    // nothing.
    if (document && !isRegularFile(*document))
        document = std::nullopt;
    if (document)
        platform.desktop.openFile(*document, "The rules document \"" + document->string() +
                                                 "\" could not be opened: no program on this computer opens it.");
    sound("wav\\click1.wav");
    // The click has sounded either way, and the player gets no message: the report goes to the
    // terminal or the journal.
    if (!document)
        platform.desktop.reportNotOpened(std::string("The rules document \"") + RulesDocumentFile +
                                       "\" could not be opened: it is missing from " +
                                       platform.workingDirectory.string() + ".");
}

// Registers factories and builds no page yet. As navigate() unloads the page it leaves, going back
// to one builds it again, with the dice of the second page blank.
void defineRulesPages(Platform& platform, GlobalState& state)
{
    ScreenRegistry& screens = platform.screens;
    screens.define(screen::RulesPage1, loadingScreen<RulesSummaryPage>(platform, state));
    screens.define(screen::RulesPage2, loadingScreen<ThrowingRulesPage>(platform, state));
    screens.define(screen::RulesPage3, loadingScreen<ScoringRulesPage>(platform, state));
}

}  // namespace brinemark
