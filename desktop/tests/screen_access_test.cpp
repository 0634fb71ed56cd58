// The game's own screens in real windows under the offscreen platform, reached as a player
// without a mouse would: Tab and Space or Enter, and through the accessibility interfaces that
// screen readers read.

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "board.h"
#include "desktop_session.h"
#include "form_window.h"
#include "key_list_window.h"
#include "options_screen.h"
#include "publisher.h"
#include "qt_services.h"
#include "rules_pages.h"
#include "computer_board.h"
#include "human_board.h"
#include "test_platform.h"
#include "title_screen.h"

namespace brinemark {
namespace {

using testing::TestPlatform;

// Shared ground for the screen tests: a test platform whose clock moves only when told, and a
// desktop session that gives its forms real windows. Tests open a screen, send keys to whichever
// widget has the focus, move the clock and then compare the form's state with what the
// accessibility interfaces say.
class ScreenAccess : public ::testing::Test {
protected:
    ScreenAccess() { tp.display.width = 15360, tp.display.height = 11520; }
    // This body runs before the members are destroyed, so the forms are unloaded while the session
    // and the platform they live on still exist.
    ~ScreenAccess() override { tp.screens.unloadAll(); }

    // Shows the screen and waits for its window to become active. Without the wait
    // QApplication::focusWidget() could still be null or belong to another window, and press() and
    // focusedName() both depend on it.
    FormWindow& open(const char* name)
    {
        Form& form = tp.screens.show(name);
        FormWindow* window = session.windowOf(form);
        EXPECT_NE(window, nullptr);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    // For a screen that is already loaded, for instance one reached by pressing a button. The
    // result of find is dereferenced at once, so the name must belong to a loaded screen.
    FormWindow& windowOf(const char* name) { return *session.windowOf(*tp.screens.find(name)); }

    // Keys go where the platform sends them: to the widget with the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        // A failed ASSERT returns from this helper only. The calling test goes on, and its later
        // expectations then fail as well.
        ASSERT_NE(target, nullptr) << "no widget has the focus";
        QTest::keyClick(target, key, modifiers);
    }
    // The tests tell widgets apart by their accessible names. An empty string stands for no focus
    // at all, so it matches none of the expected stops.
    QString focusedName() const
    {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused->accessibleName() : QString();
    }
    // Moves the test's clock first and settles the session afterwards, so that what the timers
    // changed has reached the windows before the test looks at them.
    void advance(int ms)
    {
        tp.advance(ms);
        session.settle();
    }

    TestPlatform tp;
    // Built on the platform's screens, so it has to be declared after tp: members are constructed
    // in this order and destroyed in reverse, which lets the session go first.
    DesktopSession session{tp.screens};
};

// A button is a label with a click handler; check boxes are pressed too. Hidden ones have no stop,
// nor has a heading that answers a click.
std::vector<Control*> pressableControls(const Form& form)
{
    // The pointers are borrowed from the form and hold only until its screen is unloaded. A label
    // needs a click handler to be listed here, while a check box counts with or without one.
    std::vector<Control*> found;
    for (Control* control : form.drawingOrder())
        if (control->Visible && control->Enabled && control->TabStop &&
            ((control->kind == ControlKind::Label && control->onClick) || control->kind == ControlKind::CheckBox))
            found.push_back(control);
    return found;
}

// What the control says to a screen reader when it has something to say.
QString spokenName(const Control& control)
{
    // The description wins over the caption, which speaks only when there is no description. A
    // control with neither gives an empty string.
    return QString::fromStdString(!control.Description.empty() ? control.Description : control.Caption);
}

// The window's controls, without the notice it announces through.
QAccessibleInterface* accessibleNamed(QWidget& window, const QString& prefix)
{
    // The match is by prefix and minds case: "Orange" finds the score "Orange: 0", while "ORANGE"
    // finds the banner "ORANGE TO PLAY". The notice is skipped because it repeats such texts;
    // after a move it can itself begin with "Die 2:" and would be taken for the die.
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->isVisible() && !dynamic_cast<ReaderNotice*>(widget))
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
                node && node->text(QAccessible::Name).startsWith(prefix))
                return node;
    // Null when no visible widget has such a name, so callers check the result before they use it.
    return nullptr;
}

// The stops of every screen in the order Tab visits them, by what a screen reader says.
struct ScreenStops {
    const char* screen;
    std::vector<QString> stops;
    bool opensOnFirstStop = false;  // else the window itself holds the focus as it opens
};

const std::vector<ScreenStops>& everyScreensStops()
{
    // Built on the first call and kept until the program ends, so the references that stopsOf and
    // the test loops hold stay valid.
    static const std::vector<ScreenStops> all{
        {screen::Title, {"Restart Previous Game", "OK", "Exit"}, true},
        // The heading "Select Number of Players" and the notice answer a click but are no stops.
        {screen::Options,
         {"The Rules", "Play Sound", "Hide Desktop", "1 player, against the computer", "2 players", "3 players",
          "4 players", QString::fromStdString(publisherAddressForDisplay()), "Exit"},
         true},
        {screen::RulesPage1, {"Exit", ">> Next Page"}},
        {screen::RulesPage2, {"Exit", "Throw Dice", "<< Previous Page", ">> Next Page"}},
        {screen::RulesPage3, {"Exit", "Open Rules Document for Printing", "<< Previous Page"}},
        // The notice along the bottom does nothing.
        {screen::HumanBoard, {"Throw Dice", "New Game", "Exit"}},
        {screen::ComputerBoard, {"Throw Dice", "New Game", "Exit"}},
    };
    return all;
}

