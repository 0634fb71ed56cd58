/*
 * Checks that what players read or hear follows the scripted translator, while scores and the
 * saved game stay the same in whatever language is set. The translator is prepared before a screen
 * is shown, then banners, captions and descriptions are read after throws, placements and waits.
 * One group compares particular German and French texts, including the English fallback. The other
 * has the translator mark its output and searches the controls of a screen for text without the
 * mark.
 */
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "saved_game.h"
#include "computer_board.h"
#include "options_screen.h"
#include "rules_pages.h"
#include "title_screen.h"

namespace brinemark::testing {
namespace {

using ::testing::ElementsAre;

// The board's texts in German, as the player's language would give them.
void speakGerman(ScriptedTranslator& translator)
{
    translator.code = "de";
    // CAPTAIN and "ORANGE HAS WON!" have no entry, and the tests below use them to see the English
    // fallback; adding them here would break those checks. The %1 and %2 must be kept in the
    // German, as the numbers go there.
    for (const auto& [english, german] :
         std::vector<std::pair<const char*, const char*>>{{"ORANGE TO PLAY", "ORANGE AM ZUG"},
                                                          {"MAGENTA TO PLAY", "MAGENTA AM ZUG"},
                                                          {"YELLOW TO PLAY", "GELB AM ZUG"},
                                                          {"YELLOW HAS WON!", "GELB SIEGT!"},
                                                          {"ROUND %1 OF %2", "RUNDE %1 VON %2"},
                                                          {"THROW %1", "WURF %1"},
                                                          {"%1 SCORED", "%1 PUNKTE"},
                                                          {"TURN OVER", "ZUG BEENDET"},
                                                          {"IT'S A DRAW", "UNENTSCHIEDEN"},
                                                          {"END OF GAME", "SPIELENDE"},
                                                          {"SHIP", "SCHIFF"},
                                                          {"CREW", "BESATZUNG"},
                                                          {"Throw Dice", "Würfeln"},
                                                          {"Die %1", "Würfel %1"},
                                                          {"on %1", "auf %1"},
                                                          {"at home", "auf seinem Platz"},
                                                          {"not thrown", "nicht geworfen"},
                                                          {"Orange: %1", "Orange: %1"}})
        translator.table[{"Board", english}] = german;
}

class LanguageTest : public BoardFixture {
protected:
    // A file that does not exist reads as empty text, so a comparison fails normally instead of
    // throwing on an empty optional.
    std::string savedGame() const
    {
        return tp.files.contents(SavedGameFile).value_or("");
    }
};

TEST_F(LanguageTest, TheBannersOfATurnFollowTheLanguageAndTheScoresStayNumbers)
{
    speakGerman(tp.translator);
    Board& b = open(2);
    EXPECT_EQ(b.turnBanner.Caption, "ORANGE AM ZUG");
    EXPECT_EQ(b.roundBanner.Caption, "RUNDE 1 VON 4");
    EXPECT_EQ(b.throwButton->Caption, "Würfeln");
    EXPECT_EQ(b.symbolNames[0]->Caption, "SCHIFF");
    // A text the language does not have stays English.
    EXPECT_EQ(b.symbolNames[1]->Caption, "CAPTAIN");

    // Die n fits symbol n, so the loop below can place them in order. The two 6s on CREW and CARGO
    // make the 12 points.
    throwAndSettle({6, 5, 4, 6, 6});
    EXPECT_EQ(b.throwBanner.Caption, "WURF 1");
    for (int die = 0; die < 5; ++die)
        dragOnto(die, die);
    EXPECT_EQ(b.turnResult.Caption, "12 PUNKTE");
    EXPECT_EQ(b.turnBanner.Caption, "ZUG BEENDET");
    EXPECT_EQ(b.scoreBoxes[0]->Caption, "12");
    // Descriptions need describe() first. The sentence is put together from separately translated
    // pieces: "Die %1", the face, and "on %1" around the symbol's name.
    b.describe();
    EXPECT_EQ(b.dice[0]->Description, "Würfel 1: 6, auf SCHIFF");
    EXPECT_EQ(b.scoreBoxes[0]->Description, "Orange: 12");

    // After the wait it is Magenta's turn: the dice are back home and have no face yet.
    tp.advance(4000);
    EXPECT_EQ(b.turnBanner.Caption, "MAGENTA AM ZUG");
    b.describe();
    EXPECT_EQ(b.dice[0]->Description, "Würfel 1: nicht geworfen, auf seinem Platz");
}

TEST_F(LanguageTest, TheEndOfTheGameNamesTheWinnerOrTheDrawInTheLanguage)
{
    speakGerman(tp.translator);
    // Resumed at the last seat of round 4, so one scoreless turn ends the game with these totals.
    // Yellow's 33 beats 31, two 31s at the top are a draw, and Orange's 40 wins with a banner that
    // has no German text.
    const struct {
        std::array<std::int16_t, 4> totals;
        const char* banner;
    } cases[] = {
        {{20, 31, 33, 0}, "GELB SIEGT!"}, {{20, 31, 31, 0}, "UNENTSCHIEDEN"}, {{40, 31, 30, 0}, "ORANGE HAS WON!"}};
    for (const auto& c : cases) {
        resume(3, 2, 4, c.totals);
        // Leaves the totals as they were given, which is what makes the expected winner plain.
        scorelessTurn();
        tp.advance(4000);
        EXPECT_EQ(board->turnBanner.Caption, c.banner);
        EXPECT_EQ(board->roundBanner.Caption, "SPIELENDE");
        tp.screens.unload(screen::HumanBoard);
        tp.screens.collect();
    }
}

TEST_F(LanguageTest, AGameSavedInOneLanguageIsTheSameFileAndResumesInAnother)
{
    speakGerman(tp.translator);
    open(2);
    // Scores 3 + 2, the 5 that appears in the file and again in Orange's score box after resuming.
    scoringTurn(3, 2);
    // Passes the wait, so that the game is saved with Magenta to play.
    tp.advance(4000);
    clickExit();
    // Ten numbers, each ended by a carriage return and line feed. No word is stored, so the
    // language in use cannot show in the file.
    EXPECT_EQ(savedGame(), "2\r\n1\r\n1\r\n0\r\n5\r\n0\r\n0\r\n0\r\n1\r\n0\r\n");

    // Empties the German table, so a text without a French entry falls back to English and not to
    // German.
    tp.translator.table.clear();
    tp.translator.code = "fr";
    tp.translator.table[{"Board", "MAGENTA TO PLAY"}] = "MAGENTA JOUE";
    tp.translator.table[{"Board", "ROUND %1 OF %2"}] = "MANCHE %1 SUR %2";
    // Leaving the board brought up the title in the earlier language; it is taken down and shown
    // again under the new one.
    tp.screens.unload(screen::Title);
    tp.screens.collect();
    auto& title = static_cast<TitleScreen&>(tp.screens.show(screen::Title));
    title.click(title.restartButton);
    tp.screens.collect();
    Board& resumed = tp.screen<Board>(screen::HumanBoard);
    EXPECT_EQ(resumed.turnBanner.Caption, "MAGENTA JOUE");
    EXPECT_EQ(resumed.roundBanner.Caption, "MANCHE 1 SUR 4");
    EXPECT_EQ(resumed.scoreBoxes[0]->Caption, "5");
    // The French table holds two entries and this text is not among them.
    EXPECT_EQ(resumed.throwButton->Caption, "Throw Dice");
}

// Every text a player reads or hears from a screen reader, on every screen and in every state of
// a game, goes through the language: with every text marked, only numbers and names are left bare.
class EveryTextTest : public BoardFixture {
protected:
    // Set in the constructor, before a test can open a screen, so no caption is made without the
    // mark.
    EveryTextTest() { tp.translator.markEverything = true; }

