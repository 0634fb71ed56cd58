// The Qt layer under the offscreen platform: what the widgets show for the controls, what input
// reaches the form, and the platform services.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "desktop_session.h"
#include "form_window.h"
#include "qt_clock.h"
#include "qt_services.h"
#include "qt_translator.h"
#include "remembered_zoom.h"
#include "scratch_directory.h"
#include "screen_registry.h"
#include "virtual_clock.h"

namespace brinemark {
namespace {

// One input as the form received it. A click carries no button or position, so it is stored with
// zeros. The defaulted equality compares the floats exactly, which works because the expected
// twips, such as 20.5 pixels x 15 = 307.5, have exact float values.
struct Event {
    std::string kind;
    int buttons;
    float x, y;
    friend bool operator==(const Event&, const Event&) = default;
};

// A form that logs its input instead of acting on it. At 15 twips a pixel its 6000 x 4500 twips
// make a 400 x 300 window at (100, 50), the numbers that the geometry checks below start from.
class RecordingForm : public Form {
public:
    explicit RecordingForm(Clock& clock) : Form(clock)
    {
        // A single blank, not an empty string: the title test relies on it to see the window fall
        // back to the program's name.
        Caption = " ";
        Left = 1500, Top = 750, Width = 6000, Height = 4500;
        BackColor = rgb(41, 65, 137);
    }
    // Adds a label measured in twips and hooks its handlers to the log. The control stays with the
    // form; the reference lets a test go on changing it, and the change reaches the widget with
    // the next sync(). The handlers hold a pointer to this form, so the form has to stay where it
    // is while they can be called.
    Control& label(const std::string& name, float left, float top, float width, float height)
    {
        Control& control = addControl(ControlKind::Label, name);
        control.Left = left, control.Top = top, control.Width = width, control.Height = height;
        // The name is captured by copy, since the parameter is a reference that may be gone by the
        // time of the click.
        control.onClick = [this, name] { events.push_back({"click " + name, 0, 0, 0}); };
        control.onMouseDown = [this](int b, float x, float y) { events.push_back({"down", b, x, y}); };
        control.onMouseMove = [this](int b, float x, float y) { events.push_back({"move", b, x, y}); };
        control.onMouseUp = [this](int b, float x, float y) { events.push_back({"up", b, x, y}); };
        return control;
    }
    // Logs the key before answering, so a refused key is still seen in the log. Q is the one key
    // reported as not handled, which lets a test follow a refusal back to the Qt event.
    bool keyPress(int key) override
    {
        keys.push_back(key);
        return key != 'Q';
    }
    // Counts and does nothing else, so a window that vanished after a close request would have
    // been closed by the window itself.
    void closeRequested() override { ++closeRequests; }

    std::vector<Event> events;
    std::vector<int> keys;
    int closeRequests = 0;
};

// Finds the first descendant of the wanted type with this accessible name, or null. The name comes
// from the control's description or caption, not from its name, so look a widget up before
// changing its caption and then keep the pointer.
template <typename WidgetType>
WidgetType* widgetNamed(QWidget& window, const QString& accessibleName)
{
    for (WidgetType* widget : window.findChildren<WidgetType*>())
        if (widget->accessibleName() == accessibleName)
            return widget;
    return nullptr;
}

// Delivers the event straight to the widget and returns when it has been handled, with no window
// system in between. The position is in the widget's own pixels and may lie outside it. The button
// is the one that changed, NoButton for a move; held lists those down after the event, so a
// release of the last button passes NoButton.
void sendMouse(QWidget* widget, QEvent::Type type, QPointF position, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The clock is declared before the form because the form is built over it and must be destroyed
// first. Each test makes its FormWindow as a local, after adding the controls, so the window is
// gone before the form it shows.
class WindowTest : public ::testing::Test {
protected:
    VirtualClock clock;
    RecordingForm form{clock};
};

// The fitted size is pinned from both sides: the caption fits at the drawn size and no longer fits
// one pixel larger. A size that was merely small enough would fail the second check.
TEST_F(WindowTest, ACaptionTooLongForItsBoxIsDrawnAtTheLargestSizeThatFits)
{
    Control& label = form.label("Label1", 0, 0, 2175, 600);  // 145 x 40 pixels
    label.font = Font{"Arial", 24, true};
    label.Caption = "SHIP";
    FormWindow window(form, {});
    auto* shown = widgetNamed<QLabel>(window, "SHIP");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->font().pixelSize(), 32) << "a caption that fits keeps its size";

    // Measures the caption in a copy of the font, so trying another size leaves the label alone.
    // The contents rectangle is read anew at each call because the zoom changes it.
    const auto widthAt = [&](int pixels) {
        QFont font = shown->font();
        font.setPixelSize(pixels);
        return QFontMetrics(font).boundingRect(shown->contentsRect(), 0, shown->text()).width();
    };
    // Box and font grow together, so the unfitted size is 32 pixels at zoom 1 and 64 at zoom 2,
    // and the long caption has to come out smaller than that in both.
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(zoom);
        window.setZoom(zoom);
        label.Caption = "TRIPULACIÓN";
        window.sync();
        const int drawn = shown->font().pixelSize();
        EXPECT_LT(drawn, 32 * zoom);
        EXPECT_LE(widthAt(drawn), shown->contentsRect().width());
        EXPECT_GT(widthAt(drawn + 1), shown->contentsRect().width()) << "a pixel more would still fit";
        EXPECT_TRUE(shown->font().bold());
        // Returning to the short caption shows that the reduced size is not taken as the label's
        // new full size.
        label.Caption = "SHIP";
        window.sync();
        EXPECT_EQ(shown->font().pixelSize(), 32 * zoom) << "a shorter caption takes the whole size again";
    }
    // A caption changing at every frame is fitted once it stands still.
    label.Changing = true;
    label.Caption = "TRIPULACIÓN";
    window.sync();
    // The caption is the same at both syncs; the end of Changing alone has to bring about the
    // fitting. A sync that compared nothing but captions would leave the text too wide.
    label.Changing = false;
    window.sync();
    EXPECT_LE(widthAt(shown->font().pixelSize()), shown->contentsRect().width());
}

TEST_F(WindowTest, WindowAndLabelFollowTheirControlsInPixels)
{
    // The odd 300.4 twips are 20.03 pixels and the right edge, 4800.4 twips, is 320.03, so the
    // label is expected at 20 with a width of 300.
    Control& label = form.label("Label1", 300.4f, 1200, 4500, 600);
    label.Caption = "ROUND 1 OF 4";
    label.font = Font{"Arial", 24, true};
    label.ForeColor = rgb(255, 128, 0);
    label.Alignment = Align::Right;
    label.Border = true;
    label.Opaque = true;
    label.BackColor = rgb(0, 0, 0);
    FormWindow window(form, {});

    EXPECT_EQ(window.windowTitle(), "Brinemark") << "a blank caption names the window after the program";
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.pos(), QPoint(100, 50));
    auto* shown = widgetNamed<QLabel>(window, "ROUND 1 OF 4");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->geometry(), QRect(20, 80, 300, 40));
    EXPECT_EQ(shown->text(), "ROUND 1 OF 4");
    EXPECT_EQ(shown->font().pixelSize(), 32);  // 24 points of 20 twips at 15 twips a pixel
    EXPECT_TRUE(shown->font().bold());
    EXPECT_EQ(shown->alignment(), Qt::AlignRight | Qt::AlignTop);
    EXPECT_EQ(shown->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 128, 0));
    EXPECT_TRUE(shown->autoFillBackground());

    label.Left = 1500;
    label.Caption = "ROUND 2 OF 4";
    label.Visible = false;
    form.Caption = "The Rules";
    // Writing to a control's fields does not touch its widget. The new position, text, visibility
    // and title are carried over together here.
    window.sync();
    EXPECT_EQ(shown->geometry().topLeft(), QPoint(100, 80));
    EXPECT_EQ(shown->text(), "ROUND 2 OF 4");
    // The window is never shown in this test, so isVisible() would be false for any child.
    // isHidden() tells whether the label itself was hidden.
    EXPECT_TRUE(shown->isHidden());
    EXPECT_EQ(window.windowTitle(), "The Rules");
    EXPECT_EQ(window.accessibleName(), "The Rules");
}