// The name must be one in the table, since the search result is dereferenced without a look at the
// end iterator. Making a std::string of it compares the text; two bare char pointers would be
// compared by address.
const ScreenStops& stopsOf(const char* name)
{
    const auto& all = everyScreensStops();
    return *std::find_if(all.begin(), all.end(), [name](const ScreenStops& s) { return s.screen == std::string(name); });
}

TEST_F(ScreenAccess, TabStopsOnEveryButtonOfTitleAndOptionsAndSpaceOrEnterPressesIt)
{
    for (const char* screenName : {screen::Title, screen::Options}) {
        SCOPED_TRACE(screenName);
        FormWindow& window = open(screenName);
        Form& form = *window.form();
        const std::vector<Control*> buttons = pressableControls(form);
        // The title alone has three stops. The check keeps the loop below from passing with
        // nothing to do, and front() from being called on an empty list.
        ASSERT_GE(buttons.size(), 3u);
        // Record each press instead of acting on it, so the screen stays as it is.
        std::vector<std::string> pressed;
        for (Control* button : buttons)
            button->onClick = [&pressed, button] {
                // Checked is read when the handler runs, so the record holds the state the box has
                // after the press, not the one before it.
                pressed.push_back(button->name + (button->Checked ? " checked" : ""));
            };
        EXPECT_EQ(focusedName(), stopsOf(screenName).stops.front()) << "the first button holds the focus as it opens";

        std::set<std::string> reached;
        std::vector<std::string> expectedPresses;
        for (size_t stop = 0; stop < buttons.size(); ++stop) {
            // The screen opens with its first button focused, so the first round needs no Tab:
            // three buttons take two.
            if (stop > 0)
                press(Qt::Key_Tab);
            // The focused widget is traced back to its control by the spoken name. This finds any
            // of the buttons, so the loop proves that each is reached once but not in which order;
            // the reading order has a test of its own below.
            const auto focused = std::find_if(buttons.begin(), buttons.end(),
                                              [&](Control* button) { return spokenName(*button) == focusedName(); });
            ASSERT_NE(focused, buttons.end()) << "Tab stopped on " << focusedName().toStdString();
            Control& button = **focused;
            EXPECT_TRUE(reached.insert(button.name).second) << button.name << " reached twice in one round";
            const bool box = button.kind == ControlKind::CheckBox;
            const bool wasChecked = button.Checked;
            // Two presses by two different keys. A check box is toggled twice and so ends as it
            // began, which leaves the screen unchanged for the next stop.
            press(Qt::Key_Space);
            press(Qt::Key_Return);
            // A box that starts checked is off after Space and on after Return, so it records its
            // bare name first and then the name with " checked". One that starts unchecked records
            // them the other way round, and a plain button records its bare name twice.
            expectedPresses.push_back(button.name + (box && !wasChecked ? " checked" : ""));
            expectedPresses.push_back(button.name + (box && wasChecked ? " checked" : ""));
        }
        EXPECT_EQ(pressed, expectedPresses);
        EXPECT_EQ(reached.size(), buttons.size());

        const QString last = focusedName();
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), spokenName(*buttons.front())) << "Tab wraps around";
        press(Qt::Key_Backtab);
        EXPECT_EQ(focusedName(), last);
        tp.screens.unload(screenName);
        session.settle();
    }
}

TEST_F(ScreenAccess, OnABoardSpaceStillThrowsWhileEnterPressesTheFocusedButton)
{
    tp.state.playerCount = 2;
    open(screen::HumanBoard);
    Board& board = tp.screen<Board>(screen::HumanBoard);
    for (int stops = 0; focusedName() != "New Game"; ++stops) {
        // Ends the test instead of tabbing for ever when no stop has that name.
        ASSERT_LT(stops, 10) << "Tab never reached New Game";
        press(Qt::Key_Tab);
    }
    press(Qt::Key_Space);
    // The focus is on New Game here, so a count of one shows that the board took the key itself
    // and the button was not pressed.
    EXPECT_EQ(board.throwCount(), 1) << "Space went to the focused button, not the board";
    EXPECT_TRUE(tp.screens.loaded(screen::HumanBoard));

    // Other tests here find a throw settled after 3000 ms, so this leaves no roll under way when
    // the next keys come.
    advance(10000);
    while (focusedName() != "Exit")
        press(Qt::Key_Tab);
    // Key_Enter is the key on the number pad. The other tests send Key_Return, so this is where
    // the second Enter key is tried.
    press(Qt::Key_Enter);
    session.settle();
    EXPECT_FALSE(tp.screens.loaded(screen::HumanBoard));
    EXPECT_TRUE(tp.screens.loaded(screen::Title));
}

