/*
 * Drives the board by key codes and compares die positions, captions, sounds and announced texts
 * with a mouse action or with literal expectations. A placement test scripts a throw, lets it
 * settle, sets some dice aside by dragging, then presses a digit for the die and a letter for its
 * target. Tests that loop over a table take the board down after a case, so the next one opens on
 * fresh dice. Sounds and announced texts collect until they are taken, so a check covers what
 * happened since the previous take. Time passes through tp.advance or the fixture's helpers, which
 * makes banner waits and dice settling exact to the millisecond.
 */
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "board_keys.h"
#include "computer_board.h"

namespace brinemark::testing {
namespace {

using ::testing::ElementsAre;

// What a placement leaves behind, to compare a keyboard placement with a mouse drop.
struct Outcome {
    // Left and Top in the order of board->dice, compared exactly: both ways of placing must end on
    // the same coordinates, not merely on the same symbol.
    std::vector<std::pair<float, float>> dice;
    std::vector<std::string> sounds;
    int placed;
    TurnPhase phase;
    std::string result;
    // The defaulted comparison covers a new member by itself, but PrintTo has to be extended by
    // hand to show it in a failure.
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Outcome; without it a mismatch prints as raw bytes.
void PrintTo(const Outcome& o, std::ostream* out)
{
    for (auto [left, top] : o.dice)
        *out << "(" << left << ", " << top << ") ";
    for (const std::string& s : o.sounds)
        *out << s << " ";
    *out << "placed " << o.placed << " phase " << static_cast<int>(o.phase) << " '" << o.result << "'";
}

// Adds the key press and the snapshot to the board fixture. Both work on the board the fixture
// holds, so one must have been opened first.
class KeyboardTest : public BoardFixture {
protected:
    // Takes the sounds as it goes, so a second call on an unchanged board would report none. Call
    // it once after each move.
    Outcome outcome()
    {
        // The values follow the order in which Outcome declares its members; the die positions
        // start empty and are filled by the loop.
        Outcome o{{}, tp.takeSounds(), diceOnSymbols(board->places()), board->phase(), board->turnResult.Caption};
        for (const Control* die : board->dice)
            o.dice.emplace_back(die->Left, die->Top);
        return o;
    }
    // Collects closed screens after the key, because a key such as Escape takes the board down. A
    // Board reference must not be used after such a press. The result of keyPress is dropped, so a
    // test that needs it calls the board directly.
    void press(int key)
    {
        board->keyPress(key);
        tp.screens.collect();
    }
};

// One move to be made twice, by mouse and by key. Dice and symbols count from 0, so die 3 with
// faces {6, 5, 4, 6, 2} is the second 6.
struct PlacementCase {
    const char* what;
    std::vector<int> faces;
    std::vector<std::pair<int, int>> before;  // (die, symbol) set aside first
    int die;
    int target;  // symbol 0-4, or -1 for the die's home
    // When true the move is tried 300 ms into a second throw, while the dice are still rolling.
    bool rolling;
};

// The faces are chosen so that 6, 5 and 4 fit SHIP, CAPTAIN and MATE. In the case of the fifth
// die, 6, 5, 4 and 3 are set aside first and the 2 completes the turn, so phase, result text and
// sounds are compared as well as positions.
const PlacementCase PlacementCases[] = {
    {"a 6 onto SHIP", {6, 5, 4, 6, 2}, {}, 0, 0, false},
    {"a second 6 onto SHIP", {6, 5, 4, 6, 2}, {{0, 0}}, 3, 0, false},
    {"a 4 onto MATE", {6, 5, 4, 6, 2}, {}, 2, 2, false},
    {"any die onto an empty CREW", {6, 5, 4, 6, 2}, {}, 4, 3, false},
    {"a die on CREW onto an empty CARGO", {6, 5, 4, 6, 2}, {{4, 3}}, 4, 4, false},
    {"a die on CREW sent home", {6, 5, 4, 6, 2}, {{4, 3}}, 4, -1, false},
    {"a die at home sent home", {6, 5, 4, 6, 2}, {}, 2, -1, false},
    {"the fifth die ends and scores the turn", {6, 5, 4, 3, 2}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 4, 4, false},
    {"nothing moves while the dice roll", {6, 5, 4, 6, 2}, {}, 0, 0, true},
};

// The mouse run is the reference. The test states no expected position itself, so a change to
// where dice lie on a symbol needs no edit here as long as both ways agree.
TEST_F(KeyboardTest, AKeyboardPlacementDoesExactlyWhatAMouseDropOnTheSameTargetDoes)
{
    // Indexed by symbol: S is 0 for SHIP, G is 4 for CARGO, because C already belongs to CAPTAIN.
    // The local name hides the function symbolKeys used in later tests.
    const std::string symbolKeys = "SCMRG";
    for (const PlacementCase& c : PlacementCases) {
        SCOPED_TRACE(c.what);
        Outcome results[2];
        for (int byKeyboard = 0; byKeyboard < 2; ++byKeyboard) {
            // Both runs start from default state; otherwise the keyboard run would begin with what
            // the mouse run left there.
            tp.state = {};
            open(2);
            throwAndSettle(c.faces);
            for (auto [die, symbol] : c.before)
                dragOnto(die, symbol);
            // The throw is started but not settled, so the move meets dice in motion.
            if (c.rolling) {
                tp.random.scriptThrow(c.faces);
                clickThrow();
                tp.advance(300);
            }
            // Drops the sounds of the setup, leaving those of the move itself for outcome().
            tp.takeSounds();
            // Home squares are indexed by die and symbols by symbol, so -1 must be sorted out
            // before it can be used as an index.
            const Control& target = c.target < 0 ? *board->homeSquares[c.die] : *board->symbols[c.target];
            if (byKeyboard) {
                // Die 0 is picked by '1' and die 4 by '5'.
                press('1' + c.die);
                press(c.target < 0 ? 'H' : symbolKeys[c.target]);
            } else {
                // Aims 15 units right of and below the target's corner rather than exactly onto
                // it.
                dragTo(c.die, target.Left + 15, target.Top + 15);
            }
            results[byKeyboard] = outcome();
            // Unloading marks the end of this board and collecting clears it away, so the next
            // open(2) does not meet its dice or phase.
            tp.screens.unload(screen::HumanBoard);
            tp.screens.collect();
        }
        EXPECT_EQ(results[1], results[0]);
    }
}

// A letter pressed for a symbol that will not take the picked die, with the full description
// expected afterwards.
struct RefusalCase {
    const char* what;
    std::vector<std::pair<int, int>> before;  // (die, symbol) set aside first, of 6 5 4 6 2
    int die;
    int key;
    const char* heard;
};

// Checks four things after the refused key: the die's logical place, its coordinates, silence, and
// a reason added to its description that goes with the next key.
TEST_F(KeyboardTest, AKeyTheSymbolRefusesLeavesTheDieWhereItLiesAndSaysWhy)
{
    // The cases cover a wrong face and an occupied symbol, from home and from another symbol. In
    // the third, the 6 already lies on SHIP and C asks for CAPTAIN, so the die stays on SHIP and
    // the text ends in "CAPTAIN takes only a 5".
    const RefusalCase cases[] = {
        {"the 4 on MATE, then S", {{2, 2}}, 2, 'S', "Die 3: 4, on MATE, picked. SHIP takes only a 6"},
        {"a 5 at home, then S", {}, 1, 'S', "Die 2: 5, at home, picked. SHIP takes only a 6"},
        {"a 6 on SHIP, then C", {{0, 0}}, 0, 'C', "Die 1: 6, on SHIP, picked. CAPTAIN takes only a 5"},
        {"a die at home, then an occupied CARGO", {{4, 4}}, 1, 'G', "Die 2: 5, at home, picked. CARGO already holds a die"},
        {"a die on CREW, then an occupied CARGO", {{3, 3}, {4, 4}}, 3, 'G',
         "Die 4: 6, on CREW, picked. CARGO already holds a die"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.what);
        tp.state = {};
        Board& b = open(2);
        throwAndSettle({6, 5, 4, 6, 2});
        for (auto [die, symbol] : c.before)
            dragOnto(die, symbol);
        press('1' + c.die);
        // Clears what the setup and the pick sounded, so the later check hears the refused key
        // alone.
        tp.takeSounds();
        // Place and coordinates are kept separately, since a die could shift on the screen while
        // still counting as being in the same place.
        const DiePlace place = b.place(c.die);
        const Spot spot{b.dice[c.die]->Left, b.dice[c.die]->Top};
        press(c.key);
        EXPECT_EQ(b.place(c.die), place);
        // The extra parentheses keep the commas inside the braces from being read as macro
        // argument separators.
        EXPECT_EQ((Spot{b.dice[c.die]->Left, b.dice[c.die]->Top}), spot);
        EXPECT_THAT(tp.takeSounds(), ElementsAre()) << "nothing was let go";
        // Descriptions are brought up to date by describe(), so it comes before each reading of
        // them.
        b.describe();
        EXPECT_EQ(b.dice[c.die]->Description, c.heard);
        // Picks the same die again, which is enough of a next key to drop the reason.
        press('1' + c.die);
        b.describe();
        // The reason follows the description after ". ", and "Die 2: 5, at home, picked" has no
        // such pair, so finding none means the reason is gone.
        EXPECT_EQ(b.dice[c.die]->Description.find(". "), std::string::npos) << "the reason outlived the next key";
        tp.screens.unload(screen::HumanBoard);
        tp.screens.collect();
    }
}

// A die dropped on open board is neither at home nor on a symbol. A refusal must leave it at that
// spot and not send it home.
TEST_F(KeyboardTest, ADieLyingElsewhereStaysThereWhenTheSymbolRefusesIt)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 6, 2});
    dragTo(0, 8000, 7600);
    press('1');
    press('C');
    EXPECT_EQ((Spot{b.dice[0]->Left, b.dice[0]->Top}), (Spot{8000, 7600}));
    b.describe();
    EXPECT_EQ(b.dice[0]->Description, "Die 1: 6, lying elsewhere, picked. CAPTAIN takes only a 5");
}