// Grabbing renders the window without showing it. The die starts at 1500 / 15 = 100 and is 975 /
// 15 = 65 pixels wide, so it covers pixels 100 to 164 both ways.
TEST_F(WindowTest, DrawnPixelsShowColoursBorderAndText)
{
    Control& die = form.label("Label4(0)", 1500, 1500, 975, 975);
    die.Caption = "6";
    die.font = Font{"Arial", 39.75f, false};
    die.Opaque = true;
    die.Border = true;
    die.BackColor = rgb(255, 128, 0);
    Control& hidden = form.label("Label8", 3000, 1500, 975, 975);
    hidden.Caption = "X";
    hidden.Visible = false;
    FormWindow window(form, {});
    const QImage drawn = window.grab().toImage();

    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(41, 65, 137)) << "window background";
    EXPECT_EQ(drawn.pixelColor(100, 100), QColor(0, 0, 0)) << "border";
    EXPECT_EQ(drawn.pixelColor(102, 102), QColor(255, 128, 0)) << "opaque back colour";
    // The border is as black as the text, so the count stays two pixels inside the left and top
    // edges and ends at 162, short of the border on the other sides. Pixels blended at the edges
    // of a glyph are not pure black and do not count, hence the modest threshold of 30.
    int textPixels = 0, hiddenPixels = 0;
    for (int y = 102; y < 163; ++y)
        for (int x = 102; x < 163; ++x)
            textPixels += drawn.pixelColor(x, y) == QColor(0, 0, 0);
    // This covers the whole 65 x 65 box of the hidden label, from 3000 / 15 = 200 across. A single
    // pixel unlike the window's background means that something of it was drawn.
    for (int y = 100; y < 165; ++y)
        for (int x = 200; x < 265; ++x)
            hiddenPixels += drawn.pixelColor(x, y) != QColor(41, 65, 137);
    EXPECT_GT(textPixels, 30);
    EXPECT_EQ(hiddenPixels, 0);
}

