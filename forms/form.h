#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "controls.h"
#include "timer.h"

namespace brinemark {

// What the keys do, as a list a player opens with F1.
struct KeyList {
    std::string title;
    // The keys and what they do; a row without keys heads the rows below it.
    std::vector<std::pair<std::string, std::string>> rows;
};

// A screen: a window holding controls in drawing order (last is on top) and interval timers.
class Form {
public:
    explicit Form(Clock& clock);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Window, in twips. Left and Top are the outer top-left corner on the display; Width and
    // Height are the size of its client area.
    std::string Caption;
    Rgb BackColor = rgb(192, 192, 192);
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool Borderless = false;
    bool TakesInput = true;  // false: the window never takes focus or clicks (a backdrop)
    // The keyboard starts on the first Tab stop; otherwise on the window itself, with no frame shown.
    bool FocusOnFirstStop = false;

    Control& addControl(ControlKind kind, std::string name);
    Timer& addTimer(int intervalMs, std::function<void()> onTick);

    void bringToFront(const Control& control);
    const std::vector<Control*>& drawingOrder() const { return drawingOrder_; }
    Control* findControl(const std::string& name) const;

    // Input, as the desktop layer or a test delivers it. Positions are twips relative to the
    // control. Controls that are hidden or disabled receive nothing.
    void click(Control& control);
    void mouseDown(Control& control, int button, float x, float y);
    void mouseMove(Control& control, int buttons, float x, float y);
    void mouseUp(Control& control, int button, float x, float y);
    // A key pressed while the window has focus; true when the screen used it.
    virtual bool keyPress(int /*key*/) { return false; }
    // The platform's close control of the window.
    virtual void closeRequested() {}
    // The desktop session is ending and the program with it: keep what the player would lose.
    virtual void sessionEnding() {}
    // The display has changed size: the window takes its place on it again.
    virtual void displayChanged() {}
    // Brings accessible descriptions up to date; the desktop calls it before showing changes.
    virtual void describe() {}
    // The keys of the program, in the player's language; empty when the window lists none.
    virtual KeyList keyList() const { return {}; }
    // What a small window opened beside this one (the list of keys) must leave uncovered.
    virtual std::vector<const Control*> keptClear() const { return {}; }

    void stopTimers();

    // Tells a player who listens through a screen reader what has just happened on the screen,
    // in the words the screen shows, through the announcer when there is one.
    void announce(const std::string& text) const;
    // Announces what a reader reads on the screen as a page, when its window first has a
    // reader's attention; most screens are read control by control and announce nothing.
    virtual void announceContents() {}
    // Receives each announcement; the desktop speaks what one input or tick announced as one message.
    std::function<void(const std::string&)> announcer;

private:
    static bool receivesInput(const Control& control) { return control.Visible && control.Enabled; }

    Clock& clock_;
    std::deque<Control> controls_;
    std::vector<Control*> drawingOrder_;
    std::deque<Timer> timers_;
};

}  // namespace brinemark
