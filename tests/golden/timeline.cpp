/*
 * Records a scripted run of the program as text, one line for each change, stamped with virtual
 * time. Session logs a step, delivers it to a form or moves the clock, and then has the recorder
 * observe. The recorder compares what it finds with what it kept from the last observation and
 * writes only the differences, while screen events reach it directly as the registry's listener.
 * Two runs must give the same text, so numbers, bytes and paths are put into a fixed form and
 * files are taken in sorted order.
 */
#include "timeline.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "all_screens.h"

namespace brinemark::testing {

namespace {

// Gives the shortest digits that read back as the same float, whatever the locale, so 0.1f is
// written "0.1" rather than with the digits of its nearest double.
std::string number(float value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : "?";
}

std::string escaped(const std::string& text)
{
    std::string result = "\"";
    // The unsigned type matters: byte 0xe9 becomes "\xe9", while a negative char would fail the
    // range test below and print as a longer, sign-extended number.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            result += '\\';
            result += static_cast<char>(c);
        } else if (c == '\r') {
            result += "\\r";
        } else if (c == '\n') {
            result += "\\n";
        } else if (c < 0x20 || c >= 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            result += hex;
        } else {
            result += static_cast<char>(c);
        }
    }
    return result + "\"";
}

std::string colour(Rgb c)
{
    // Room for '#', six digits and the terminating null, which holds as long as no component
    // exceeds 255.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.r, c.g, c.b);
    return hex;
}

std::string yesNo(bool value) { return value ? "yes" : "no"; }

std::string kindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Label: return "label";
    case ControlKind::Image: return "image";
    case ControlKind::CheckBox: return "checkbox";
    case ControlKind::Shape: return "shape";
    }
    return "?";
}

std::string alignName(Align align)
{
    switch (align) {
    case Align::Left: return "left";
    case Align::Center: return "center";
    case Align::Right: return "right";
    }
    return "?";
}

std::string fontText(const Font& font)
{
    return escaped(font.family) + "/" + number(font.points) + (font.bold ? "/bold" : "");
}

std::string pictureText(const Picture& picture)
{
    if (picture.file.empty())
        return "none";
    return escaped(picture.file) + "/" + number(picture.widthTwips) + "x" + number(picture.heightTwips);
}

// The entries must keep a fixed order, because changes compares two lists by position. A handler
// cannot be compared, so only its presence is recorded.
std::vector<std::pair<std::string, std::string>> propertiesOf(const Control& c)
{
    return {
        {"kind", kindName(c.kind)},
        {"Left", number(c.Left)},
        {"Top", number(c.Top)},
        {"Width", number(c.Width)},
        {"Height", number(c.Height)},
        {"Visible", yesNo(c.Visible)},
        {"Enabled", yesNo(c.Enabled)},
        {"Caption", escaped(c.Caption)},
        {"Font", fontText(c.font)},
        {"ForeColor", colour(c.ForeColor)},
        {"BackColor", colour(c.BackColor)},
        {"Opaque", yesNo(c.Opaque)},
        {"Border", yesNo(c.Border)},
        {"Alignment", alignName(c.Alignment)},
        {"WordWrap", yesNo(c.WordWrap)},
        {"Picture", pictureText(c.picture)},
        {"Stretch", yesNo(c.Stretch)},
        {"Checked", yesNo(c.Checked)},
        {"BorderColor", colour(c.BorderColor)},
        {"Description", escaped(c.Description)},
        {"Highlighted", yesNo(c.Highlighted)},
        {"Clickable", yesNo(static_cast<bool>(c.onClick))},
    };
}

std::vector<std::pair<std::string, std::string>> propertiesOf(const Form& f)
{
    return {
        {"Caption", escaped(f.Caption)},    {"BackColor", colour(f.BackColor)}, {"Left", number(f.Left)},
        {"Top", number(f.Top)},            {"Width", number(f.Width)},         {"Height", number(f.Height)},
        {"Borderless", yesNo(f.Borderless)}, {"TakesInput", yesNo(f.TakesInput)},
    };
}

// The properties that differ, or all of them when there is nothing to compare with.
std::string changes(const std::vector<std::pair<std::string, std::string>>& before,
                    const std::vector<std::pair<std::string, std::string>>& after)
{
    std::string result;
    // With an empty before list no index passes the size test, so a first sighting writes every
    // property.
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < before.size() && before[i] == after[i])
            continue;
        result += " " + after[i].first + "=" + after[i].second;
    }
    return result;
}

}  // namespace

// The registry keeps a pointer to this recorder until the destructor withdraws it, so the platform
// has to outlive the recorder.
TimelineRecorder::TimelineRecorder(TestPlatform& tp) : tp_(tp) { tp_.screens.setListener(this); }

TimelineRecorder::~TimelineRecorder() { tp_.screens.setListener(nullptr); }

void TimelineRecorder::line(const std::string& what)
{
    text_ += std::to_string(tp_.clock.now()) + " " + what + "\n";
}

