#pragma once

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "global_state.h"
#include "memory_files.h"
#include "platform.h"
#include "scratch_directory.h"
#include "screen_registry.h"
#include "virtual_clock.h"

namespace brinemark::testing {

// A caption read as a player reads a number off the screen: its leading whole number, 0 when it
// does not start with one.
inline int numericValue(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), 1'000'000L);
    return static_cast<int>(negative ? -value : value);
}

class RecordingSound final : public SoundPlayer {
public:
    bool play(const std::string& name) override
    {
        played.push_back(name);
        return true;
    }
    std::vector<std::string> played;
};

// Pictures that exist unless named missing; each is 65 x 65 logical pixels.
class FakePictures final : public PictureLoader {
public:
    std::optional<Picture> load(const std::string& name) override
    {
        requested.push_back(name);
        if (missing.contains(name))
            return std::nullopt;
        return Picture{name, 975, 975};
    }
    std::set<std::string> missing;
    std::vector<std::string> requested;
};

// Draws scripted per throw: every reseed starts the next script; once a script runs out the
// draws come from a fixed-seed generator.
class ScriptedRandom final : public RandomSource {
public:
    void reseed() override
    {
        current.clear();
        if (!scripts.empty()) {
            current = scripts.front();
            scripts.pop_front();
        }
        ++reseeds;
    }
    double draw() override
    {
        if (!current.empty()) {
            const double value = current.front();
            current.pop_front();
            return value;
        }
        return std::uniform_real_distribution<double>(0.0, 1.0)(fallback);
    }
    // The draws that make a throw show these faces on the dice at home (0 for a die not at home).
    void scriptThrow(const std::vector<int>& faces)
    {
        std::deque<double> script;
        for (int face : faces) {
            if (face == 0) {
                script.push_back(0.5);  // repeats drawn for a die that is not thrown
            } else {
                script.push_back(0.015);  // one repeat
                script.push_back((face - 0.5) / 6.0);
            }
        }
        scripts.push_back(script);
    }
    std::deque<std::deque<double>> scripts;
    std::deque<double> current;
    std::mt19937 fallback{12345};
    int reseeds = 0;
};

class FixedDisplay final : public Display {
public:
    float widthTwips() const override { return width; }
    float heightTwips() const override { return height; }
    void setBusy(bool busy) override { busyChanges.push_back(busy); }
    float width = 15360, height = 11520;
    std::vector<bool> busyChanges;
};

class RecordingDesktop final : public DesktopHandler {
public:
    void openUrl(const std::string& url, const std::string& notOpened) override
    {
        opened.push_back(url);
        if (!handles)
            reportNotOpened(notOpened);
    }
    void openFile(const std::filesystem::path& file, const std::string& notOpened) override
    {
        opened.push_back(file.string());
        if (!handles)
            reportNotOpened(notOpened);
    }
    void reportNotOpened(const std::string& message) override { reported.push_back(message); }
    bool handles = true;  // false: the desktop has no program for anything
    std::vector<std::string> opened;
    std::vector<std::string> reported;
};

// The texts in a language the test writes: its table's translations, and every other text as
// written, or marked "[...]" when markEverything is set so that a text missing a lookup shows.
class ScriptedTranslator final : public Translator {
public:
    std::string translate(const char* context, const char* english) const override
    {
        if (const auto found = table.find({context, english}); found != table.end())
            return found->second;
        return markEverything ? "[" + std::string(english) + "]" : english;
    }
    std::string language() const override { return code; }

    std::map<std::pair<std::string, std::string>, std::string> table;
    bool markEverything = false;
    std::string code;
};

// Which screens were shown, in order, as the desktop would raise their windows.
class RecordingListener final : public ScreenRegistry::Listener {
public:
    void formShown(Form& form) override { shown.push_back(&form); }
    void formUnloaded(Form&) override {}
    void quitRequested() override { quit = true; }
    std::vector<Form*> shown;
    bool quit = false;
};

// The recording services, a virtual clock and every screen of the game. The screens find their
// pictures through pictureSource when one is given, and get the fakes otherwise.
struct TestPlatform {
    // desktopHandler, when given, takes the recording desktop's place.
    explicit TestPlatform(PictureLoader* pictureSource = nullptr, DesktopHandler* desktopHandler = nullptr);

    ScratchDirectory directory;
    VirtualClock clock;
    ScreenRegistry screens;
    RecordingSound sound;
    FakePictures pictures;
    ScriptedRandom random;
    FixedDisplay display;
    RecordingDesktop desktop;
    MemoryFiles files;  // the saved game
    RecordingListener windows;
    ScriptedTranslator translator;  // English unless a test scripts it before opening a screen
    Platform platform;
    GlobalState state;

    // Runs ms of virtual time and then, as the program does after every event, destroys closed screens.
    void advance(std::int64_t ms)
    {
        clock.advance(ms);
        screens.collect();
    }
    // The screen shown last, on top of the others.
    Form* topmost() const { return windows.shown.empty() ? nullptr : windows.shown.back(); }
    template <typename ScreenType>
    ScreenType& screen(const char* name)
    {
        Form* form = screens.find(name);
        if (form == nullptr)
            throw std::logic_error(std::string(name) + " is not loaded");
        return static_cast<ScreenType&>(*form);
    }
    std::vector<std::string> takeSounds()
    {
        std::vector<std::string> sounds;
        sounds.swap(sound.played);
        return sounds;
    }
};

}  // namespace brinemark::testing
