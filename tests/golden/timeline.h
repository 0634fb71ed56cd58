#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "screen_registry.h"
#include "test_platform.h"

namespace brinemark::testing {

// Writes down, with its millisecond on the virtual clock, everything a player could see or hear
// change: every property of every control and window, the drawing order, screens shown and
// unloaded, sounds asked for, files written in the working directory, addresses and documents
// handed to the desktop and the busy pointer. A new screen is written out in full.
class TimelineRecorder final : public ScreenRegistry::Listener {
public:
    explicit TimelineRecorder(TestPlatform& tp);
    ~TimelineRecorder() override;

    // A line saying what the player does next.
    void action(const std::string& what);
    // Compares everything with what was seen last and writes the differences.
    void observe();
    const std::string& text() const { return text_; }

    void formShown(Form& form) override;
    void formUnloaded(Form& form) override;
    void quitRequested() override;

private:
    using Properties = std::vector<std::pair<std::string, std::string>>;
    struct FormView {
        const Form* form = nullptr;
        Properties window;
        std::vector<std::string> order;
        std::map<std::string, Properties> controls;
    };

    std::string nameOf(const Form& form) const;
    void line(const std::string& what);
    void observeForm(const std::string& name, Form& form);
    void observeFiles();

    TestPlatform& tp_;
    std::string text_;
    std::map<std::string, FormView> forms_;
    std::map<std::string, std::string> files_;
    std::size_t soundsSeen_ = 0, openedSeen_ = 0, busySeen_ = 0;
};

// A scripted session: the program started on the virtual clock, driven by control names as a
// player would drive it, with the recorder watching after every event and every timer tick.
class Session {
public:
    Session();

    Form& screen(const std::string& name);
    Control& control(const std::string& screenName, const std::string& controlName);

    void start();
    void click(const std::string& screenName, const std::string& controlName);
    void toggle(const std::string& screenName, const std::string& controlName);
    void key(const std::string& screenName, int key);
    // Drags a die by its middle so that its top-left corner ends at (left, top), and lets go.
    void drag(const std::string& screenName, int die, float left, float top, int buttons = LeftButton);
    void dragOnto(const std::string& screenName, int die, const std::string& targetName, float inset = 50);
    void closeWindow(const std::string& screenName);
    // Runs the clock for ms, stopping at every timer deadline to look.
    void wait(std::int64_t ms);
    // Runs the clock until the condition holds (looking at each deadline), at most limitMs.
    void waitUntil(const std::function<bool()>& condition, std::int64_t limitMs);
    void scriptThrow(const std::vector<int>& faces) { tp.random.scriptThrow(faces); }
    // A file the game keeps (the saved game), and a document in its working directory.
    void writeFile(const std::string& name, const std::string& bytes);
    void writeDocument(const std::string& name, const std::string& bytes);

    TestPlatform tp;
    TimelineRecorder recorder{tp};
};

}  // namespace brinemark::testing
