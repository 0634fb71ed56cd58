#pragma once

// What the benchmarks share: the machine's services as cheap stand-ins, a virtual clock, every
// screen of the game, and registration that can fix the number of iterations so that an
// instruction count (callgrind) divides by a known number.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "all_screens.h"
#include "global_state.h"
#include "memory_files.h"
#include "platform.h"
#include "screen_registry.h"
#include "virtual_clock.h"

namespace brinemark::bench {

class SilentSound final : public SoundPlayer {
public:
    bool play(const std::string&) override
    {
        ++requests;
        return true;
    }
    long requests = 0;
};

// Every picture exists and is 65 x 65 logical pixels.
class SquarePictures final : public PictureLoader {
public:
    std::optional<Picture> load(const std::string& name) override { return Picture{name, 975, 975}; }
};

// Throws come from scripts, taken in turn at every reseed and cycled; draws beyond a script
// come from a small generator restarted with each script, so every game draws the same.
class ScriptedDraws final : public RandomSource {
public:
    // The draws that show these faces on the dice at home (0 for a die not at home).
    void addThrow(const std::vector<int>& faces)
    {
        std::vector<double> script;
        for (int face : faces) {
            if (face == 0) {
                script.push_back(0.5);
            } else {
                script.push_back(0.015);  // one repeat
                script.push_back((face - 0.5) / 6.0);
            }
        }
        scripts_.push_back(std::move(script));
    }
    void restart() { next_ = 0; }

    void reseed() override
    {
        current_ = scripts_.empty() ? nullptr : &scripts_[next_++ % scripts_.size()];
        position_ = 0;
        state_ = 88172645463325252ull;
    }
    double draw() override
    {
        if (current_ && position_ < current_->size())
            return (*current_)[position_++];
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) * 0x1.0p-53;
    }

private:
    std::vector<std::vector<double>> scripts_;
    const std::vector<double>* current_ = nullptr;
    std::size_t position_ = 0;
    std::size_t next_ = 0;
    std::uint64_t state_ = 88172645463325252ull;
};

class FixedDisplay final : public Display {
public:
    float widthTwips() const override { return 15360; }
    float heightTwips() const override { return 11520; }
    void setBusy(bool) override {}
};

class NoDesktop final : public DesktopHandler {
public:
    void openUrl(const std::string&, const std::string&) override {}
    void openFile(const std::filesystem::path&, const std::string&) override {}
    void reportNotOpened(const std::string&) override {}
};

// The game's screens on a virtual clock with the stand-ins above.
struct GameOnVirtualClock {
    GameOnVirtualClock() { defineScreens(platform, state); }

    // Runs the clock from deadline to deadline until done() holds or no timer runs.
    template <typename Done>
    void runUntil(Done done)
    {
        while (!done()) {
            const std::int64_t wait = clock.nextDeadline();
            if (wait < 0)
                return;
            clock.advance(wait);
        }
    }

    VirtualClock clock;
    ScreenRegistry screens;
    SilentSound sound;
    SquarePictures pictures;
    ScriptedDraws random;
    FixedDisplay display;
    NoDesktop desktop;
    testing::MemoryFiles files;
    Platform platform{clock, screens, sound, pictures, random, display, desktop, files, std::filesystem::temp_directory_path()};
    GlobalState state;
};

// Registers a benchmark; with BRINEMARK_BENCH_ITERATIONS set it runs exactly that many iterations.
template <typename Function>
benchmark::internal::Benchmark* registerBenchmark(const char* name, Function function)
{
    auto* registered = benchmark::RegisterBenchmark(name, function);
    if (const char* fixed = std::getenv("BRINEMARK_BENCH_ITERATIONS"))
        registered->Iterations(std::atol(fixed));
    return registered;
}

}  // namespace brinemark::bench