TEST_F(ScreenAccess, TabAndShiftTabVisitWhatCanBePressedInReadingOrderOnEveryScreen)
{
    tp.state.playerCount = 2;
    for (const ScreenStops& screen : everyScreensStops()) {
        SCOPED_TRACE(screen.screen);
        FormWindow& window = open(screen.screen);
        // front() on an empty list would be undefined, so a screen without stops ends the test
        // here.
        ASSERT_FALSE(screen.stops.empty());
        std::vector<QString> forward, backward;
        EXPECT_EQ(focusedName(), screen.opensOnFirstStop ? screen.stops.front() : window.accessibleName())
            << "the focus as the window opens";
        // A screen that opens on its first stop has already made one visit. The title therefore
        // takes two Tabs for its three stops, while a board, where the window itself has the focus
        // at first, takes three.
        if (screen.opensOnFirstStop)
            forward.push_back(focusedName());
        while (forward.size() < screen.stops.size()) {
            press(Qt::Key_Tab);
            forward.push_back(focusedName());
        }
        EXPECT_EQ(forward, screen.stops);
        press(Qt::Key_Tab);
        EXPECT_EQ(focusedName(), screen.stops.front()) << "Tab goes round";
        // The walk starts on the first stop, so going back visits the last one first and ends on
        // the first again. Each name is put in front of those before it: Exit, OK, Restart
        // Previous Game on the title becomes the same order as the table's.
        for (size_t i = 0; i < screen.stops.size(); ++i) {
            press(Qt::Key_Backtab);
            backward.insert(backward.begin(), focusedName());
        }
        EXPECT_EQ(backward, screen.stops) << "Shift+Tab goes the other way";
        EXPECT_TRUE(window.isVisible());
        tp.screens.unload(screen.screen);
        session.settle();
    }
}

TEST_F(ScreenAccess, AButtonThatCanNoLongerBePressedLeavesTheFocusWithItsWindowAndTakesItBackLater)
{
    tp.state.playerCount = 2;
    FormWindow& window = open(screen::HumanBoard);
    Board& board = tp.screen<Board>(screen::HumanBoard);
    press(Qt::Key_Tab);
    ASSERT_EQ(focusedName(), "Throw Dice");
    // Three throws use up the turn's throws. Each is scripted before the key is pressed, because
    // the throw draws on the script, and each gets 3000 ms to settle before the next Enter.
    for (const std::vector<int>& faces : {std::vector{1, 1, 2, 2, 3}, std::vector{1, 1, 2, 2, 3}, std::vector{6, 5, 4, 1, 1}}) {
        tp.random.scriptThrow(faces);
        press(Qt::Key_Return);
        advance(3000);
    }
    ASSERT_EQ(board.throwCount(), 3);
    ASSERT_FALSE(board.throwButton->Enabled);
    // A disabled widget cannot keep the focus. It must go to the window and not on to New Game,
    // the next stop, or another Enter meant for throwing would start the game over.
    EXPECT_EQ(focusedName(), window.accessibleName()) << "the focus moved on from the disabled Throw Dice";

    // The turn goes on: neither the next Enter nor Space nor a bare N starts a new game.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_N})
        press(key);
    advance(100);
    EXPECT_EQ(board.throwCount(), 3);
    // Faces count from 0, so this is the 6 that began the third scripted throw; a new game would
    // have cleared it.
    EXPECT_EQ(board.face(0), 6) << "the dice were reset";
    // The keys go in pairs, a die's number and then the letter of its place: 1 and S put the 6 on
    // the ship, 2 and C the 5 on the captain, 3 and M the 4 on the mate. The two ones go to crew
    // and cargo, which ends the turn.
    for (Qt::Key key : {Qt::Key_1, Qt::Key_S, Qt::Key_2, Qt::Key_C, Qt::Key_3, Qt::Key_M, Qt::Key_4, Qt::Key_R,
                        Qt::Key_5, Qt::Key_G})
        press(key);
    // Long enough for the end of the turn to be shown and for the play to pass to Magenta, which
    // enables Throw Dice again.
    advance(4100);
    ASSERT_EQ(board.turnBanner.Caption, "MAGENTA TO PLAY");
    EXPECT_EQ(focusedName(), "Throw Dice") << "Throw Dice did not take the focus back";
    press(Qt::Key_Return);
    // The count belongs to the turn: it stood at three for Orange and is one after Magenta's first
    // throw.
    EXPECT_EQ(board.throwCount(), 1) << "Enter did not throw for Magenta";

    advance(3000);
    // A bare N did nothing above; with Ctrl it starts a new game even in the middle of Magenta's
    // turn, and Orange is first again.
    press(Qt::Key_N, Qt::ControlModifier);
    advance(10);
    EXPECT_EQ(board.turnBanner.Caption, "ORANGE TO PLAY") << "Ctrl+N started no new game";
    EXPECT_EQ(board.total(0), 0);
}

// The box of the pixels drawn in about the text's colour, leaving out the outer ring (a border).
QRect textBounds(const QImage& image, QColor text)
{
    // A default QRect is null, and uniting it with a pixel gives that pixel's box. When nothing
    // matches it stays null, which the caller sees through isEmpty().
    QRect ink;
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x) {
            // The three channel differences are added up, so the softened edges of letters count
            // as text too. For black text a grey of 50, 50, 50 gives 150 and is taken, while 60,
            // 60, 60 gives 180 and is not.
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - text.red()) + std::abs(c.green() - text.green()) + std::abs(c.blue() - text.blue()) <
                160)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