// The letters are indexed by symbol, as in "NCSEF", where N sets SHIP and F sets CARGO in French.
struct LanguageKeysCase {
    const char* language;
    std::string symbolKeys;  // SHIP, CAPTAIN, MATE, CREW, CARGO
    std::string englishKeysThatWork;  // the same order; '-' where the language uses the letter
};

TEST_F(KeyboardTest, EachLanguageSetsDiceWithItsOwnInitialsAndTheEnglishLettersItLeavesFree)
{
    const LanguageKeysCase cases[] = {
        {"de", "SKMBF", "SCMRG"},
        {"fr", "NCSEF", "-C-RG"},  // S is SECOND's: it sets MATE
        {"es", "BCPRG", "SCMRG"},
        {"", "SCMRG", "SCMRG"},
    };
    for (const LanguageKeysCase& c : cases) {
        for (const std::string& keys : {c.symbolKeys, c.englishKeysThatWork}) {
            SCOPED_TRACE(std::string(c.language) + " " + keys);
            tp.state = {};
            // Set before the board opens, so that the board is built in this language.
            tp.translator.code = c.language;
            Board& b = open(2);
            // Die n carries a face that symbol n accepts, which lets one index serve for both. The
            // ascending order puts 6, 5 and 4 down before CREW and CARGO are tried.
            throwAndSettle({6, 5, 4, 3, 2});
            for (int symbol = 0; symbol < SymbolCount; ++symbol) {
                // In French the English S and M are skipped here; what S does instead is checked
                // after the loop.
                if (keys[symbol] == '-')
                    continue;
                press('1' + symbol);
                press(keys[symbol]);
                EXPECT_TRUE(b.onSymbol(symbol, symbol)) << "key " << keys[symbol];
            }
            tp.screens.unload(screen::HumanBoard);
            tp.screens.collect();
        }
    }
    tp.translator.code = "fr";
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 3, 2});
    press('3');
    press('S');
    EXPECT_TRUE(b.onSymbol(2, Mate)) << "S sets the 4 on SECOND in French";
}