    // Returns "control: text" for each caption or description that did not go through the
    // translator, so a failure names the control. Descriptions are as fresh as the last
    // describe().
    std::vector<std::string> bareTexts(const Form& form) const
    {
        // Names and blanks that read the same in each language. An entry added here is exempt on
        // every screen.
        static const std::set<std::string> languageFree{" Brinemark", "Brinemark", " ", "brinemark.example.org"};
        std::vector<std::string> bare;
        for (const Control* control : form.drawingOrder())
            for (const std::string& text : {control->Caption, control->Description}) {
                // Digits alone count as a number: "12" passes, while "Orange: 12" has to carry the
                // mark.
                const bool number = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
                // The brackets must enclose the whole text, so a marked piece followed by
                // untranslated words is still reported.
                const bool marked = text.starts_with('[') && text.ends_with(']');
                if (!text.empty() && !number && !marked && !languageFree.contains(text))
                    bare.push_back(control->name + ": " + text);
            }
        return bare;
    }
};

TEST_F(EveryTextTest, TheTitleOptionsAndRulesScreens)
{
    for (const char* name :
         {screen::Title, screen::Options, screen::RulesPage1, screen::RulesPage2, screen::RulesPage3}) {
        Form& form = tp.screens.show(name);
        // Fills in the descriptions, which would otherwise not be part of the check.
        form.describe();
        EXPECT_THAT(bareTexts(form), ElementsAre()) << name;
    }
}

TEST_F(EveryTextTest, BothBoardsThroughAWholeGame)
{
    // The last turn of the game: Magenta's on the human board, Orange's before the computer's.
    for (const char* name : {screen::HumanBoard, screen::ComputerBoard}) {
        // Converting to std::string compares the characters; two const char* would compare
        // addresses.
        const bool computer = name == std::string(screen::ComputerBoard);
        // On the computer's board Orange sits at seat 0, so the computer at seat 1 still plays
        // after this turn. On the human board seat 1 is the last of the game.
        Board& b = resume(2, computer ? 0 : 1, 4, {10, 3, 0, 0}, name);
        EXPECT_THAT(bareTexts(b), ElementsAre()) << name << " resumed";
        throwAndSettle({6, 5, 4, 3, 3});
        b.describe();
        EXPECT_THAT(bareTexts(b), ElementsAre()) << name << " after a throw";
        // The fifth drop ends the turn and scores 3 + 3.
        for (int die = 0; die < 5; ++die)
            dragOnto(die, die);
        b.describe();
        EXPECT_THAT(bareTexts(b), ElementsAre()) << name << " scored";
        // Advances in steps of 100 ms until the game is over. The limit of 120000 ms keeps a game
        // that does not end from looping for good, and the check after the loop then fails.
        for (int ms = 0; ms < 120000 && b.phase() != TurnPhase::GameOver; ms += 100)
            tp.advance(100);
        EXPECT_EQ(b.phase(), TurnPhase::GameOver);
        EXPECT_THAT(bareTexts(b), ElementsAre()) << name << " at the end of the game";
        tp.screens.unload(name);
        tp.screens.collect();
    }
}

}  // namespace
}  // namespace brinemark::testing