TEST_F(ScreenAccess, TheFocusFrameShowsAroundEveryStopAndNeverCrossesItsText)
{
    tp.state.playerCount = 2;
    for (const ScreenStops& screen : everyScreensStops()) {
        SCOPED_TRACE(screen.screen);
        open(screen.screen);
        press(Qt::Key_Tab);  // the frame shows once the keyboard is used
        for (const QString& stop : screen.stops) {
            SCOPED_TRACE(stop.toStdString());
            // On a screen that opened on its first stop, the Tab above has already moved to the
            // second, so this loop goes round once to come back to the first.
            while (focusedName() != stop)
                press(Qt::Key_Tab);
            // Taken before the focus moves on, so that both pictures below are of the same widget
            // and differ only by what the focus adds.
            QWidget& widget = *QApplication::focusWidget();
            const QImage focused = widget.grab().toImage();
            press(Qt::Key_Tab);
            const QImage unfocused = widget.grab().toImage();
            ASSERT_EQ(focused.size(), unfocused.size());
            // The frame is drawn in the text's colour; the style may shade a focused check box too.
            const QRgb frameColour = widget.palette().color(QPalette::WindowText).rgb();
            // Measured on the picture without focus. With the frame in it, the frame's own pixels
            // would stretch the text's box, and the crossing count would find the frame inside it.
            const QRect text = textBounds(unfocused, frameColour);
            ASSERT_FALSE(text.isEmpty()) << "no text drawn";
            int frame = 0, crossing = 0;
            // A frame pixel has exactly the text's colour with the focus and another colour
            // without it. Shading that a style adds to a focused widget has a different colour and
            // is not counted.
            for (int y = 0; y < focused.height(); ++y)
                for (int x = 0; x < focused.width(); ++x)
                    if (focused.pixel(x, y) == frameColour && unfocused.pixel(x, y) != frameColour) {
                        ++frame;
                        // contains gives a bool, which adds 1 for a pixel inside the text's box
                        // and 0 for one outside.
                        crossing += text.contains(x, y);
                    }
            EXPECT_GT(frame, widget.width() + widget.height()) << "a dotted frame covers about half its ring";
            EXPECT_EQ(crossing, 0) << "frame pixels inside the text's box " << text.x() << "," << text.y() << " "
                                   << text.width() << "x" << text.height() << " of " << widget.width() << "x"
                                   << widget.height();
        }
        tp.screens.unload(screen.screen);
        session.settle();
    }
}

// The pixels of a widget that differ from another picture of it and are drawn in its text's colour.
int framePixels(const QWidget& widget, const QImage& with, const QImage& without)
{
    const QRgb frameColour = widget.palette().color(QPalette::WindowText).rgb();
    int frame = 0;
    // Both pictures must have the same size, because the second is read at the coordinates of the
    // first.
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            frame += with.pixel(x, y) == frameColour && without.pixel(x, y) != frameColour;
    return frame;
}

TEST_F(ScreenAccess, TheTitleAndOptionsShowNoFocusFrameUntilAKeyIsPressedInTheirWindow)
{
    // An arrow, a letter and Tab each count as using the keyboard; Shift alone does not.
    for (const char* screenName : {screen::Title, screen::Options}) {
        // The screen is opened afresh for every key: once a window has noted that the keyboard is
        // in use, it could no longer show the state before the first key.
        for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Q, Qt::Key_Tab}) {
            SCOPED_TRACE(std::string(screenName) + " key " + std::to_string(key));
            FormWindow& window = open(screenName);
            QWidget& first = *QApplication::focusWidget();
            ASSERT_EQ(first.accessibleName(), stopsOf(screenName).stops.front()) << "the keyboard starts on it";
            const QImage opened = window.grab().toImage();
            press(Qt::Key_Shift);
            // The whole window is compared, not just the first button, so a frame anywhere else
            // would be noticed too.
            EXPECT_EQ(window.grab().toImage(), opened) << "Shift alone showed a frame";
            const QImage focusedBeforeKey = first.grab().toImage();
            // Taking the focus away gives the picture without a frame. It must equal the one with
            // the focus, since no key but Shift has been pressed, and it serves again below as the
            // base for counting frame pixels.
            first.clearFocus();
            const QImage unfocused = first.grab().toImage();
            EXPECT_EQ(focusedBeforeKey, unfocused) << "a frame on the first button before any key";
            // The focus is put back for the key to come, with a reason that does not claim it came
            // by Tab.
            first.setFocus(Qt::OtherFocusReason);

            press(key);
            EXPECT_TRUE(window.keyboardUsed());
            // Tab moves the focus to the second button, so Shift+Tab brings it back to the one
            // that was pictured. The arrow and the letter are expected to leave it where it is.
            if (key == Qt::Key_Tab)
                press(Qt::Key_Backtab, Qt::ShiftModifier);
            ASSERT_EQ(QApplication::focusWidget(), &first);
            EXPECT_GT(framePixels(first, first.grab().toImage(), unfocused), first.width() + first.height())
                << "no frame once a key was pressed";
            tp.screens.unload(screenName);
            session.settle();
        }
    }
}