// Compares the letter table with itself in both directions: a letter has one use, and a letter
// that sets a die is also listed for the player.
TEST_F(KeyboardTest, NoLetterDoesTwoThingsInAnyLanguageAndTheKeyListShowsTheLanguagesOwn)
{
    for (const SymbolLetters& row : SymbolLetterTable) {
        SCOPED_TRACE(std::string(row.language));
        // Seeded with the throw and home letters, so a symbol letter that clashes with either is
        // caught too.
        std::string used = {ThrowLetter, HomeLetter};
        // The entry for a symbol can hold several letters, such as "B, S"; the range test passes
        // over the comma and the space.
        for (const std::string& keys : symbolKeys(row.language))
            for (char letter : keys)
                if (letter >= 'A' && letter <= 'Z') {
                    EXPECT_EQ(used.find(letter), std::string::npos) << letter << " does two things";
                    used += letter;
                }
        // The other direction: a negative result means the letter sets nothing, and the rest must
        // appear in the listing for that symbol.
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            if (const int symbol = symbolOfKey(row.language, letter); symbol >= 0) {
                EXPECT_NE(symbolKeys(row.language)[symbol].find(letter), std::string::npos)
                    << letter << " sets a die but is not listed";
            }
    }
    tp.translator.code = "de";
    // Texts are looked up by context and English wording: the symbol's name under "Board", the
    // sentence under "Keys". The name then takes the place of %1.
    tp.translator.table[{"Board", "CAPTAIN"}] = "KAPITÄN";
    tp.translator.table[{"Keys", "Set the picked die on %1"}] = "Gewählten Würfel auf %1 setzen";
    const KeyList keys = tp.screens.show(screen::Title).keyList();
    EXPECT_THAT(keys.rows, ::testing::Contains(std::pair<std::string, std::string>{"K, C", "Gewählten Würfel auf KAPITÄN setzen"}));
}

