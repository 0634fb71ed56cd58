/*
 * Drags dice about a board and checks where they land, what is heard and how many count as set
 * aside. The fixture's helpers throw scripted faces, then drag or press a die, and the tests read
 * the die's position and the drained sounds. Letting go is what triggers the rules: the symbols
 * can hold a die or send it home, the squares of the row send it to its own, and other places
 * leave it lying. Dice can be moved only between a finished throw and the end of the turn.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace brinemark::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The five symbols stand in a column, 1200 apart: symbol(3) is at 2760, 1440 + 3600 = 5040.
constexpr Spot symbol(int k) { return {2760, 1440 + 1200.0f * k}; }
// The dice's own squares lie in a row, 1200 apart: home(3) is at 5280 + 3600 = 8880, 4320.
constexpr Spot home(int i) { return {5280 + 1200.0f * i, 4320}; }

// Heard when a die is let go on a symbol, whether the symbol takes it or not. A refused die adds
// the click of its own square, so a refusal is Key and then Click.
const std::string Key = "wav\\key.wav";
const std::string Click = "wav\\click.wav";

class SettingAsideTest : public BoardFixture {
protected:
    // Top left corner of the die, the same reference point that symbol and home use.
    Spot where(int die) const { return {board->dice[die]->Left, board->dice[die]->Top}; }
};

struct DropCase {
    const char* what;
    std::vector<std::pair<int, Spot>> before;  // drops made first
    int die;
    // Top left corner at release, not the pointer's position.
    Spot release;
    // A die is 975 wide, and it is brought in when its centre is off the 12000 by 9000 board. At
    // 11500 the centre is 11987.5 and the die stays; at 11600 it is 12087.5 and the die moves to
    // 12000 - 975 = 11025.
    Spot expected;
    // In order of playing. Die 4 let go over square 0 clicks there and again at its own square 4,
    // while die 0 over square 3 clicks once.
    std::vector<std::string> sounds;
    // Dice on symbols after the drop, counting those from before: a second 6 on SHIP makes 2.
    int placed;
};

// Dice 0 to 4 show 6, 5, 4, 6, 2 after the first throw.
const DropCase DropCases[] = {
    {"a 6 on SHIP", {}, 0, {2300, 1000}, symbol(0), {Key}, 1},
    {"a 6 exactly on SHIP", {}, 3, symbol(0), symbol(0), {Key}, 1},
    {"a 5 refused by SHIP goes home", {}, 1, {2760, 1500}, home(1), {Key, Click}, 0},
    {"a 5 in the overlap of SHIP and CAPTAIN is refused by SHIP and not set on CAPTAIN", {}, 1, {2800, 2300}, home(1),
     {Key, Click}, 0},
    {"a second 6 on SHIP lies on the first", {{0, symbol(0)}}, 3, {2900, 1600}, symbol(0), {Key}, 2},
    {"a 5 on CAPTAIN while SHIP is empty", {}, 1, {2700, 2600}, symbol(1), {Key}, 1},
    {"a 4 on MATE", {}, 2, {2760, 3800}, symbol(2), {Key}, 1},
    {"a 6 refused by MATE", {}, 0, {2760, 3800}, home(0), {Key, Click}, 0},
    {"any die on an empty CREW", {}, 4, {3000, 5000}, symbol(3), {Key}, 1},
    {"a die released exactly on an empty CREW finds it occupied by itself", {}, 4, symbol(3), home(4), {Key, Click}, 0},
    {"a die on an occupied CREW goes home", {{4, {2800, 5100}}}, 1, {3000, 5000}, home(1), {Key, Click}, 1},
    {"any die on an empty CARGO", {}, 1, {2500, 6100}, symbol(4), {Key}, 1},
    {"a die over another die's square goes to its own", {}, 1, {8880, 4320}, home(1), {Click}, 0},
    {"a die over a lower square clicks twice", {}, 4, {5300, 4400}, home(4), {Click, Click}, 0},
    {"a die over a higher square clicks once", {}, 0, {9000, 4400}, home(0), {Click}, 0},
    {"a die outside every zone stays put", {}, 2, {6000, 6900}, {6000, 6900}, {}, 0},
    {"a die over the score boxes stays put", {}, 0, {8000, 7500}, {8000, 7500}, {}, 0},
    {"a die half off the right edge stays put", {}, 0, {11500, 300}, {11500, 300}, {}, 0},
    {"a die whose centre is left of the board comes back inside", {}, 4, {-700, 8000}, {0, 8000}, {}, 0},
    {"a die whose centre is below the board comes back inside", {}, 4, {7000, 8700}, {7000, 8025}, {}, 0},
    {"a die beyond the top right corner comes back inside", {}, 1, {20000, -3000}, {11025, 0}, {}, 0},
    // The zones are tested where the die was let go; only then is a die left off the board brought in.
    {"a die off the right edge beside its square comes in beside it, not onto it", {}, 4, {11600, 4320}, {11025, 4320},
     {}, 0},
    {"a die above SHIP comes in at the top edge, not onto SHIP", {}, 0, {2300, -600}, {2300, 0}, {}, 0},
};

TEST_F(SettingAsideTest, DropsLandWhereTheZonesAndTheSymbolsRulesSay)
{
    for (const DropCase& c : DropCases) {
        SCOPED_TRACE(c.what);
        // The rows share one platform, so state and sounds are reset, and each row ends by leaving
        // its board before the next one opens.
        tp.state = {};
        tp.sound.played.clear();
        open(2);
        throwAndSettle({6, 5, 4, 6, 2});
        for (const auto& [die, spot] : c.before)
            dragTo(die, spot.left, spot.top);
        // Drops the sounds of the throw and the preparing drags, leaving those of the drop under
        // test.
        tp.takeSounds();
        dragTo(c.die, c.release.left, c.release.top);
        EXPECT_EQ(where(c.die), c.expected);
        EXPECT_THAT(tp.takeSounds(), ElementsAreArray(c.sounds));
        EXPECT_EQ(diceOnSymbols(board->places()), c.placed);
        clickExit();
        tp.screens.collect();
    }
}

TEST_F(SettingAsideTest, APressAndReleaseTestsTheDieWhereItLies)
{
    open(2);
    throwAndSettle({6, 5, 4, 6, 2});
    dragOnto(0, 0);
    dragOnto(4, 3);
    tp.takeSounds();

    pressAndRelease(4);  // the die itself makes CREW occupied
    EXPECT_EQ(where(4), home(4));
    EXPECT_THAT(tp.takeSounds(), ElementsAre(Key, Click));
    // SHIP takes a 6 even when occupied, so this die stays, whereas the one on CREW was turned
    // away by its own presence.
    pressAndRelease(0);
    EXPECT_EQ(where(0), symbol(0));
    EXPECT_THAT(tp.takeSounds(), ElementsAre(Key));
    pressAndRelease(1);
    EXPECT_EQ(where(1), home(1));
    EXPECT_THAT(tp.takeSounds(), ElementsAre(Click));
}

TEST_F(SettingAsideTest, DiceFollowOnlyTheLeftButtonAloneAndHoveringBringsThemToTheFront)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 6, 2});
    Control& die = *b.dice[1];
    // The left button held together with another does not count as a drag.
    for (int buttons : {RightButton, LeftButton | RightButton, MiddleButton}) {
        b.mouseMove(die, buttons, 3000, 3000);
        EXPECT_EQ(where(1), home(1)) << "buttons " << buttons;
    }
    // Another die goes to the front first; otherwise the hovered one might already be there and
    // the check would prove nothing.
    b.bringToFront(*b.dice[3]);
    b.mouseMove(die, 0, 100, 100);
    EXPECT_EQ(b.drawingOrder().back(), &die);
    EXPECT_EQ(where(1), home(1));

    // The centre jumps under the pointer.
    b.mouseMove(die, LeftButton, 100, 200);
    // 487.5 is half a die. The pointer is at 100, 200 within the die, so the corner moves from
    // 6480, 4320 to 6092.5, 4032.5.
    EXPECT_EQ(where(1), (Spot{home(1).left + 100 - 487.5f, home(1).top + 200 - 487.5f}));
}

TEST_F(SettingAsideTest, NothingMovesWhileTheDiceAreBlankRollingOrTheTurnIsOver)
{
    Board& b = open(2);
    b.mouseMove(*b.dice[0], LeftButton, 3000, 3000);  // blank dice do not follow
    EXPECT_EQ(where(0), home(0));
    // A blank die cannot be dragged, but a press on it at its square still clicks.
    pressAndRelease(0);
    EXPECT_THAT(tp.takeSounds(), ElementsAre(Click));

    throwAndSettle({6, 5, 4, 6, 2});
    dragOnto(3, 3);
    // The 0 stands in the place of die 3, which lies on a symbol and is not thrown.
    tp.random.scriptThrow({6, 5, 4, 0, 2});
    clickThrow();
    // Stops partway through the roll; settle further down lets it finish.
    tp.advance(100);
    tp.takeSounds();
    pressAndRelease(3);  // on CREW while rolling: stays
    dragTo(0, symbol(0).left, symbol(0).top);
    EXPECT_EQ(where(3), symbol(3));
    EXPECT_EQ(where(0), home(0));
    EXPECT_TRUE(tp.takeSounds().empty());
    settle();

    dragOnto(0, 0);
    dragOnto(1, 1);
    dragOnto(2, 2);
    // The fifth die on a symbol ends the turn after two throws, without waiting for a third.
    dragOnto(4, 4);
    ASSERT_EQ(b.phase(), TurnPhase::TurnOver);
    tp.takeSounds();
    // Taken after the turn has been scored, so a second scoring would change it.
    const std::string total = b.scoreBoxes[0]->Caption;
    pressAndRelease(3);
    dragTo(4, 8000, 8000);
    EXPECT_EQ(where(3), symbol(3));
    EXPECT_EQ(where(4), symbol(4));
    EXPECT_TRUE(tp.takeSounds().empty());
    EXPECT_EQ(b.scoreBoxes[0]->Caption, total) << "the turn is not scored twice";
}

TEST_F(SettingAsideTest, WithSoundOffTheSameDropsAreSilent)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 6, 2});
    // Switched off after the throw, so the setting has to be obeyed at the moment of each drop.
    tp.state.soundOn = 0;
    tp.takeSounds();
    dragTo(1, 2760, 1440);
    dragOnto(0, 0);
    EXPECT_EQ(where(1), home(1));
    EXPECT_EQ(where(0), symbol(0));
    EXPECT_TRUE(tp.takeSounds().empty());
    // The refused 5 is back in its row and only the 6 counts: silence changes nothing about the
    // rules.
    EXPECT_EQ(diceOnSymbols(b.places()), 1);
}

TEST_F(SettingAsideTest, ASetAsideDieKeepsItsFaceThroughLaterThrowsAndCanBeDraggedAgain)
{
    Board& b = open(2);
    throwAndSettle({6, 5, 4, 6, 2});
    dragOnto(3, 3);  // a 6 on CREW
    throwAndSettle({1, 2, 3, 0, 5});
    EXPECT_EQ(b.dice[3]->Caption, "6");
    // The caption and the face value are held separately, and both have to survive the throw.
    EXPECT_EQ(b.face(3), 6);
    EXPECT_THAT(faces(), ElementsAre("1", "2", "3", "6", "5"));
    dragOnto(3, 0);  // from CREW onto SHIP
    EXPECT_EQ(where(3), symbol(0));
    // Let go on square 2, die 3 still ends on its own square, since a die returns to its own place
    // in the row.
    dragTo(3, home(2).left, home(2).top);  // back into the row: at home and thrown again
    EXPECT_TRUE(b.atHome(3));
    // With die 3 home again its scripted 4 is used, where the throw before left its 6 alone.
    throwAndSettle({1, 2, 3, 4, 5});
    EXPECT_EQ(b.dice[3]->Caption, "4");
}

}  // namespace
}  // namespace brinemark::testing