TEST_F(ScreenAccess, EveryControlAPlayerCanReachHasAReadableName)
{
    tp.state.playerCount = 2;
    for (const char* screenName : {screen::Title, screen::Options, screen::HumanBoard, screen::ComputerBoard}) {
        SCOPED_TRACE(screenName);
        FormWindow& window = open(screenName);
        std::set<QString> controlNames;
        // These are the names the code uses for its controls. One of them turning up as an
        // accessible name would mean that a reader speaks an internal name to the player.
        for (const Control* control : window.form()->drawingOrder())
            controlNames.insert(QString::fromStdString(control->name));

        QAccessibleInterface* windowNode = QAccessible::queryAccessibleInterface(&window);
        ASSERT_NE(windowNode, nullptr);
        EXPECT_FALSE(windowNode->text(QAccessible::Name).trimmed().isEmpty());
        int visible = 0;
        for (int i = 0; i < windowNode->childCount(); ++i) {
            QAccessibleInterface* child = windowNode->child(i);
            if (child->state().invisible)
                continue;
            ++visible;
            const QString name = child->text(QAccessible::Name);
            EXPECT_FALSE(name.trimmed().isEmpty()) << "a control without a name";
            EXPECT_FALSE(controlNames.contains(name)) << name.toStdString();
        }
        // At least four named children, so a window that exposes next to nothing does not pass
        // merely because the loop found nothing wrong.
        EXPECT_GT(visible, 3);
        tp.screens.unload(screenName);
        session.settle();
    }
}