// The README's table of the symbols' keys and the glossary's list of them follow the game's own.
TEST_F(KeyboardTest, TheReadmeAndTheGlossaryListTheKeysTheGamePlaysBy)
{
    // Must stand in the order of the symbol indices, since the same index is used for symbolKeys
    // below.
    const std::array<const char*, SymbolCount> english{"SHIP", "CAPTAIN", "MATE", "CREW", "CARGO"};
    for (const char* file : {BRINEMARK_SOURCE_DIR "/README.md", BRINEMARK_SOURCE_DIR "/translations/glossary.md"}) {
        SCOPED_TRACE(file);
        std::ifstream in(file);
        // An ASSERT leaves the whole test, so an unreadable first file means the second is not
        // looked at.
        ASSERT_TRUE(in) << "cannot read it";
        std::map<std::string, std::vector<std::string>> keyRows;  // the symbol's English name: its cells
        for (std::string line; std::getline(in, line);) {
            // "| SHIP (SCHIFF, NAVIRE, BARCO) | S | S | N | B, S |"
            std::vector<std::string> cells;
            // Splits at the bars and trims spaces. The blank piece before the first bar is
            // dropped, so the sample row yields five cells: the name, "S", "S", "N" and "B, S".
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, '|');)
                if (const auto first = cell.find_first_not_of(' '); first != std::string::npos)
                    cells.push_back(cell.substr(first, cell.find_last_not_of(' ') - first + 1));
            // Five cells and a name with " (" pick out the key rows; a header or a dashed
            // separator row lacks the bracket. The name is cut there, turning "SHIP (SCHIFF, ...)"
            // into "SHIP".
            if (line.starts_with("| ") && cells.size() == 5 && cells[0].find(" (") != std::string::npos)
                keyRows[cells[0].substr(0, cells[0].find(" ("))] = {cells.begin() + 1, cells.end()};
        }
        for (int symbol = 0; symbol < SymbolCount; ++symbol) {
            SCOPED_TRACE(english[symbol]);
            // Checked before operator[] below, which would otherwise insert an empty row for a
            // missing name.
            ASSERT_TRUE(keyRows.contains(english[symbol])) << "no row \"| " << english[symbol] << " (...) |\"";
            std::vector<std::string> expected;
            // This order is the order of the table's columns.
            for (const char* language : {"", "de", "fr", "es"})
                expected.push_back(symbolKeys(language)[symbol]);
            EXPECT_EQ(keyRows[english[symbol]], expected) << "in the order English, German, French, Spanish";
        }
    }
}