// A label repaints only where its captions differ: what the window has on the screen after each
// frame must be what it draws whole.
TEST_F(WindowTest, EveryFrameOnTheScreenIsTheWindowDrawnWhole)
{
    Control& die = form.label("Label4(0)", 300, 300, 975, 975);
    die.font = Font{"Arial", 39.75f, false};
    die.Alignment = Align::Center;
    die.Opaque = true;
    die.Border = true;
    die.BackColor = rgb(255, 255, 255);
    Control& total = form.label("Label9(1)", 1500, 300, 1335, 675);
    total.font = Font{"Arial", 24, true};
    total.Alignment = Align::Right;
    total.Opaque = true;
    total.BackColor = rgb(255, 128, 0);
    Control& button = form.label("Command1", 300, 1800, 3000, 600);
    button.font = Font{"Arial", 18, true};
    button.Alignment = Align::Center;
    button.Opaque = true;
    button.BackColor = rgb(0, 0, 0);
    button.ForeColor = rgb(255, 255, 255);
    button.Caption = "Throw Dice";
    FormWindow window(form, {});
    window.show();
    // The comparison reads the window back from the screen, so the window has to be exposed before
    // the first frame counts.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLabel* focused = widgetNamed<QLabel>(window, "Throw Dice");
    ASSERT_NE(focused, nullptr);
    // Focus is given as if by the Tab key, so that a button drawn differently while focused goes
    // through the partial repaints as well.
    focused->setFocus(Qt::TabFocusReason);

    // One step of the sequence: the captions of the three labels, with rolling passed on as the
    // die's Changing flag. The order matters, since each frame is painted over what the one before
    // it left.
    struct Frame {
        const char* face;
        bool rolling;
        const char* total;
        const char* button;
    };
    // A rolling caption of another width leaves the glyphs of the one before outside its own box.
    const Frame frames[] = {
        {"1", false, "0", "Throw Dice"}, {"4", true, "7", "Throw"},   {"14", true, "14", "Throw Dice"},
        {"j", true, "1", "OK"},          {"W", true, "210", "OK"},    {"4", false, "", ""},
        {"6", false, "99", "Throw Dice"}, {"2", true, "1", "Throw Dice"}, {"fj", true, "14", "T"},
        {"1", true, "14", "T"},
    };
    // Nothing is reset between the zooms: the first frame at 1.5 follows the last one at 1.0, so
    // the change of zoom must also leave no old pixels behind.
    for (const double zoom : {1.0, 1.5}) {
        window.setZoom(zoom);
        for (const Frame& frame : frames) {
            die.Caption = frame.face;
            die.Changing = frame.rolling;
            total.Caption = frame.total;
            button.Caption = frame.button;
            window.sync();
            // Changed widgets only queue their repaint. Delivering the queued requests here puts
            // the partial repaints on the screen before it is read; otherwise the picture could
            // still be the previous frame.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
            // This is what the partial repaints have left on the screen, while the grab after it
            // renders the window afresh. Both are converted to one format because images in
            // different formats never compare equal.
            const QImage onScreen = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(onScreen.size(), whole.size());
            EXPECT_TRUE(onScreen == whole) << "zoom " << zoom << ", die " << frame.face << ", total " << frame.total
                                           << ", button " << frame.button;
        }
    }
}

TEST_F(WindowTest, AccessibleNamesAndStackingFollowTheForm)
{
    // The three labels lie on the same spot, so their stacking decides which one is seen. The
    // first has both a description and a caption and must be named by the description, the second
    // by its caption; the third has neither.
    Control& described = form.label("Label4(0)", 0, 0, 900, 900);
    described.Caption = "3";
    described.Description = "Die 1: 3, at home";
    Control& captioned = form.label("Label2(3)", 0, 0, 900, 900);
    captioned.Caption = "Throw Dice";
    form.label("Label7(0)", 0, 0, 900, 900);
    FormWindow window(form, {});

    QWidget* first = widgetNamed<QWidget>(window, "Die 1: 3, at home");
    QWidget* second = widgetNamed<QWidget>(window, "Throw Dice");
    QWidget* third = widgetNamed<QWidget>(window, "Blank");  // its own name means nothing to a player
    ASSERT_TRUE(first && second && third);
    // Qt keeps sibling widgets in children() in stacking order, the lowest first, and raising one
    // moves it to the end. Any other child of the window is left out.
    auto stacking = [&] {
        std::vector<QWidget*> order;
        for (QObject* child : window.children())
            if (child == first || child == second || child == third)
                order.push_back(static_cast<QWidget*>(child));
        return order;
    };
    EXPECT_EQ(stacking(), (std::vector<QWidget*>{first, second, third}));
    // This reorders the controls within the form; the widgets follow at the sync. The die goes
    // from the bottom of the three to the top, and the other two keep their order.
    form.bringToFront(described);
    window.sync();
    EXPECT_EQ(stacking(), (std::vector<QWidget*>{second, third, first}));
}