TEST_F(ScreenAccess, ButtonsAndCheckBoxesAreAnnouncedAsSuchAndCanBePressed)
{
    FormWindow& title = open(screen::Title);
    QAccessibleInterface* ok = accessibleNamed(title, "OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->role(), QAccessible::Button);
    EXPECT_TRUE(ok->state().focusable);
    // An ASSERT inside a lambda leaves only the lambda, so a missing notice fails here and the
    // rest of the test still runs.
    auto expectText = [](QAccessibleInterface* notice) {
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->role(), QAccessible::StaticText) << "the notice is a button";
        // A plain text may have no actions at all; if it has some, pressing must not be among
        // them, or a reader would offer it as a button.
        EXPECT_TRUE(notice->actionInterface() == nullptr ||
                    !notice->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    };
    expectText(accessibleNamed(title, "Brinemark \u00A9"));

    ASSERT_NE(ok->actionInterface(), nullptr);
    // Pressed through the accessibility interface, with no key or focus involved. The title screen
    // is unloaded as a result, so neither title nor ok is used after this.
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(tp.screens.loaded(screen::Options));
    EXPECT_FALSE(tp.screens.loaded(screen::Title));

    FormWindow& options = windowOf(screen::Options);
    // Its click still opens the web site, as the heading's does.
    expectText(accessibleNamed(options, "Brinemark \u00A9"));
    expectText(accessibleNamed(options, "Select Number"));
    // The form's own control, watched beside the accessible box to show that a toggle made through
    // the reader changes both.
    Control& sound = tp.screen<OptionsScreen>(screen::Options).soundBox;
    QAccessibleInterface* box = accessibleNamed(options, "Play Sound");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_TRUE(box->state().checked);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(sound.Checked);
    EXPECT_FALSE(box->state().checked);
}

TEST_F(ScreenAccess, DiceScoresAndBannersReportWhatTheyShowAsTheGameGoesOn)
{
    tp.state.playerCount = 2;
    FormWindow& window = open(screen::HumanBoard);
    // Looks the node up anew at each call, so it reads the name as it is now. A missing one gives
    // a text naming the prefix, which makes the failed comparison readable.
    auto named = [&](const QString& prefix) {
        QAccessibleInterface* node = accessibleNamed(window, prefix);
        return node ? node->text(QAccessible::Name) : QString("nothing named " + prefix);
    };
    EXPECT_EQ(named("Die 3:"), "Die 3: not thrown, at home");
    EXPECT_EQ(named("Orange"), "Orange: 0");
    EXPECT_EQ(named("ORANGE"), "ORANGE TO PLAY");

    // The faces go to the dice in order: die 1 shows 3, die 2 shows 6, die 3 shows 5, die 4 shows
    // 4 and die 5 shows 2.
    tp.random.scriptThrow({3, 6, 5, 4, 2});
    press(Qt::Key_Space);
    advance(10000);
    EXPECT_EQ(named("Die 3:"), "Die 3: 5, at home");
    EXPECT_EQ(named("THROW"), "THROW 1");

    for (Qt::Key key : {Qt::Key_2, Qt::Key_S, Qt::Key_3, Qt::Key_C, Qt::Key_4, Qt::Key_M})
        press(key);
    advance(1000);
    EXPECT_EQ(named("Die 3:"), "Die 3: 5, on CAPTAIN");
    EXPECT_EQ(named("Die 2:"), "Die 2: 6, on SHIP");
    for (Qt::Key key : {Qt::Key_1, Qt::Key_R, Qt::Key_5, Qt::Key_G})
        press(key);
    advance(1000);
    // Ship, captain and mate hold 6, 5 and 4; the score is what lies on crew and cargo, 3 + 2 = 5.
    EXPECT_EQ(named("Orange"), "Orange: 5");
    advance(10000);
    EXPECT_EQ(named("MAGENTA"), "MAGENTA TO PLAY");
}

// Qt tells assistive tools of each new accessible name a widget is given; under the offscreen
// platform no bridge listens, so the names given are read from the widgets at every frame.
TEST_F(ScreenAccess, AReaderIsToldEachSettledFaceBannerAndResultOnceAndThePickedDieTakesTheFocus)
{
    tp.state.playerCount = 2;
    FormWindow& window = open(screen::HumanBoard);
    std::map<QWidget*, QString> given;
    std::vector<std::string> told;
    // The notices said, each with whether it showed to be heard and took no focus.
    std::vector<std::pair<std::string, bool>> announced;
    // Takes down what has changed since the last look. A notice is added only when its text
    // differs from the last one recorded, so a message that stays up for many frames counts once.
    auto look = [&] {
        for (QWidget* widget : window.findChildren<QWidget*>())
            if (dynamic_cast<ReaderNotice*>(widget)) {
                QAccessibleInterface* notice = QAccessible::queryAccessibleInterface(widget);
                const std::string said = notice->text(QAccessible::Name).toStdString();
                if (announced.empty() || announced.back().first != said)
                    announced.emplace_back(said, notice->role() == QAccessible::Notification &&
                                                     widget->isVisible() && !widget->hasFocus());
            } else if (auto [it, added] = given.try_emplace(widget, widget->accessibleName());
                !added && it->second != widget->accessibleName()) {
                // At the first sight of a widget its name is only stored, as the starting point.
                // Only a later change counts as something a reader was told.
                it->second = widget->accessibleName();
                told.push_back(it->second.toStdString());
            }
    };
    auto play = [&](int ms) {
        // Small steps with a look after each one, because a name given and replaced between two
        // looks would be missed. In one jump of 3000 ms a rolling face told by mistake would go
        // unseen.
        for (int t = 0; t < ms; t += 5) {
            advance(5);
            look();
        }
    };
    auto toldOf = [&](const std::string& prefix) {
        std::vector<std::string> names;
        std::copy_if(told.begin(), told.end(), std::back_inserter(names),
                     [&](const std::string& name) { return name.starts_with(prefix); });
        return names;
    };
    // Gives look its starting names before the throw, so that the names the board opened with are
    // not reported as changes.
    play(5);
    tp.random.scriptThrow({3, 6, 5, 4, 2});
    press(Qt::Key_Space);
    play(3000);
    EXPECT_EQ(toldOf("Die "), (std::vector<std::string>{"Die 1: 3, at home", "Die 2: 6, at home", "Die 3: 5, at home",
                                                        "Die 4: 4, at home", "Die 5: 2, at home"}))
        << "a rolling face was told, or a settled one was not";
    EXPECT_EQ(toldOf("THROW"), std::vector<std::string>{"THROW 1"});

    press(Qt::Key_2);
    play(5);
    QAccessibleInterface* picked = accessibleNamed(window, "Die 2:");
    ASSERT_NE(picked, nullptr);
    // The picked die reports itself focused to readers, while Qt's keyboard focus stays on the
    // window, where the board's keys arrive.
    EXPECT_TRUE(picked->state().focused) << picked->text(QAccessible::Name).toStdString();
    EXPECT_FALSE(accessibleNamed(window, "Die 3:")->state().focused);
    EXPECT_EQ(focusedName(), window.accessibleName()) << "the keyboard's own focus stays with the board";

    // Drops the names told during the throw, so that the counts below cover only the placing of
    // the dice and the end of the turn.
    told.clear();
    for (Qt::Key key : {Qt::Key_2, Qt::Key_S, Qt::Key_3, Qt::Key_C, Qt::Key_4, Qt::Key_M, Qt::Key_1, Qt::Key_R,
                        Qt::Key_5, Qt::Key_G}) {
        press(key);
        // Looks after every key without moving the clock, so that each placed die is seen as a
        // message of its own before the next key replaces it.
        look();
    }
    play(4100);
    for (const char* once : {"TURN OVER", "5 SCORED", "Orange: 5", "MAGENTA TO PLAY"})
        EXPECT_EQ(toldOf(once).size(), 1u) << once;
    EXPECT_FALSE(picked->state().focused) << "the pick outlived the turn";
    // What each key or moment brought, as one message; the window had its first activation
    // before the throw.
    using Said = std::pair<std::string, bool>;
    // The opened board's banners come a moment of real time after the window's activation,
    // wherever that falls on the test's virtual clock.
    std::erase(announced, Said{"ORANGE TO PLAY. ROUND 1 OF 4", true});
    // The first entry is the notice before it has said anything. The last die's message also
    // carries the end of the turn, as all of that comes with the same key; the change of player
    // comes later and is told separately.
    EXPECT_EQ(announced, (std::vector<Said>{{"", false},
                                            {"THROW 1: 3, 6, 5, 4, 2", true},
                                            {"Die 2: 6, on SHIP", true},
                                            {"Die 3: 5, on CAPTAIN", true},
                                            {"Die 4: 4, on MATE", true},
                                            {"Die 1: 3, on CREW", true},
                                            {"Die 5: 2, on CARGO. TURN OVER. 5 SCORED. Orange: 5", true},
                                            {"MAGENTA TO PLAY", true}}));
    EXPECT_EQ(focusedName(), window.accessibleName()) << "the keyboard's focus moved";
}

TEST_F(ScreenAccess, F1ListsTheKeysBesideAGameThatGoesOnAndEscapeClosesTheList)
{
    tp.state.playerCount = 2;
    FormWindow& window = open(screen::HumanBoard);
    Board& board = tp.screen<Board>(screen::HumanBoard);
    tp.random.scriptThrow({3, 6, 5, 4, 2});
    press(Qt::Key_Space);
    // Only 100 ms into the roll, so the list opens while the dice are still moving.
    advance(100);
    press(Qt::Key_F1);
    // A QPointer turns null if the list is deleted on closing, where a plain pointer would be left
    // dangling.
    const QPointer<KeyListWindow> list = window.findChild<KeyListWindow*>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&list] { return QApplication::activeWindow() == list; }))
        << "the list did not take the keyboard";
    EXPECT_EQ(list->windowTitle(), "Brinemark Keys");
    QStringList shown;
    for (const QLabel* label : list->findChildren<QLabel*>())
        shown << label->text();
    for (const char* text : {"Ctrl+N", "New Game", "Escape", "Exit, which saves the game", "F1"})
        EXPECT_TRUE(shown.contains(text)) << text << " missing from " << shown.join(" | ").toStdString();

    // The throw rolls on and settles behind the list; keys meant for the list do not reach the board.
    QTest::keyClick(list, Qt::Key_Space);
    QTest::keyClick(list, Qt::Key_1);
    advance(3000);
    EXPECT_EQ(board.throwCount(), 1);
    // The dice settled although another window had the keyboard. The count of one and the pick of
    // -1, meaning none, show that the list kept Space and 1 to itself.
    EXPECT_EQ(board.settledDice(), DiceCount);
    EXPECT_EQ(board.face(1), 6);
    EXPECT_EQ(board.pickedDie(), -1);

    QTest::keyClick(&window, Qt::Key_F1);
    EXPECT_EQ(window.findChildren<KeyListWindow*>().size(), 1) << "a second F1 opened a second list";
    QTest::keyClick(list, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // Closing may hide the list or delete it, and either will do; the null test comes first so
    // that a deleted list is not asked anything.
    EXPECT_TRUE(!list || !list->isVisible());
    EXPECT_TRUE(tp.screens.loaded(screen::HumanBoard)) << "Escape in the list left the board";
    // press() needs a focused widget, which the board has only once its window is active again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    press(Qt::Key_Space);
    EXPECT_EQ(board.throwCount(), 2) << "the board did not take the keys back";

    tp.screens.unload(screen::HumanBoard);
    session.settle();
    FormWindow& title = open(screen::Title);
    press(Qt::Key_F1);
    EXPECT_NE(title.findChild<KeyListWindow*>(), nullptr) << "F1 lists nothing on the title";
}