TEST_F(KeyboardTest, KeysThrowStartANewGameAndExitThroughTheButtonsWithTheirRefusals)
{
    Board& b = open(2);
    // Three throws without a 6, so nothing can be set aside and the turn ends after the third.
    for (int n = 0; n < 3; ++n)
        tp.random.scriptThrow({1, 2, 3, 4, 5});
    press(KeySpace);
    EXPECT_EQ(b.throwCount(), 1);
    press('T');  // refused while rolling, as a click would be
    EXPECT_EQ(b.throwCount(), 1);
    settle();
    press('T');
    settle();
    press('T');
    settle();
    ASSERT_EQ(b.phase(), TurnPhase::TurnOver);  // no 6 after the third throw
    press(KeyWithCtrl | 'N');                   // refused during the banner, as a click would be
    tp.takeSounds();
    tp.advance(4000);
    EXPECT_EQ(b.turnBanner.Caption, "MAGENTA TO PLAY");
    // The bare N, beside M, is no key of a button: a slip of the finger starts no new game.
    EXPECT_FALSE(b.keyPress('N'));
    // A new game shows its banner within 1 ms, as seen below, so 10 ms without a change means none
    // was started.
    tp.advance(10);
    EXPECT_EQ(b.turnBanner.Caption, "MAGENTA TO PLAY");
    EXPECT_THAT(tp.takeSounds(), ElementsAre());
    press(KeyWithCtrl | 'N');
    EXPECT_THAT(tp.takeSounds(), ElementsAre("wav\\shipbell.wav"));
    tp.advance(1);
    EXPECT_EQ(b.turnBanner.Caption, "ORANGE TO PLAY");
    // Escape takes the board down, so b is no longer used; the last two checks ask for the screens
    // by name.
    press(KeyEscape);
    EXPECT_TRUE(tp.screens.loaded(screen::Title));
    EXPECT_FALSE(tp.screens.loaded(screen::HumanBoard));
}

TEST_F(KeyboardTest, ArrowsAndDigitsPickOneDieAndScreenReadersHearWhereEachDieLies)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 6, 2});
    // With nothing picked, Right starts at the first die; Left from there wraps round to the
    // fifth.
    press(KeyRight);
    EXPECT_EQ(b.pickedDie(), 0);
    press(KeyLeft);
    EXPECT_EQ(b.pickedDie(), 4);
    press('3');
    EXPECT_EQ(b.pickedDie(), 2);
    for (int die = 0; die < 5; ++die)
        EXPECT_EQ(b.dice[die]->Highlighted, die == 2);
    // M moves the picked die, the 4. The digit after it moves the pick to the 5, which stays
    // picked after C has placed it, as its description shows.
    press('M');
    press('2');
    press('C');
    b.describe();
    EXPECT_EQ(b.dice[1]->Description, "Die 2: 5, on CAPTAIN, picked");
    EXPECT_EQ(b.dice[2]->Description, "Die 3: 4, on MATE");
    EXPECT_EQ(b.dice[0]->Description, "Die 1: 6, at home");
    EXPECT_EQ(b.scoreBoxes[1]->Description, "Magenta: 0");
    dragTo(0, 8000, 7600);
    b.describe();
    EXPECT_EQ(b.dice[0]->Description, "Die 1: 6, lying elsewhere");
}

// Looks at the picked index and at the frames on the dice, because one could be left behind
// without the other.
bool anyDiePicked(const Board& b)
{
    return b.pickedDie() >= 0 || std::any_of(b.dice.begin(), b.dice.end(), [](const Control* die) { return die->Highlighted; });
}

TEST_F(KeyboardTest, ThePickEndsWithTheTurnAndNoDieCanBePickedUntilAPersonsTurnRuns)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 3, 2});
    // Digit and letter alternate; the last pair fills CARGO and ends the turn.
    for (int key : {'1', 'S', '2', 'C', '3', 'M', '4', 'R', '5', 'G'})
        press(key);
    ASSERT_EQ(b.phase(), TurnPhase::TurnOver);
    EXPECT_FALSE(anyDiePicked(b)) << "the frame stayed on the last die placed";
    press('2');
    press(KeyRight);
    EXPECT_FALSE(anyDiePicked(b)) << "a die was picked during the wait between turns";
    tp.advance(4000);
    ASSERT_EQ(b.turnBanner.Caption, "MAGENTA TO PLAY");
    press(KeyRight);
    EXPECT_EQ(b.pickedDie(), 0) << "the next person picks as usual";
    press(KeyWithCtrl | 'N');
    EXPECT_FALSE(anyDiePicked(b)) << "New Game left a die picked";
}