// Positions are relative to the control, not to the form: (10, 20.5) pixels become (150, 307.5)
// twips although the die itself stands at 1500.
TEST_F(WindowTest, MouseReachesTheFormInTwipsWithItsButtons)
{
    form.label("Label4(0)", 1500, 1500, 975, 975).Caption = "die";
    int settled = 0;
    FormWindow window(form, [&] { ++settled; });
    QWidget* die = widgetNamed<QWidget>(window, "die");
    ASSERT_NE(die, nullptr);

    sendMouse(die, QEvent::MouseMove, {2, 3}, Qt::NoButton, Qt::NoButton);
    sendMouse(die, QEvent::MouseButtonPress, {10, 20.5}, Qt::LeftButton, Qt::LeftButton);
    // A drag that leaves the control still reports to it, with negative positions: -30 pixels are
    // -450 twips. Both held buttons arrive combined in one value.
    sendMouse(die, QEvent::MouseMove, {-30, 12}, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    sendMouse(die, QEvent::MouseButtonRelease, {11, 21}, Qt::LeftButton, Qt::NoButton);
    sendMouse(die, QEvent::MouseButtonPress, {5, 5}, Qt::RightButton, Qt::RightButton);
    sendMouse(die, QEvent::MouseButtonRelease, {5, 5}, Qt::RightButton, Qt::NoButton);
    sendMouse(die, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    // The die is 65 pixels wide, so 80 lies beyond its right edge. The release is still reported,
    // at 80 x 15 = 1200 twips, but is no click.
    sendMouse(die, QEvent::MouseButtonRelease, {80, 5}, Qt::LeftButton, Qt::NoButton);

    // A left release inside the control gives "up" first and then the click; a right release
    // inside gives "up" alone. Handlers may rely on that order.
    const std::vector<Event> expected{
        {"move", 0, 30, 45},    {"down", LeftButton, 150, 307.5f},
        {"move", LeftButton | RightButton, -450, 180}, {"up", LeftButton, 165, 315},
        {"click Label4(0)", 0, 0, 0},                  {"down", RightButton, 75, 75},
        {"up", RightButton, 75, 75},                   {"down", LeftButton, 75, 75},
        {"up", LeftButton, 1200, 75},  // released outside: no click
    };
    EXPECT_EQ(form.events, expected);
    // The callback runs once for each of the eight events sent, not for each entry in the log: the
    // first left release makes two entries, up and click, but settles once.
    EXPECT_EQ(settled, 8);
}

TEST_F(WindowTest, AZoomedWindowScalesItsLayoutAndTextWhileTheFormStillWorksInTwips)
{
    Control& die = form.label("Label4(0)", 1500, 1500, 975, 975);
    die.Caption = "6";
    die.font = Font{"Arial", 24, true};
    die.Border = true;
    form.Left = 3000, form.Top = 3000;  // room on the screen to grow about its centre
    FormWindow window(form, {});
    auto* shown = widgetNamed<QLabel>(window, "6");
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(window.geometry(), QRect(200, 200, 400, 300));

    window.setZoom(1.5);
    // The centre is (400, 350) at both sizes: 400 - 600 / 2 = 100 and 350 - 450 / 2 = 125.
    EXPECT_EQ(window.geometry(), QRect(100, 125, 600, 450)) << "a zoomed window keeps its centre";
    // The edges are rounded, not the width: the left one is 1500 / 10 = 150, the right one 2475 /
    // 10 = 247.5, rounded to 248, and 248 - 150 = 98.
    EXPECT_EQ(shown->geometry(), QRect(150, 150, 98, 98)) << "edges from twips at 1.5 pixels a layout pixel";
    EXPECT_EQ(shown->font().pixelSize(), 48);
    EXPECT_EQ(shown->contentsMargins().left(), 2) << "the border grows with the zoom";

    // At this zoom a pixel is worth 10 twips instead of 15, so 15 pixels become 150 twips and -45
    // become -450. The form sees the same units as at zoom 1.
    sendMouse(shown, QEvent::MouseButtonPress, {15, 30}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(shown, QEvent::MouseMove, {-45, 60}, Qt::NoButton, Qt::LeftButton);
    sendMouse(shown, QEvent::MouseButtonRelease, {15, 30}, Qt::LeftButton, Qt::NoButton);
    const std::vector<Event> expected{
        {"down", LeftButton, 150, 300}, {"move", LeftButton, -450, 600}, {"up", LeftButton, 150, 300},
        {"click Label4(0)", 0, 0, 0}};
    EXPECT_EQ(form.events, expected);

    // Going back must give the exact starting numbers, so the layout has to be worked out from the
    // twips again rather than from the rounded zoomed pixels.
    window.setZoom(1.0);
    EXPECT_EQ(window.geometry(), QRect(200, 200, 400, 300));
    EXPECT_EQ(shown->geometry(), QRect(100, 100, 65, 65));
    EXPECT_EQ(shown->font().pixelSize(), 32);
}

// The request is ignored as a whole: the window goes on reporting zoom 1.0, so code asking for its
// zoom gets the one it is really drawn at.
TEST_F(WindowTest, AWindowThatTakesNoInputStaysAtItsOwnSize)
{
    form.TakesInput = false;
    FormWindow window(form, {});
    window.setZoom(2.0);
    EXPECT_EQ(window.zoom(), 1.0);
    EXPECT_EQ(window.size(), QSize(400, 300));
}

// An empty result means that there is no further step, above 3.0 or below 0.5. A zoom between two
// steps goes to its neighbour in the direction asked: 1.37 goes up to 1.5 and down to 1.25. Step 0
// gives 1.0 from anywhere.
TEST(ZoomSteps, StepsGoUpAndDownThroughTheRangeAndZeroIsTheLayoutsOwnSize)
{
    const struct {
        double from;
        int step;
        std::optional<double> to;
    } cases[] = {
        {1.0, 1, 1.25}, {1.25, 1, 1.5}, {2.0, 1, 2.5}, {3.0, 1, std::nullopt}, {1.0, -1, 0.75},
        {0.5, -1, std::nullopt}, {2.5, 0, 1.0}, {1.37, 1, 1.5}, {1.37, -1, 1.25}, {0.5, 0, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zoomStep(c.from, c.step), c.to) << c.from << " by " << c.step;
}

// The events are sent directly to the label, and Qt drops mouse events for a disabled widget, so
// passing on Enabled is enough to keep them from the form. The grey is looked up in the palette's
// disabled group, which is the one used for drawing then.
TEST_F(WindowTest, DisabledControlGetsNoInputAndLooksGrey)
{
    Control& button = form.label("Label2(3)", 0, 0, 3000, 600);
    button.Caption = "Throw Dice";
    button.Enabled = false;
    FormWindow window(form, {});
    auto* shown = widgetNamed<QLabel>(window, "Throw Dice");
    ASSERT_NE(shown, nullptr);
    sendMouse(shown, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
    sendMouse(shown, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_TRUE(form.events.empty());
    EXPECT_FALSE(shown->isEnabled());
    EXPECT_EQ(shown->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(128, 128, 128));
}

TEST_F(WindowTest, CheckBoxMirrorsCheckedBothWays)
{
    Control& box = form.addControl(ControlKind::CheckBox, "Check1");
    box.Caption = "Play Sound";
    box.Left = 150, box.Top = 150, box.Width = 2000, box.Height = 375;
    std::vector<bool> seenOnClick;
    // Notes the value of Checked as the handler sees it: the control has to be updated before
    // onClick runs, or the handler would act on the old state.
    box.onClick = [&] { seenOnClick.push_back(box.Checked); };
    FormWindow window(form, {});
    window.show();
    auto* shown = widgetNamed<QCheckBox>(window, "Play Sound");
    ASSERT_NE(shown, nullptr);

    // A check box reacts to clicks on its indicator and text, not on its whole area. Eight pixels
    // from the left at half height lies on the indicator.
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(8, shown->height() / 2));
    EXPECT_TRUE(box.Checked);
    box.Checked = false;
    window.sync();
    EXPECT_FALSE(shown->isChecked());
    QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(8, shown->height() / 2));
    // Two entries for two clicks: clearing the box from the form's side through sync() must not
    // come back as a click. Both are true because the form had cleared the box in between.
    EXPECT_EQ(seenOnClick, (std::vector<bool>{true, true}));
}

// The events carry no text, so the codes have to come from the key and its modifiers. Alt+R,
// Ctrl+1 and F1 have no code here and never reach the form, while Ctrl+R arrives as R with the
// KeyWithCtrl flag.
TEST_F(WindowTest, KeysReachTheFormAsItsOwnCodes)
{
    FormWindow window(form, {});
    const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> pressed{
        {Qt::Key_R, Qt::NoModifier},      {Qt::Key_1, Qt::NoModifier},     {Qt::Key_Space, Qt::NoModifier},
        {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier}, {Qt::Key_Left, Qt::NoModifier},
        {Qt::Key_Right, Qt::NoModifier},  {Qt::Key_R, Qt::ControlModifier}, {Qt::Key_R, Qt::AltModifier},
        {Qt::Key_1, Qt::ControlModifier}, {Qt::Key_F1, Qt::NoModifier},    {Qt::Key_Q, Qt::NoModifier},
    };
    std::vector<bool> accepted;
    for (auto [key, modifiers] : pressed) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&window, &event);
        accepted.push_back(event.isAccepted());
    }
    EXPECT_EQ(form.keys,
              (std::vector<int>{'R', '1', KeySpace, KeyEscape, KeyEnter, KeyLeft, KeyRight, KeyWithCtrl | 'R', 'Q'}));
    // The last four are left unaccepted, for two reasons: three were never offered to the form,
    // and Q was offered but refused by keyPress().
    EXPECT_EQ(accepted, (std::vector<bool>{true, true, true, true, true, true, true, true, false, false, false, false}));
}

TEST_F(WindowTest, CloseControlAsksTheFormAndKeepsTheWindow)
{
    FormWindow window(form, {});
    window.show();
    // close() returns false when the window turns down the close event. The form is asked exactly
    // once and decides for itself; this one does nothing, so the window stays.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(form.closeRequests, 1);
    EXPECT_TRUE(window.isVisible());
}

// The clock, the registry and the session are declared in this order so that they go in reverse:
// the session before the registry it works on, and both before the clock under the forms.
TEST(Session, ShowingCreatesAndRaisesUnloadingTakesTheWindowAway)
{
    VirtualClock clock;
    ScreenRegistry screens;
    DesktopSession session(screens);
    screens.define("backdrop", [&] {
        auto form = std::make_unique<RecordingForm>(clock);
        form->TakesInput = false;
        form->Borderless = true;
        return form;
    });
    screens.define("board", [&] { return std::make_unique<RecordingForm>(clock); });

    Form& board = screens.show("board");
    // A QPointer becomes null when its object is destroyed, which lets the test tell a window that
    // is hidden from one that is deleted.
    QPointer<FormWindow> boardWindow = session.windowOf(board);
    ASSERT_TRUE(boardWindow);
    EXPECT_TRUE(boardWindow->isVisible());
    Form& backdrop = screens.show("backdrop");
    EXPECT_EQ(session.windowOf(backdrop), nullptr) << "a backdrop is no window of its own";

    screens.unload("board");
    EXPECT_EQ(session.windowOf(board), nullptr);    screens.unload("board");
    EXPECT_EQ(session.windowOf(board), nullptr);
    EXPECT_FALSE(boardWindow->isVisible());
    session.settle();  // the form is destroyed; its window must not read it
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by
    // hand. Until then the window still exists, hidden, and settle() has to cope with that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(boardWindow.isNull());

    // Showing the name again calls the factory once more. The new form must get a window of its
    // own, already visible.
    Form& again = screens.show("board");
    ASSERT_NE(session.windowOf(again), nullptr);
    EXPECT_TRUE(session.windowOf(again)->isVisible());
}

TEST(Session, OnTheBackdropEveryScreenFillsTheDisplayWithItsControlsWhereTheyStandWithout)
{
    VirtualClock clock;
    ScreenRegistry screens;
    DesktopSession session(screens);
    constexpr Rgb backdropBlue = rgb(49, 135, 215);
    screens.define("backdrop", [&] {
        auto form = std::make_unique<RecordingForm>(clock);
        form->TakesInput = false;
        form->BackColor = backdropBlue;
        return form;
    });
    screens.define("options", [&] {
        auto form = std::make_unique<RecordingForm>(clock);
        form->label("Label1(0)", 300, 450, 1500, 750).Caption = "1";
        return form;
    });
    screens.define("rules", [&] { return std::make_unique<RecordingForm>(clock); });
    // The options are opened before the backdrop and the rules after it, so the checks below cover
    // a window that has to change over and one that starts out on the backdrop.
    FormWindow& options = *session.windowOf(screens.show("options"));
    const QRect display = options.screen()->geometry();
    // The screen area ends at 100 + 400 = 500 pixels, so a wider display is needed for the far
    // corner to show the backdrop's colour.
    ASSERT_GT(display.width(), 500);
    auto* button = widgetNamed<QLabel>(options, "1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->geometry(), QRect(20, 30, 100, 50));
    auto colourAt = [](FormWindow& window, QPoint point) { return window.grab().toImage().pixelColor(point); };
    const QColor blue(49, 135, 215), formColour(41, 65, 137);

    screens.show("backdrop");
    FormWindow& rules = *session.windowOf(screens.show("rules"));
    // Changes of window state and size may arrive as events, so they are let through before
    // anything is measured.
    QApplication::processEvents();
    for (FormWindow* window : {&options, &rules}) {
        EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(window->geometry(), display);
        EXPECT_EQ(window->screenArea(), QRect(100, 50, 400, 300)) << "the screen stands where it did";
        EXPECT_EQ(colourAt(*window, {50, 25}), blue);
        EXPECT_EQ(colourAt(*window, {display.width() - 1, display.height() - 1}), blue);
        EXPECT_EQ(colourAt(*window, {110, 60}), formColour);
    }
    // The button's place is now the screen area's corner plus its own offset: 100 + 300 / 15 = 120
    // and 50 + 450 / 15 = 80.
    EXPECT_EQ(button->geometry(), QRect(120, 80, 100, 50)) << "the button stands where the layout puts it";

    ASSERT_TRUE(session.setZoom(0.75));
    // The area's centre, (300, 200), stays: 300 - 150 = 150, and 200 - 112.5 = 87.5, rounded to
    // 88. The button's offset shrinks to 20 x 0.75 = 15 and 30 x 0.75 = 22.5, rounded to 23.
    EXPECT_EQ(options.screenArea(), QRect(150, 88, 300, 225)) << "zoomed about its centre";
    EXPECT_EQ(button->geometry().topLeft(), QPoint(150 + 15, 88 + 23));
    // Ctrl+0 takes the zoom back to 1.0, which the sizes checked after the backdrop has gone
    // depend on.
    QTest::keyClick(&options, Qt::Key_0, Qt::ControlModifier);

    screens.unload("backdrop");
    QApplication::processEvents();
    for (FormWindow* window : {&options, &rules}) {
        EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
        EXPECT_EQ(window->size(), QSize(400, 300)) << "back on the desktop";
        // The area is given in the window's own coordinates. Without the backdrop the window is
        // exactly the screen, so it starts at the origin, and the form's position belongs to the
        // window again.
        EXPECT_EQ(window->screenArea(), QRect(0, 0, 400, 300));
        EXPECT_EQ(colourAt(*window, {10, 10}), formColour);
    }
    EXPECT_EQ(button->geometry(), QRect(20, 30, 100, 50));
}

// This form bears the backdrop's name but leaves TakesInput as it is, and so it gets a window of
// its own, unlike the backdrops in the tests before.
TEST(Session, AWindowWithoutControlsShowsItsColour)
{
    VirtualClock clock;
    ScreenRegistry screens;
    DesktopSession session(screens);
    screens.define("backdrop", [&] { return std::make_unique<RecordingForm>(clock); });
    FormWindow* backdrop = session.windowOf(screens.show("backdrop"));
    ASSERT_NE(backdrop, nullptr);
    const QImage shot = backdrop->grab().toImage();
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), QColor(41, 65, 137));
}

TEST(Session, CtrlPlusMinusAndZeroZoomEveryWindowButAZoomTooLargeForTheDisplayIsRefused)
{
    VirtualClock clock;
    ScreenRegistry screens;
    DesktopSession session(screens);
    screens.define("board", [&] { return std::make_unique<RecordingForm>(clock); });
    screens.define("title", [&] { return std::make_unique<RecordingForm>(clock); });
    FormWindow& board = *session.windowOf(screens.show("board"));
    FormWindow& title = *session.windowOf(screens.show("title"));
    // The offscreen display is the largest screen's own size, and its windows have a frame: no room
    // to grow.
    ASSERT_LT(session.largestFittingZoom(), 1.25);

    QTest::keyClick(&board, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(session.zoom(), 1.0) << "refused";
    QTest::keyClick(&board, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(session.zoom(), 0.75);
    EXPECT_EQ(board.size(), QSize(300, 225));
    EXPECT_EQ(title.size(), QSize(300, 225)) << "one zoom for every window";
    // The first press goes from 0.75 to 0.5. The second finds no smaller step and has to leave the
    // zoom as it is.
    QTest::keyClick(&title, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(&title, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(session.zoom(), 0.5) << "no smaller than half";
    QTest::keyClick(&board, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(session.zoom(), 0.75) << "Ctrl with the key Plus shares";
    QTest::keyClick(&board, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(session.zoom(), 1.0);
    EXPECT_EQ(board.size(), QSize(400, 300));

    // The result tells the caller whether the zoom was taken. The limit holds here just as it does
    // for the keys, while 0.75 fits and reaches both windows.
    EXPECT_FALSE(session.setZoom(1.25));
    EXPECT_TRUE(session.setZoom(0.75));
    EXPECT_EQ(title.zoom(), 0.75);
    auto& form = static_cast<RecordingForm&>(*board.form());
    EXPECT_TRUE(form.keys.empty()) << "zoom keys never reach the screens";
}

TEST(Session, TheZoomIsRememberedInTheUsersConfigFolderAndOnlyAFittingOneIsRestored)
{
    const testing::ScratchDirectory config;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    const std::filesystem::path file = config.path() / "brinemark" / "brinemark.conf";
    // A saved zoom that does not fit the display, is no number or is below the range gives 1.0.
    // The last case still restores the saved 0.75 but must not write the later change back.
    const struct {
        const char* saved;  // nullptr: no settings yet
        double restored;
        bool keepChanges = true;  // false: a run whose zoom is its own
    } cases[] = {{nullptr, 1.0},     {"0.75", 0.75}, {"1.25", 1.0}, {"banana", 1.0},
                 {"-2", 1.0},        {"nan", 1.0},   {"0.75", 0.75, false}};
    // Grows by an hour with each file written, so no two of them share a time. The two files with
    // 0.75 start out equally long and could not be told apart by size.
    auto age = std::chrono::hours(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.saved ? c.saved : "no settings") + (c.keepChanges ? "" : ", not kept"));
        std::filesystem::remove_all(config.path() / "brinemark");
        if (c.saved) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "[window]\nzoom=" << c.saved << "\n";
            // Qt keeps a settings file's contents while its size and time look unchanged, and the
            // cases follow each other within a millisecond.
            age += std::chrono::hours(1);
            std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() - age);
        }
        // A new registry and session for each case: a zoom left over from the case before would
        // pass for a restored one.
        ScreenRegistry screens;
        DesktopSession session(screens);
        {
            // Building this object applies the saved zoom to the session. It goes out of scope
            // before the file is read, and by then the change to 0.5 must be on disk, unless
            // changes are not kept.
            const RememberedZoom remembered(session, c.keepChanges);
            EXPECT_EQ(session.zoom(), c.restored);
            ASSERT_TRUE(session.setZoom(0.5));
        }
        std::ifstream written(file);
        const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(c.keepChanges ? "zoom=0.5" : "zoom=0.75"), std::string::npos) << text;
    }
    qputenv("XDG_CONFIG_HOME", before);
}

TEST(Clock, TicksEveryIntervalUntilDisarmedAndSettlesOnceForTheTicksOfAFrame)
{
    int settled = 0;
    QtClock clock([&] { ++settled; });
    int ticks = 0;
    // Stopping inside the callback must hold at once, even when further ticks are already due. The
    // wait of 200 ms has room for dozens of 5 ms intervals, so a tick too many would show.
    Timer timer(clock, 5, [&] {
        if (++ticks == 3)
            timer.stop();  // from inside its own tick
    });
    timer.start();
    QTest::qWait(200);
    EXPECT_EQ(ticks, 3);
    // The second and third fall due within the frame after the first.
    EXPECT_GE(settled, 1);
    EXPECT_LE(settled, 2);

    timer.setInterval(20);
    timer.start();
    // Five milliseconds would have been enough for the old interval but not for the new one. The
    // wait after it ends as soon as the fourth tick arrives; the second is only its limit.
    QTest::qWait(5);
    EXPECT_EQ(ticks, 3) << "a restarted countdown runs its whole new interval";
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks == 4; }, 1000));
}