// The board's dice, home squares and symbols, where the window shows them on the screen.
std::vector<QRect> keptClearOnScreen(FormWindow& window)
{
    std::vector<QRect> kept;
    // Positions come from the live widgets, so they follow the window's present place and zoom.
    // The result is a snapshot and has to be taken again after either changes.
    for (const Control* control : window.form()->keptClear())
        if (const QWidget* widget = window.widgetOf(*control); widget && widget->isVisible())
            kept.emplace_back(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    return kept;
}

TEST_F(ScreenAccess, TheKeyListOpensClearOfTheBoardsDiceSquaresAndSymbolsAndF1ClosesIt)
{
    tp.state.playerCount = 2;
    FormWindow& window = open(screen::HumanBoard);
    tp.random.scriptThrow({3, 6, 5, 4, 2});
    press(Qt::Key_Space);
    advance(3000);
    // The offscreen display leaves room for the list only around the board at its smallest.
    window.setZoom(MinimumZoom);
    session.settle();
    press(Qt::Key_F1);
    const QPointer<KeyListWindow> list = window.findChild<KeyListWindow*>();
    ASSERT_NE(list, nullptr);
    // The frame's geometry can be relied on only once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    const QRect shown = list->frameGeometry();
    EXPECT_TRUE(window.screen()->availableGeometry().contains(shown));
    const std::vector<QRect> kept = keptClearOnScreen(window);
    // Each die counts twice, once for itself and once for its home square, and the symbols come on
    // top. The count also makes sure that hidden widgets have not left the loop below with less to
    // check.
    EXPECT_EQ(kept.size(), 2 * DiceCount + SymbolCount);
    for (const QRect& area : kept)
        EXPECT_FALSE(shown.intersects(area)) << "the list covers " << area.x() << "," << area.y() << " " << area.width()
                                             << "x" << area.height();

    // Zoomed with the list open, the board takes the list along to a place the new zoom leaves.
    window.setZoom(0.6);
    session.settle();
    // The expected place is worked out again from the geometry after the zoom, with the same
    // function and the list's present size. A list that stayed where it was would pass only if
    // that place were still the right one.
    EXPECT_EQ(list->frameGeometry().topLeft(),
              placeBeside(list->frameGeometry().size(), window.screen()->availableGeometry(), window.frameGeometry(),
                          keptClearOnScreen(window))
                  .topLeft());

    QTest::keyClick(list, Qt::Key_F1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(!list || !list->isVisible()) << "F1 left the list open";
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    press(Qt::Key_F1);
    ASSERT_NE(window.findChild<KeyListWindow*>(), nullptr);
    // This time F1 goes to the board's window while the list is open; the key has to close the
    // list from either side.
    QTest::keyClick(&window, Qt::Key_F1);
    QCoreApplication::processEvents();
    // Searched for again, because list still refers to the one that was closed before.
    const KeyListWindow* again = window.findChild<KeyListWindow*>();
    EXPECT_TRUE(!again || !again->isVisible()) << "F1 in the board left the list open";
}

// On displays of common sizes, at every zoom the board fits at, the list finds a place that
// covers none of the board's dice, home squares and symbols, with a window manager's frame
// around it: beside the board where there is room, in the board's free space where there is not.
TEST_F(ScreenAccess, TheKeyListFindsRoomBesideOrInsideTheBoardAtEveryZoomOnCommonDisplays)
{
    tp.state.playerCount = 2;
    FormWindow& window = open(screen::HumanBoard);
    press(Qt::Key_F1);
    const QPointer<KeyListWindow> list = window.findChild<KeyListWindow*>();
    ASSERT_NE(list, nullptr);
    // The width takes 4 pixels on each side, 8 in all; the height takes 28 above and 4 below, 32
    // in all.
    const QSize frame(2 * 4, 4 + 28);  // a usual title bar and border
    const QSize listSize = list->size() + frame;
    const Form& board = *window.form();
    // At half its size on the smallest display the board leaves no room clear of its symbols for
    // a list this large: there it covers the least of them it can.
    const std::pair<QSize, double> displays[]{
        {{1024, 768}, 0.625}, {{1280, 800}, MinimumZoom}, {{1366, 768}, MinimumZoom}, {{1920, 1080}, MinimumZoom}};
    for (const auto& [display, smallestZoom] : displays) {
        const QRect available(QPoint(0, 0), display - QSize(0, 32));  // a panel along one edge
        // Tries larger and larger zooms until the board with its frame no longer fits the display.
        // No window is resized here: the sizes come from sizeAt and the places from arithmetic.
        for (double zoom = smallestZoom;; zoom += 0.125) {
            const QSize boardSize = window.sizeAt(zoom) + frame;
            if (boardSize.width() > available.width() || boardSize.height() > available.height())
                break;
            SCOPED_TRACE(std::to_string(display.width()) + "x" + std::to_string(display.height()) + " at " +
                         std::to_string(zoom));
            const QRect beside(available.center() - QPoint(boardSize.width() / 2, boardSize.height() / 2), boardSize);
            // Where the board's contents begin inside the frame: 8 / 2 = 4 pixels from the left
            // and 32 - 4 = 28 from the top.
            const QPoint corner = beside.topLeft() + QPoint(frame.width() / 2, frame.height() - frame.width() / 2);
            std::vector<QRect> kept;
            // The form measures in twips, so each value is divided down to pixels, scaled and
            // rounded. Something 40 pixels wide becomes 25 at a zoom of 0.625.
            for (const Control* control : board.keptClear())
                kept.emplace_back(corner + QPoint(std::lround(control->Left / TwipsPerPixel * zoom),
                                                  std::lround(control->Top / TwipsPerPixel * zoom)),
                                  QSize(std::lround(control->Width / TwipsPerPixel * zoom),
                                        std::lround(control->Height / TwipsPerPixel * zoom)));
            const QRect placed = placeBeside(listSize, available, beside, kept);
            EXPECT_TRUE(available.contains(placed));
            for (const QRect& area : kept)
                EXPECT_FALSE(placed.intersects(area));
            // QRect::right() is the last column inside the rectangle, hence the extra 1. With a
            // display 1280 wide and a board ending at column 999, 280 columns are free.
            if (available.width() - beside.right() - 1 >= listSize.width()) {
                EXPECT_FALSE(placed.intersects(beside)) << "room beside the board, but the list stands over it";
            }
        }
    }
}

// Global because Qt takes its message handler as a plain function pointer, which cannot carry a
// captured list.
std::vector<QString> warnings;

// The game's own warnings; Qt's plugins add theirs beside them.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg && text.contains("could not be opened"))
        warnings.push_back(text);
}

TEST(FailedOpenings, ReachNoWindowAndLeaveOneWarningLineEach)
{
    // Under the offscreen platform the desktop opens no web address; the folder has no rules document.
    QtDesktopHandler desktop;
    TestPlatform tp(nullptr, &desktop);
    DesktopSession session{tp.screens};
    auto& options = static_cast<OptionsScreen&>(tp.screens.show(screen::Options));
    auto& rules = static_cast<ScoringRulesPage&>(tp.screens.show(screen::RulesPage3));
    session.settle();
    // Taken once both screens are up, so that a message box opened by a failure would show as a
    // difference afterwards.
    const QWidgetList windowsBefore = QApplication::topLevelWidgets();

    warnings.clear();
    // Catches messages only around the two clicks. The previous handler is put back before the
    // checks, so a failed ASSERT cannot leave this one installed for later tests.
    const QtMessageHandler previous = qInstallMessageHandler(keepWarnings);
    options.click(*options.webAddress);
    rules.click(*rules.documentButton);
    session.settle();
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);

    EXPECT_EQ(QApplication::topLevelWidgets(), windowsBefore);
    // Stops here if the count is wrong, because the lines below index both entries. They come in
    // the order of the clicks, the web address before the document.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_TRUE(warnings[0].contains(QString::fromStdString(publisherUrl()))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[1].contains("\"Brinemark Rules.doc\"") && warnings[1].contains("missing"))
        << warnings[1].toStdString();
    EXPECT_TRUE(tp.screens.loaded(screen::Options) && tp.screens.loaded(screen::RulesPage3));
    // This test has no fixture to do it, so it unloads the screens itself while session, platform
    // and desktop handler are still alive.
    tp.screens.unloadAll();
}

}  // namespace
}  // namespace brinemark

int main(int argc, char** argv)
{
    // Has to happen before QApplication is constructed, which is when Qt loads its platform
    // plugin. A platform already named in the environment is kept, so the tests can also be run on
    // a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a living QApplication, so it is made before the tests run and lasts until they
    // have finished.
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinemark");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