// Asks the registry first, then the forms seen at the last observation, which can still name a
// form the registry no longer lists. A form known to neither is written as "?".
std::string TimelineRecorder::nameOf(const Form& form) const
{
    for (const std::string& name : tp_.screens.loadedNames())
        if (tp_.screens.find(name) == &form)
            return name;
    for (const auto& [name, view] : forms_)
        if (view.form == &form)
            return name;
    return "?";
}

void TimelineRecorder::action(const std::string& what) { line("> " + what); }

void TimelineRecorder::formShown(Form& form) { line("shown " + nameOf(form)); }

void TimelineRecorder::formUnloaded(Form& form)
{
    // The name is looked up before the erase, since forms_ may be the last place that holds it.
    // Dropping the view makes a later load under this name record in full.
    const std::string name = nameOf(form);
    line("unloaded " + name);
    forms_.erase(name);
}

void TimelineRecorder::quitRequested() { line("quit"); }

// Lines written by one call share one time and are grouped by kind, so their order does not tell
// whether a sound came before a change on screen. The counters assume that the platform's lists
// only grow.
void TimelineRecorder::observe()
{
    const std::vector<std::string>& played = tp_.sound.played;
    for (; soundsSeen_ < played.size(); ++soundsSeen_)
        line("sound " + escaped(played[soundsSeen_]));
    const std::vector<std::string>& opened = tp_.desktop.opened;
    const std::string workingDirectory = tp_.directory.path().string();
    for (; openedSeen_ < opened.size(); ++openedSeen_) {
        std::string what = opened[openedSeen_];
        // The scratch folder differs from run to run.
        if (what.starts_with(workingDirectory))
            what = "<working directory>" + what.substr(workingDirectory.size());
        line("desktop opens " + escaped(what));
    }
    const std::vector<bool>& busy = tp_.display.busyChanges;
    for (; busySeen_ < busy.size(); ++busySeen_)
        line(std::string("busy pointer ") + (busy[busySeen_] ? "on" : "off"));

    std::vector<std::string> names = tp_.screens.loadedNames();
    // Forgets screens that are no longer loaded, so that one loaded again is not compared with its
    // former self.
    std::erase_if(forms_, [&](const auto& entry) {
        return std::find(names.begin(), names.end(), entry.first) == names.end();
    });
    for (const std::string& name : names)
        observeForm(name, *tp_.screens.find(name));
    observeFiles();
}

void TimelineRecorder::observeForm(const std::string& name, Form& form)
{
    // The desktop brings the descriptions up to date before it shows anything.
    form.describe();
    auto [it, isNew] = forms_.try_emplace(name);
    FormView& view = it->second;
    // A different form under a known name is a fresh load that happened between two observations.
    // Its view is reset so that it is recorded whole and not as a difference from the old form.
    if (view.form != &form) {
        view = FormView{};
        view.form = &form;
        isNew = true;
    }

    const auto window = propertiesOf(form);
    const std::string windowChanges = changes(view.window, window);
    if (!windowChanges.empty())
        line(name + " window" + windowChanges);
    view.window = window;

    for (const Control* control : form.drawingOrder()) {
        auto properties = propertiesOf(*control);
        // Views are kept by control name, so names have to be unique within a form. A control seen
        // for the first time gets an empty list here.
        auto& seen = view.controls[control->name];
        const std::string controlChanges = changes(seen, properties);
        if (!controlChanges.empty())
            line(name + " " + control->name + controlChanges);
        seen = std::move(properties);
    }

    std::vector<std::string> order;
    for (const Control* control : form.drawingOrder())
        order.push_back(control->name);
    // Only the part from the first difference on is written. If "a b c d" becomes "a c d b", the
    // orders agree at index 0 only, and the line reads "drawing order from 1: c d b".
    if (order != view.order) {
        std::size_t first = 0;
        while (first < order.size() && first < view.order.size() && order[first] == view.order[first])
            ++first;
        std::string tail;
        for (std::size_t i = first; i < order.size(); ++i)
            tail += " " + order[i];
        line(name + " drawing order from " + std::to_string(first) + ":" + tail);
        view.order = std::move(order);
    }
}

// Compares whole contents, so a file rewritten with the same bytes leaves no line. The sorted map
// makes the output independent of the order in which the directory is walked. Where a name exists
// both on disk and in the platform's files, insert keeps the one from disk.
void TimelineRecorder::observeFiles()
{
    std::map<std::string, std::string> now;
    std::error_code error;
    // The error_code forms are used so that a failure while walking ends the loop instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(tp_.directory.path(), error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        now[std::filesystem::relative(it->path(), tp_.directory.path()).generic_string()] =
            std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The saved game is kept by the platform's files, the documents in the folder.
    now.insert(tp_.files.files.begin(), tp_.files.files.end());
    for (const auto& [file, bytes] : now) {
        auto seen = files_.find(file);
        if (seen == files_.end() || seen->second != bytes)
            line("file " + escaped(file) + " = " + escaped(bytes));
    }
    for (const auto& [file, bytes] : files_)
        if (!now.contains(file))
            line("file " + escaped(file) + " removed");
    files_ = std::move(now);
}