// Writes a plain 120 x 80 picture. The density is stored in dots per metre, so 96 dpi becomes 96 /
// 0.0254, rounded to 3780, and a reader has to allow for the rounding. With dpi 0 the image keeps
// the density it was created with.
std::filesystem::path jpeg(const std::filesystem::path& folder, const std::string& name, int dpi)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::red);
    if (dpi > 0) {
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
    }
    const std::filesystem::path file = folder / name;
    image.save(QString::fromStdString(file.string()), "JPG", 90);
    return file;
}

TEST(Pictures, SizeInTwipsFollowsTheSavedDensity)
{
    const testing::ScratchDirectory scratch;
    std::filesystem::create_directory(scratch.path() / "Images");
    // Up to 96 dpi a pixel counts as 15 twips: 120 x 15 = 1800, even at 72 dpi. Above that the
    // density decides, with 1440 twips to an inch: 120 / 192 x 1440 = 900 and 120 / 144 x 1440 =
    // 1200.
    struct Case {
        int dpi;
        float width, height;
    };
    for (Case c : {Case{0, 1800, 1200}, Case{72, 1800, 1200}, Case{96, 1800, 1200}, Case{192, 900, 600},
                   Case{144, 1200, 800}}) {
        const auto file = jpeg(scratch.path() / "Images", "p" + std::to_string(c.dpi) + ".jpg", c.dpi);
        QtPictureLoader loader(scratch.path());
        // The name is asked for with a backslash and in other letter case than on disk, and the
        // result must still carry the path of the file as it really is.
        const auto picture = loader.load("images\\P" + std::to_string(c.dpi) + ".JPG");
        ASSERT_TRUE(picture.has_value()) << c.dpi;
        EXPECT_EQ(picture->file, std::filesystem::absolute(file).string());
        EXPECT_FLOAT_EQ(picture->widthTwips, c.width) << c.dpi << " dpi";
        EXPECT_FLOAT_EQ(picture->heightTwips, c.height) << c.dpi << " dpi";
    }
}

