/*
 * Keeps a window's controls and timers and passes input on to the controls' handlers. Controls are
 * owned by one container, while drawingOrder_ holds pointers to them that can be reordered freely.
 */
#include "form.h"

#include <algorithm>
#include <utility>

namespace brinemark {

Form::Form(Clock& clock) : clock_(clock) {}

Form::~Form() = default;

// The reference and the stored pointer stay valid as more controls are added, because a deque does
// not move its elements when it grows at the end.
Control& Form::addControl(ControlKind kind, std::string name)
{
    Control& control = controls_.emplace_back();
    control.kind = kind;
    control.name = std::move(name);
    drawingOrder_.push_back(&control);
    return control;
}

Timer& Form::addTimer(int intervalMs, std::function<void()> onTick)
{
    return timers_.emplace_back(clock_, intervalMs, std::move(onTick));
}

void Form::bringToFront(const Control& control)
{
    auto it = std::find(drawingOrder_.begin(), drawingOrder_.end(), &control);
    // Moves the control to the end and keeps the others in order: A B C D with B raised becomes A
    // C D B. A control of another form changes nothing.
    if (it != drawingOrder_.end())
        std::rotate(it, it + 1, drawingOrder_.end());
}

void Form::announce(const std::string& text) const
{
    if (announcer && !text.empty())
        announcer(text);
}

// If names repeat, the one drawn lowest is found, so bringToFront can change the answer.
Control* Form::findControl(const std::string& name) const
{
    for (Control* control : drawingOrder_)
        if (control->name == name)
            return control;
    return nullptr;
}

void Form::click(Control& control)
{
    if (receivesInput(control) && control.onClick)
        control.onClick();
}

void Form::mouseDown(Control& control, int button, float x, float y)
{
    if (receivesInput(control) && control.onMouseDown)
        control.onMouseDown(button, x, y);
}

void Form::mouseMove(Control& control, int buttons, float x, float y)
{
    if (receivesInput(control) && control.onMouseMove)
        control.onMouseMove(buttons, x, y);
}

void Form::mouseUp(Control& control, int button, float x, float y)
{
    if (receivesInput(control) && control.onMouseUp)
        control.onMouseUp(button, x, y);
}

void Form::stopTimers()
{
    for (Timer& timer : timers_)
        timer.stop();
}

}  // namespace brinemark