TEST_F(KeyboardTest, TheComputersTurnIgnoresTheKeyboardAsItIgnoresTheMouse)
{
    tp.state.computerOpponent = 1;
    Board& b = open(2, screen::ComputerBoard);
    // Neither throw holds a 6, so Orange still has a third throw coming when the pick is made.
    for (int n = 0; n < 2; ++n)
        throwAndSettle({1, 1, 2, 2, 3});
    // Picks a die before the last throw, so that a pick exists which the end of the turn has to
    // clear.
    press('1');
    ASSERT_EQ(b.pickedDie(), 0);
    throwAndSettle({1, 1, 2, 2, 3});
    // Runs past the 4000 ms between turns and into the computer's own turn, where its first throw
    // has been made; the checks below rely on that moment.
    tp.advance(4000 + 1000 + 2000 + 100);
    auto& c = static_cast<ComputerBoard&>(b);
    ASSERT_EQ(tp.state.currentPlayer, 1);
    EXPECT_FALSE(anyDiePicked(b));
    const float left = b.dice[0]->Left;
    press('1');
    press('R');
    press(KeySpace);
    press(KeyLeft);
    EXPECT_EQ(b.dice[0]->Left, left);
    EXPECT_EQ(c.throwCount(), 1);
    EXPECT_FALSE(anyDiePicked(b)) << "the frame went onto the computer's dice";
}


// What a player who listens through a screen reader is told as the board changes.
class AnnouncementTest : public KeyboardTest {
protected:
    // Returns the board so it can wrap open() or resume(). The announcer is attached after
    // opening, so the opening texts are heard only if announceContents() is called.
    Board& listenTo(Board& b)
    {
        b.announcer = [this](const std::string& text) { heard.push_back(text); };
        return b;
    }
    // Hands over what was heard and leaves the list empty, so consecutive calls divide the
    // announcements into stretches.
    std::vector<std::string> take() { return std::exchange(heard, {}); }
    std::vector<std::string> heard;
};

TEST_F(AnnouncementTest, AThrowIsToldOnceWithItsFacesWhenTheLastDieSettlesAndEachPlacementWithWhereTheDieLies)
{
    Board& b = listenTo(open(2));
    tp.random.scriptThrow({1, 6, 4, 3, 4});
    clickThrow();
    // Steps by a single millisecond, so an announcement made before the fifth die settles fails at
    // that point.
    while (b.settledDice() < 5) {
        EXPECT_THAT(heard, ElementsAre()) << "told while " << b.settledDice() << " dice had settled";
        tp.advance(1);
    }
    EXPECT_THAT(take(), ElementsAre("THROW 1: 1, 6, 4, 3, 4"));
    press('2');
    EXPECT_THAT(take(), ElementsAre()) << "the pick is the focus, not an announcement";
    press('S');
    press('1');
    press('C');  // refused: the 1 stays at home, and why is told
    dragOnto(2, 2);
    dragTo(3, 8000, 7600);
    // Die 1 is still the picked one, although dice 3 and 4 were dragged in between; that is why
    // its line comes last.
    press('H');
    EXPECT_THAT(take(), ElementsAre("Die 2: 6, on SHIP", "CAPTAIN takes only a 5", "Die 3: 4, on MATE",
                                    "Die 4: 3, lying elsewhere", "Die 1: 1, at home"));
    pressAndRelease(3);
    EXPECT_THAT(take(), ElementsAre("Die 4: 3, lying elsewhere")) << "a release is a placement";
    // The zeros stand at dice 2 and 3, which lie on SHIP and MATE and keep their 6 and 4. The
    // throw is therefore told as 5, 6, 4, 3, 2.
    tp.random.scriptThrow({5, 0, 0, 3, 2});
    press(KeySpace);
    settle();
    EXPECT_THAT(take(), ElementsAre("THROW 2: 5, 6, 4, 3, 2")) << "the faces of the dice set aside too";
    // Completes the set with 3 on CREW and 2 on CARGO, which gives the 5 that is scored.
    for (int key : {'1', 'C', '4', 'R', '5', 'G'})
        press(key);
    EXPECT_THAT(take(), ElementsAre("Die 1: 5, on CAPTAIN", "Die 4: 3, on CREW", "Die 5: 2, on CARGO", "TURN OVER",
                                    "5 SCORED", "Orange: 5"));
    // One millisecond short of the 4000 ms wait; the next banner must come with the following one.
    tp.advance(3999);
    EXPECT_THAT(take(), ElementsAre());
    tp.advance(1);
    EXPECT_THAT(take(), ElementsAre("MAGENTA TO PLAY"));
}