TEST(Pictures, OneMadeInAnotherFormatThanItsNameSaysIsStillRead)
{
    const testing::ScratchDirectory scratch;
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Checked at once, since a file that was never written would make the loader look at fault.
    // The format must then be told from the contents, because the name says JPEG and the data is
    // PNG.
    ASSERT_TRUE(image.save(QString::fromStdString((scratch.path() / "named.jpg").string()), "PNG"));
    QtPictureLoader loader(scratch.path());
    const auto picture = loader.load("named.jpg");
    ASSERT_TRUE(picture.has_value());
    EXPECT_FLOAT_EQ(picture->widthTwips, 30 * 15);
    EXPECT_FLOAT_EQ(picture->heightTwips, 20 * 15);
}

// A missing file and one that cannot be decoded look the same to the caller: an empty result, not
// an exception.
TEST(Pictures, MissingOrBrokenGiveNothing)
{
    const testing::ScratchDirectory scratch;
    std::ofstream(scratch.path() / "broken.jpg") << "not a picture";
    QtPictureLoader loader(scratch.path());
    EXPECT_FALSE(loader.load("missing.jpg").has_value());
    EXPECT_FALSE(loader.load("broken.jpg").has_value());
}

// The library is handed only regular files; one it cannot play is its silence.
TEST(Sound, OnlyANameThatFindsARegularFileIsAccepted)
{
    const testing::ScratchDirectory scratch;
    const std::filesystem::path folder = scratch.path() / "wav";
    // Makes the sound folder and, inside it, a directory whose name ends like a sound file, so a
    // check of the name alone would accept it.
    std::filesystem::create_directories(folder / "folder.wav");
    // Mono 16-bit PCM at 8000 Hz, two frames.
    std::ofstream(folder / "ding.wav", std::ios::binary)
        << std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x80\x3e\0\0\2\0\x10\0data\4\0\0\0\1\0\2\0", 48);
    std::ofstream(folder / "text.wav") << "RIFF but not really a wave file";
    // Opening a pipe for reading normally blocks until someone writes to it. A player that tried
    // to open this one could hang, so the kind of file has to be checked first.
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0644), 0);
    QtSoundPlayer player(scratch.path());
    EXPECT_TRUE(player.play("wav\\ding.wav"));
    EXPECT_TRUE(player.play("WAV\\DING.WAV"));
    // True means that the name led to a regular file, not that anything is heard: this one has no
    // valid sound data.
    EXPECT_TRUE(player.play("wav\\text.wav"));
    EXPECT_FALSE(player.play("wav\\missing.wav"));
    EXPECT_FALSE(player.play("wav\\pipe.wav"));
    EXPECT_FALSE(player.play("wav\\folder.wav"));
}

