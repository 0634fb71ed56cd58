/*
 * Opens the screens, and plays the boards through a game, to check that a player can read and
 * press what is there. One function holds the rules and is called again after each change of
 * state, walking the controls in drawing order. Pictures, seats and opponent have to be set before
 * a screen is shown, because it is laid out from them.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "computer_board.h"
#include "human_board.h"
#include "options_screen.h"
#include "rules_pages.h"
#include "title_screen.h"

namespace brinemark::testing {
namespace {

bool pressable(const Control& c)
{
    // The last condition brings in the dice, which are let go and not clicked. A hidden or
    // disabled control cannot be pressed and may lie anywhere in the window.
    return c.Visible && c.Enabled && (c.onClick || c.kind == ControlKind::CheckBox || c.onMouseUp);
}

// A die goes wherever it is dragged, over other controls too.
bool movable(const Control& c) { return static_cast<bool>(c.onMouseMove); }

// A transparent text without a border shows only its text, in the middle of its box.
bool plainText(const Control& c) { return c.kind == ControlKind::Label && !c.Opaque && !c.Border; }

bool overlap(const Control& a, const Control& b)
{
    // Edges that only touch do not overlap: a box from 0 to 100 and one starting at 100 pass,
    // since 100 < 100 is false.
    return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
           b.Top < a.Top + a.Height;
}

bool inside(const Control& c, const Form& form)
{
    return c.Left >= 0 && c.Top >= 0 && c.Left + c.Width <= form.Width && c.Top + c.Height <= form.Height;
}

// What a player could not use or read: a control whose middle lies outside its window, a
// pressable box (a button, a check box, a die) reaching out of it, and two pressable controls
// that stand on each other.
void expectUsable(const Form& form, const std::string& state)
{
    SCOPED_TRACE(state);
    std::vector<const Control*> pressed;
    for (const Control* c : form.drawingOrder()) {
        if (!c->Visible)
            continue;
        // Hidden controls are skipped above. For the rest the middle has to lie strictly inside,
        // so one exactly on the edge fails.
        const float middleX = c->Left + c->Width / 2, middleY = c->Top + c->Height / 2;
        EXPECT_TRUE(middleX > 0 && middleX < form.Width && middleY > 0 && middleY < form.Height)
            << c->name << " lies outside its window";
        if (!pressable(*c))
            continue;
        // A plain text may reach out with its empty box, because its words stand in the middle,
        // which has just been checked.
        EXPECT_TRUE(plainText(*c) || inside(*c, form)) << c->name << " reaches out of its window";
        // Dice leave before the comparison and are never added to the list, so they may lie on
        // buttons and on each other.
        if (movable(*c))
            continue;
        // Comparing only with the controls drawn earlier looks at each pair once.
        for (const Control* other : pressed)
            EXPECT_FALSE(overlap(*c, *other)) << c->name << " overlaps " << other->name;
        pressed.push_back(c);
    }
}

class LayoutTest : public BoardFixture {
protected:
    Form& show(const char* name) { return tp.screens.show(name); }
};

TEST_F(LayoutTest, EveryScreenOpensUsable)
{
    for (const char* name : {screen::Title, screen::Options, screen::RulesPage1, screen::RulesPage2,
                             screen::RulesPage3, screen::Backdrop})
        expectUsable(show(name), name);
    for (int seats : {2, 3, 4}) {
        // A platform of its own for each number of seats keeps the boards apart.
        TestPlatform platform;
        platform.state.playerCount = static_cast<std::int16_t>(seats);
        expectUsable(platform.screens.show(screen::HumanBoard), std::to_string(seats) + " seats");
    }
    tp.state.computerOpponent = 1;
    tp.state.playerCount = 2;
    expectUsable(show(screen::ComputerBoard), "against the computer");
}

TEST_F(LayoutTest, TheTitleAndOptionsScreensFittedForAMissingPictureStayUsable)
{
    tp.pictures.missing = {"Images\\opening.jpg", "Images\\logo2.jpg"};
    expectUsable(show(screen::Title), "title without its picture");
    expectUsable(show(screen::Options), "options without the logo");
}

TEST_F(LayoutTest, TheBoardStaysUsableThroughAGame)
{
    for (const char* name : {screen::HumanBoard, screen::ComputerBoard}) {
        SCOPED_TRACE(name);
        tp.state.computerOpponent = name == std::string(screen::ComputerBoard) ? 1 : 0;
        // Two seats against the computer, otherwise four, which puts the most on the board.
        open(name == std::string(screen::ComputerBoard) ? 2 : 4, name);
        throwAndSettle({6, 5, 4, 3, 2});
        expectUsable(*board, "thrown");
        for (int die = 0; die < 3; ++die)
            dragOnto(die, die);
        expectUsable(*board, "three dice aside");
        // Far beyond the window: the next check demands that the die's middle is inside it again.
        dragTo(3, 50000, 50000);
        expectUsable(*board, "a die let go outside the board");
        dragOnto(3, Crew);
        dragOnto(4, Cargo);
        expectUsable(*board, "the turn's result");
        tp.screens.unload(name);
        tp.screens.collect();
    }
    // Magenta has the last turn of the game. It adds 1 + 1 to her 3, so Orange wins with 10
    // against 5 and the final banners appear after the wait.
    resume(2, 1, 4, {10, 3});
    throwAndSettle({6, 5, 4, 1, 1});
    for (int die = 0; die < 5; ++die)
        dragOnto(die, die);
    tp.advance(4000);
    expectUsable(*board, "the end of the game");
}

}  // namespace
}  // namespace brinemark::testing