// Seats are counted from 0 and totals are indexed by seat, with 0 in the places of seats not in
// the game.
struct TurnEndCase {
    const char* what;
    int seats, seat, round;
    std::array<std::int16_t, 4> totals;
    std::vector<std::string> told;  // after the turn's last throw
};

// The turn scores 0, so Magenta's 9 stands and the seats and rounds decide the rest. Seat 1 of 3
// passes to Yellow, seat 1 of 2 closes the round, and in round 4 a 9 against 4 wins while 9
// against 9 is a draw.
const TurnEndCase TurnEndCases[] = {
    {"the next seat in the round", 3, 1, 2, {4, 9, 0, 0},
     {"THROW 3: 1, 1, 2, 2, 3", "TURN OVER", "0 SCORED", "Magenta: 9", "YELLOW TO PLAY"}},
    {"a new round", 2, 1, 2, {4, 9, 0, 0},
     {"THROW 3: 1, 1, 2, 2, 3", "TURN OVER", "0 SCORED", "Magenta: 9", "ORANGE TO PLAY", "ROUND 3 OF 4"}},
    {"the game's winner", 2, 1, 4, {4, 9, 0, 0},
     {"THROW 3: 1, 1, 2, 2, 3", "TURN OVER", "0 SCORED", "Magenta: 9", "MAGENTA HAS WON!", "END OF GAME"}},
    {"a draw", 2, 1, 4, {9, 9, 0, 0},
     {"THROW 3: 1, 1, 2, 2, 3", "TURN OVER", "0 SCORED", "Magenta: 9", "IT'S A DRAW", "END OF GAME"}},
};

TEST_F(AnnouncementTest, TheTurnsEndTellsTheScoreTheTotalAndWhoPlaysNextOrTheResult)
{
    for (const TurnEndCase& c : TurnEndCases) {
        SCOPED_TRACE(c.what);
        // The board was opened before the listener was attached, so its contents are announced on
        // request.
        listenTo(resume(c.seats, c.seat, c.round, c.totals)).announceContents();
        // The expected texts name Magenta literally; a new case for another seat would need them
        // changed.
        ASSERT_EQ(c.seat, 1) << "each case resumes Magenta's turn";
        EXPECT_THAT(take(), ElementsAre("MAGENTA TO PLAY", "ROUND " + std::to_string(c.round) + " OF 4"))
            << "the opened board's banners";
        for (int n = 0; n < 2; ++n)
            throwAndSettle({1, 1, 2, 2, 3});
        // Discards the first two throws, since c.told begins with the third.
        take();
        throwAndSettle({1, 1, 2, 2, 3});
        tp.advance(4000);
        EXPECT_THAT(take(), ::testing::ElementsAreArray(c.told));
        // Long enough for anything repeated after the result to be heard; nothing may be added.
        tp.advance(10000);
        EXPECT_THAT(take(), ElementsAre()) << "the winner's flash told again";
        clickExit();
    }
}

TEST_F(AnnouncementTest, TheComputersTurnTellsEachOfItsPlacementsAndItsScore)
{
    tp.state.computerOpponent = 1;
    listenTo(open(2, screen::ComputerBoard));
    for (int n = 0; n < 3; ++n)
        throwAndSettle({1, 1, 2, 2, 3});
    take();
    // Queued before the computer's turn begins. From 2, 6, 4, 5, 3 it sets aside dice 2, 4 and 3;
    // the second script has zeros at those dice and gives 4 and 5 to the others, which makes 9.
    tp.random.scriptThrow({2, 6, 4, 5, 3});
    tp.random.scriptThrow({4, 0, 0, 0, 5});
    tp.advance(4000);
    EXPECT_THAT(take(), ElementsAre("MAGENTA TO PLAY"));
    // Covers the computer's whole turn and the return to Orange in round 2.
    tp.advance(30000);
    EXPECT_THAT(take(), ElementsAre("THROW 1: 2, 6, 4, 5, 3", "Die 2: 6, on SHIP", "Die 4: 5, on CAPTAIN",
                                    "Die 3: 4, on MATE", "THROW 2: 4, 6, 4, 5, 5", "Die 1: 4, on CREW",
                                    "Die 5: 5, on CARGO", "TURN OVER", "9 SCORED", "Magenta: 9", "ORANGE TO PLAY",
                                    "ROUND 2 OF 4"));
}

}  // namespace
}  // namespace brinemark::testing
