/*
 * Plays four whole sessions of the program on the virtual clock and compares what the recorder
 * wrote down with a timeline kept on disk. The helpers turn dice faces and placements into the
 * clicks, drags and waits a player would make, and every step that passes through the session adds
 * to one growing text. Each test hands that text over only at its end, so the order and length of
 * the steps are part of what is compared. A changed wait or an extra click in a script therefore
 * needs a new recording.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "controls.h"
#include "timeline.h"

namespace brinemark::testing {
namespace {

// Each session's timeline is kept in tests/golden/<name>.timeline. To record them again after a
// deliberate change of behaviour, run the test with BRINEMARK_RECORD_TIMELINES=1 and read the diff.
void compareWithRecorded(const std::string& name, const std::string& timeline)
{
    const std::string path = std::string(BRINEMARK_TIMELINES_DIR) + "/" + name + ".timeline";
    // Being set is enough: even an empty value records, because only null is tested.
    if (std::getenv("BRINEMARK_RECORD_TIMELINES") != nullptr) {
        // Binary on both sides keeps the bytes as they are, so no platform's line endings show up
        // as a difference. The temporary stream closes at the end of this statement, before the
        // failure is reported.
        std::ofstream(path, std::ios::binary) << timeline;
        // A recording run fails on purpose, so that it cannot be taken for a comparison that
        // passed.
        FAIL() << "recorded " << path << " afresh; check the difference before committing it";
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << path << " is missing";
    const std::string recorded(std::istreambuf_iterator<char>(in), {});
    if (recorded == timeline)
        return;
    std::size_t line = 1, at = 0;
    while (at < recorded.size() && at < timeline.size() && recorded[at] == timeline[at])
        line += recorded[at++] == '\n';
    auto lineAt = [](const std::string& text, std::size_t pos) {
        // The search starts one before pos, so when the texts part at a line end, the line which
        // that character closes is shown. For "a\nbc\n" and position 3 it finds the line end at 1
        // and returns "bc". On a last line without a line end the count is huge, and substr cuts
        // it to what is there.
        const std::size_t start = text.rfind('\n', pos == 0 ? 0 : pos - 1);
        const std::size_t from = start == std::string::npos || pos == 0 ? 0 : start + 1;
        return text.substr(from, text.find('\n', from) - from);
    };
    FAIL() << name << " differs from line " << line << "\n recorded: " << lineAt(recorded, at)
           << "\n now:      " << lineAt(timeline, at);
}

constexpr const char* Ship = "ship";
constexpr const char* Computer = "shipcomputer";

std::string symbol(int k) { return "Image1(" + std::to_string(k) + ")"; }
std::string home(int i) { return "Label7(" + std::to_string(i) + ")"; }

// Sets aside, in order, die placements[k] on symbol k (SHIP, CAPTAIN, MATE, CREW, CARGO).
void placeInOrder(Session& s, const char* board, const std::vector<int>& placements)
{
    // The index is the symbol and the value is the die; a negative value leaves that symbol alone.
    // {-1, -1, -1, 3, 4} puts die 3 on CREW and die 4 on CARGO.
    for (std::size_t k = 0; k < placements.size(); ++k)
        if (placements[k] >= 0)
            s.dragOnto(board, placements[k], symbol(static_cast<int>(k)));
}

void throwDice(Session& s, const char* board, const std::vector<int>& faces)
{
    // The faces have to be queued before the click that throws the dice. In a later throw of the
    // same turn, 0 stands in the place of a die already set aside. The 2100 ms outlast the roll.
    s.scriptThrow(faces);
    s.click(board, "Label2(3)");
    s.wait(2100);
}

// One throw of 6 5 4 crew cargo, each die set aside at once.
void simpleTurn(Session& s, const char* board, int crew, int cargo)
{
    throwDice(s, board, {6, 5, 4, crew, cargo});
    placeInOrder(s, board, {0, 1, 2, 3, 4});
    // A little more than the 4000 ms between two turns, so the next player's turn is running on
    // return.
    s.wait(4100);
}

void threeFailedThrows(Session& s, const char* board)
{
    // None of the three throws holds a 6, so nothing can be set aside in order and the turn ends
    // by itself after the third.
    throwDice(s, board, {1, 1, 2, 2, 3});
    throwDice(s, board, {1, 2, 2, 3, 3});
    throwDice(s, board, {1, 1, 1, 2, 2});
    s.wait(4100);
}

TEST(Timelines, FourSeatsToADrawWithStackingRefusalsAndAResume)
{
    Session s;
    s.start();
    s.click("Titlefrm", "Label5");
    s.click("Startplay2", "Label1(3)");

    // Round 1, Orange: a click while the dice roll, refusals, a die let go on a home square and
    // one thrown off the board.
    s.scriptThrow({6, 5, 4, 3, 2});
    // The steps of throwDice are written out here to act in the middle of the roll: 300 and 1800
    // ms make up its 2100. The second click has no faces scripted for it.
    s.click(Ship, "Label2(3)");
    s.wait(300);
    s.click(Ship, "Label2(3)");
    s.drag(Ship, 0, 3000, 3000);
    s.wait(1800);
    s.dragOnto(Ship, 1, symbol(0));
    // The die's corner is put exactly on the corner of CREW, the very edge of the target, where
    // dragOnto aims 50 inside it.
    s.drag(Ship, 3, s.control(Ship, symbol(3)).Left, s.control(Ship, symbol(3)).Top);
    s.dragOnto(Ship, 4, home(2));
    s.drag(Ship, 4, -5000, -5000);
    s.drag(Ship, 2, 20000, 3000, RightButton);
    s.dragOnto(Ship, 0, symbol(3));
    s.dragOnto(Ship, 4, symbol(3));
    s.dragOnto(Ship, 0, home(0));
    placeInOrder(s, Ship, {0, 1, 2, 3, 4});
    s.wait(4100);
    // Magenta: three throws without 6, 5 and 4.
    threeFailedThrows(s, Ship);
    // Yellow: two sixes stacked on SHIP.
    throwDice(s, Ship, {6, 6, 5, 4, 6});
    // Die 1, the second 6, is left out and CARGO stays empty. It then goes onto SHIP as the fifth
    // die, with an inset of 80 instead of 50, so it does not cover the first 6 exactly.
    placeInOrder(s, Ship, {0, 2, 3, 4});
    s.dragOnto(Ship, 1, symbol(0), 80);
    s.wait(4100);
    // Green: two throws, a roll of the dice still at home.
    throwDice(s, Ship, {6, 5, 4, 1, 1});
    placeInOrder(s, Ship, {0, 1, 2});
    throwDice(s, Ship, {0, 0, 0, 6, 5});
    placeInOrder(s, Ship, {-1, -1, -1, 3, 4});
    s.wait(4100);

    // Round 2 begins: leave, which saves the game, and come back to it.
    s.click(Ship, "Label2(2)");
    s.click("Titlefrm", "Label6");

    // Orange plays with the keyboard.
    s.scriptThrow({6, 5, 4, 5, 5});
    s.key(Ship, KeySpace);
    s.wait(2100);
    // KeyRight picks the first die, as none is picked yet. The pick stays on a die after it is
    // placed, so H sends die 3 home and M can follow without another digit.
    s.key(Ship, KeyRight);
    s.key(Ship, 'S');
    s.key(Ship, '2');
    s.key(Ship, 'C');
    s.key(Ship, '3');
    s.key(Ship, 'H');
    s.key(Ship, 'M');
    s.key(Ship, '4');
    s.key(Ship, 'R');
    s.key(Ship, KeyLeft);
    s.key(Ship, '5');
    s.key(Ship, 'G');
    s.wait(4100);
    simpleTurn(s, Ship, 4, 4);
    // Yellow: three throws that find 6, 5 and 4 only at the last.
    throwDice(s, Ship, {6, 2, 2, 2, 2});
    placeInOrder(s, Ship, {0});
    throwDice(s, Ship, {0, 5, 2, 2, 2});
    placeInOrder(s, Ship, {-1, 1});
    throwDice(s, Ship, {0, 0, 4, 3, 3});
    // A fourth click after the third throw, with no faces scripted for it.
    s.click(Ship, "Label2(3)");
    placeInOrder(s, Ship, {-1, -1, 2, 3, 4});
    s.wait(4100);
    simpleTurn(s, Ship, 2, 2);

    simpleTurn(s, Ship, 6, 6);
    simpleTurn(s, Ship, 1, 1);
    simpleTurn(s, Ship, 6, 6);
    threeFailedThrows(s, Ship);

    // Orange's four turns bring 5, 10, 12 and 6, which makes 33. Yellow's last three bring 6, 12
    // and 9, so a draw at 33 rests on what the stacked turn of round 1 scored.
    simpleTurn(s, Ship, 3, 3);
    simpleTurn(s, Ship, 6, 5);
    simpleTurn(s, Ship, 6, 3);
    throwDice(s, Ship, {6, 5, 4, 1, 2});
    placeInOrder(s, Ship, {0, 1, 2, 3, 4});
    s.wait(6000);
    // The game is over: the dice and Throw Dice do nothing until New Game.
    s.click(Ship, "Label2(3)");
    s.drag(Ship, 0, 5000, 5000);
    s.click(Ship, "Label2(4)");
    s.wait(1000);
    throwDice(s, Ship, {2, 2, 2, 2, 2});
    // New Game is clicked 600 ms into this roll, and the long wait after it records whatever the
    // timers still do.
    s.scriptThrow({3, 3, 3, 3, 3});
    s.click(Ship, "Label2(3)");
    s.wait(600);
    s.click(Ship, "Label2(4)");
    s.wait(5000);
    s.closeWindow(Ship);
    s.click("Titlefrm", "Label7");
    compareWithRecorded("four_seats", s.recorder.text());
}

bool orangeToPlay(Session& s)
{
    // True at the end of the game as well, or the wait after the last turn would run to its limit.
    // Ask only once Orange's turn is over, since the banner reads the same all through it.
    const Control& banner = s.control(Computer, "Label1");
    return banner.Caption == "ORANGE TO PLAY" || banner.Caption.find("WON") != std::string::npos ||
           banner.Caption == "IT'S A DRAW";
}

TEST(Timelines, AGameAgainstTheComputerToItsEnd)
{
    Session s;
    s.start();
    s.click("Titlefrm", "Label5");
    s.toggle("Startplay2", "Check3");
    s.click("Startplay2", "Label1(0)");
    const std::vector<std::vector<int>> orangeTurns{{6, 5, 4, 2, 3}, {6, 5, 4, 6, 6}, {6, 5, 4, 1, 4}, {6, 5, 4, 5, 6}};
    for (const std::vector<int>& faces : orangeTurns) {
        throwDice(s, Computer, faces);
        // The dice do not move while the computer plays.
        placeInOrder(s, Computer, {0, 1, 2, 3, 4});
        s.waitUntil([&] { return orangeToPlay(s); }, 120000);
        s.wait(10);
    }
    s.wait(5000);
    s.click(Computer, "Label2(4)");
    s.wait(100);
    throwDice(s, Computer, {6, 5, 4, 3, 3});
    placeInOrder(s, Computer, {0, 1, 2, 3, 4});
    s.wait(9000);
    s.drag(Computer, 3, 6000, 6000);
    s.click(Computer, "Label2(2)");
    s.closeWindow("Titlefrm");
    compareWithRecorded("computer", s.recorder.text());
}

TEST(Timelines, ResumedGamesOfFourSeatsAndAgainstTheComputer)
{
    Session s;
    // The lines are the seats, the seat to play counted from 0, the round, whether the computer
    // plays, and four totals, followed by two more values. Here Yellow plays in round 4: 13 + 12
    // makes 25, and Green's 21 + 2 makes 23.
    s.writeFile("lastgame.inf", "4\r\n2\r\n4\r\n0\r\n14\r\n9\r\n13\r\n21\r\n1\r\n1\r\n");
    s.start();
    s.click("Titlefrm", "Label6");
    simpleTurn(s, Ship, 6, 6);
    simpleTurn(s, Ship, 1, 1);
    s.wait(3000);
    s.click(Ship, "Label2(2)");

    // Magenta, the computer, has the last turn of round 4, so the wait ends on the final banner
    // and Orange's throw below falls on a finished game.
    s.writeFile("lastgame.inf", "2\r\n1\r\n4\r\n1\r\n20\r\n18\r\n0\r\n0\r\n1\r\n0\r\n");
    s.click("Titlefrm", "Label6");
    s.waitUntil([&] { return orangeToPlay(s); }, 120000);
    throwDice(s, Computer, {6, 5, 4, 1, 1});
    placeInOrder(s, Computer, {0, 1, 2, 3, 4});
    s.wait(6000);
    s.click(Computer, "Label2(2)");

    // Totals kept for seats out of play are not kept again.
    s.writeFile("lastgame.inf", "2\r\n0\r\n2\r\n1\r\n5\r\n7\r\n9\r\n11\r\n1\r\n0\r\n");
    s.click("Titlefrm", "Label6");
    throwDice(s, Computer, {6, 1, 1, 1, 1});
    s.click(Computer, "Label2(2)");
    s.writeFile("lastgame.inf", "3\r\n2\r\n1\r\n0\r\n5\r\n7\r\n9\r\n11\r\n1\r\n0\r\n");
    s.click("Titlefrm", "Label6");
    s.click(Ship, "Label2(2)");

    // Only two of the ten lines, and 9 is no seat among four.
    s.writeFile("lastgame.inf", "4\r\n9\r\n");
    s.click("Titlefrm", "Label6");
    s.click("Titlefrm", "Label7");
    compareWithRecorded("resumed", s.recorder.text());
}

TEST(Timelines, OptionsAndRulesPagesWithTheDemonstration)
{
    Session s;
    s.writeDocument("Brinemark Rules.doc", "rules");
    s.start();
    s.click("Titlefrm", "Label5");
    // Each box is toggled twice and so ends as it began, which is why the game at the end opens on
    // the board without the computer.
    s.toggle("Startplay2", "Check1");
    s.toggle("Startplay2", "Check1");
    s.toggle("Startplay2", "Check3");
    s.toggle("Startplay2", "Check3");
    s.click("Startplay2", "Label2(12)");
    s.click("Startplay2", "Label2(0)");
    s.click("Startplay2", "Label2(1)");
    s.click("Startplay2", "Label6");
    s.click("Vorparules", "Label3(1)");
    s.scriptThrow({});
    s.click("Vorparules2", "Label2");
    s.wait(600);
    // The same button is clicked again after 600 ms and once more after 3000 ms, so the timeline
    // holds an early and a late repeat.
    s.click("Vorparules2", "Label2");
    s.wait(3000);
    s.click("Vorparules2", "Label2");
    s.wait(3000);
    s.click("Vorparules2", "Label3(1)");
    s.click("Vorparules2b", "Label2");
    s.click("Vorparules2b", "Label3(2)");
    s.wait(500);
    s.click("Vorparules2", "Label3(2)");
    s.click("Vorparules", "Label3(0)");
    s.click("Startplay2", "Label6");
    s.closeWindow("Vorparules");
    s.click("Startplay2", "Label3(0)");
    s.click("Titlefrm", "Label5");
    s.click("Startplay2", "Label6");
    s.click("Startplay2", "Label1(1)");
    simpleTurn(s, Ship, 2, 5);
    s.closeWindow(Ship);
    s.closeWindow("Titlefrm");
    compareWithRecorded("options_and_rules", s.recorder.text());
}

}  // namespace
}  // namespace brinemark::testing