TEST(Random, DrawsLieInTheUnitIntervalAndReseedingChangesThem)
{
    QtRandom random;
    double lowest = 1, highest = 0;
    std::vector<double> first;
    // The interval is half open: 0 may be drawn, 1 may not. With 100000 even draws the chance that
    // none falls below 0.001 is about e to the power of -100, so the two range checks do not fail
    // by luck.
    for (int i = 0; i < 100000; ++i) {
        const double draw = random.draw();
        ASSERT_GE(draw, 0.0);
        ASSERT_LT(draw, 1.0);
        lowest = std::min(lowest, draw), highest = std::max(highest, draw);
        if (i < 8)
            first.push_back(draw);
    }
    EXPECT_LT(lowest, 0.001);
    EXPECT_GT(highest, 0.999);
    // Gives the clock time to move on before reseeding, in case the seed depends on it.
    QTest::qWait(2);
    random.reseed();
    std::vector<double> second;
    for (int i = 0; i < 8; ++i)
        second.push_back(random.draw());
    EXPECT_NE(first, second);
}

TEST(Language, TheFirstPreferredLanguageTheGameSpeaksWinsAndEnglishBeforeItKeepsTheTexts)
{
    // Qt's own texts (here the command line's) follow the game's language, from the system's Qt.
    const char* const versionOption = "Displays version information.";
    // The list is searched in order and a region is dropped for the match: fr-CA gives fr, and
    // it-IT and pt are passed over until es-MX gives es. English stops the search, so en-GB before
    // de keeps the original texts, with an empty language name.
    const struct {
        QStringList preferred;
        const char* language;
        const char* turnOver;
        const char* qtText;
    } cases[] = {
        {{"de"}, "de", "ZUG BEENDET", "Zeigt Versionsinformation an."},
        {{"fr-CA", "de-DE"}, "fr", "TOUR TERMINÉ", "Afficher les informations de version."},
        {{"it-IT", "pt", "es-MX"}, "es", "FIN DEL TURNO", "Muestra la información de versión."},
        {{"en-GB", "de"}, "", "TURN OVER", versionOption},
        {{"it", "nl"}, "", "TURN OVER", versionOption},
        {{"C"}, "", "TURN OVER", versionOption},
        {{}, "", "TURN OVER", versionOption},
    };
    for (const auto& c : cases) {
        // The translator lives for one round. Its destructor has to remove what it installed, or
        // the English cases would still find the languages tried before them.
        QtTranslator translator(c.preferred);
        EXPECT_EQ(translator.language(), c.language) << c.preferred.join(",").toStdString();
        EXPECT_EQ(translator.translate("Board", "TURN OVER"), c.turnOver) << c.preferred.join(",").toStdString();
        // A text without a translation comes back unchanged in each of the languages, so a missing
        // entry shows the English text and not an empty one.
        EXPECT_EQ(translator.translate("Board", "no such text"), "no such text");
        // This goes through Qt's own lookup instead of the translator object, so it succeeds only
        // if the constructor installed Qt's translations for the whole application.
        EXPECT_EQ(QCoreApplication::translate("QCommandLineParser", versionOption), QString::fromUtf8(c.qtText))
            << c.preferred.join(",").toStdString();
    }
    // Each took its translations away with it.
    EXPECT_EQ(QCoreApplication::translate("Board", "TURN OVER"), "TURN OVER");
    EXPECT_EQ(QCoreApplication::translate("QCommandLineParser", versionOption), versionOption);
}

}  // namespace
}  // namespace brinemark

// The tests need their own main() because the widgets, screens and timers they use require a
// QApplication, which has to outlive them all.
int main(int argc, char** argv)
{
    // Qt picks its platform while QApplication is being built, so the variable has to be set
    // before that. A platform already chosen in the environment is kept, which allows a run on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName("Brinemark");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