Session::Session() = default;

// Throws when the screen is absent, so a script that has drifted from the program stops at the
// step that went wrong.
Form& Session::screen(const std::string& name)
{
    Form* form = tp.screens.find(name);
    if (form == nullptr)
        throw std::logic_error(name + " is not loaded");
    return *form;
}

Control& Session::control(const std::string& screenName, const std::string& controlName)
{
    Control* found = screen(screenName).findControl(controlName);
    if (found == nullptr)
        throw std::logic_error(screenName + " has no control " + controlName);
    return *found;
}

void Session::start()
{
    recorder.action("start");
    startProgram(tp.platform, tp.state);
    // Collecting waits until the program's code has returned, and observing comes last, so the
    // record shows the state the step settled in. The input steps below keep this order.
    tp.screens.collect();
    recorder.observe();
}

void Session::click(const std::string& screenName, const std::string& controlName)
{
    recorder.action("click " + screenName + " " + controlName);
    screen(screenName).click(control(screenName, controlName));
    tp.screens.collect();
    recorder.observe();
}

void Session::toggle(const std::string& screenName, const std::string& controlName)
{
    recorder.action("toggle " + screenName + " " + controlName);
    Control& box = control(screenName, controlName);
    // The box changes before the click is delivered, so its handler sees the new value.
    box.Checked = !box.Checked;
    screen(screenName).click(box);
    tp.screens.collect();
    recorder.observe();
}

void Session::key(const std::string& screenName, int key)
{
    recorder.action("key " + screenName + " " + std::to_string(key));
    screen(screenName).keyPress(key);
    tp.screens.collect();
    recorder.observe();
}

// Moves the die so that its top left corner lands on left, top. Pointer positions are relative to
// the label, and it is held at its centre.
void Session::drag(const std::string& screenName, int die, float left, float top, int buttons)
{
    const std::string name = "Label4(" + std::to_string(die) + ")";
    recorder.action("drag " + screenName + " " + name + " to " + number(left) + "," + number(top) + " buttons " +
                    std::to_string(buttons));
    Form& form = screen(screenName);
    Control& label = control(screenName, name);
    form.mouseDown(label, buttons, label.Width / 2, label.Height / 2);
    // For a label at 100 with width 40 and a target of 300, x is 300 - 100 + 20 = 220, which is
    // 200 past the press at 20 and so shifts the label by 200.
    form.mouseMove(label, buttons, left - label.Left + label.Width / 2, top - label.Top + label.Height / 2);
    // Observed before the release as well, so the record shows the screen in mid-drag.
    recorder.observe();
    // The centre again, as the label is expected to have followed the pointer.
    form.mouseUp(label, buttons, label.Width / 2, label.Height / 2);
    tp.screens.collect();
    recorder.observe();
}

// The inset is measured from the target's top left corner: a target at 600 with an inset of 30
// puts the die at 630.
void Session::dragOnto(const std::string& screenName, int die, const std::string& targetName, float inset)
{
    const Control& target = control(screenName, targetName);
    drag(screenName, die, target.Left + inset, target.Top + inset);
}

void Session::closeWindow(const std::string& screenName)
{
    recorder.action("close " + screenName);
    screen(screenName).closeRequested();
    tp.screens.collect();
    recorder.observe();
}

// Goes from deadline to deadline and observes after each, so a change carries the time of the tick
// that caused it. With one timer of 100, a wait of 250 takes steps of 100, 100 and 50.
void Session::wait(std::int64_t ms)
{
    recorder.action("wait " + std::to_string(ms));
    while (ms > 0) {
        const std::int64_t next = tp.clock.nextDeadline();
        // A negative deadline means nothing is scheduled, so the rest is taken in one step. The
        // minimum of 1 keeps a deadline of 0 from looping without progress.
        const std::int64_t step = next < 0 || next > ms ? ms : std::max<std::int64_t>(next, 1);
        tp.advance(step);
        ms -= step;
        recorder.observe();
    }
}

void Session::waitUntil(const std::function<bool()>& condition, std::int64_t limitMs)
{
    recorder.action("wait until ready");
    while (!condition()) {
        // The condition is tested before the limit, so one that comes true exactly when the time
        // runs out still counts.
        if (limitMs <= 0)
            throw std::logic_error("the session waited in vain");
        const std::int64_t next = tp.clock.nextDeadline();
        const std::int64_t step = next < 0 || next > limitMs ? limitMs : std::max<std::int64_t>(next, 1);
        tp.advance(step);
        limitMs -= step;
        recorder.observe();
    }
}

// Writes no action line; the file appears in the record at the next observation.
void Session::writeFile(const std::string& name, const std::string& bytes)
{
    tp.files.write(name, bytes);
}

void Session::writeDocument(const std::string& name, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next step reads them.
    std::ofstream(tp.directory.path() / name, std::ios::binary) << bytes;
}

}  // namespace brinemark::testing
