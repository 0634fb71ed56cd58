#pragma once

#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include <sys/types.h>
#include <time.h>

#include <QObject>
#include <QStringList>

#include "platform.h"
#include "wave_file.h"

namespace brinemark {

class SoundOutput;

// Plays WAV files through the sound module, which is loaded with the first sound: until then
// the program carries none of the audio libraries. A sound is handed on when the event loop is
// about to wait, once it has drawn what the same event changed, so that waking the sound's thread
// never holds up that frame; the module loads on a thread of its own.
class QtSoundPlayer final : public SoundPlayer {
public:
    explicit QtSoundPlayer(std::filesystem::path workingDirectory);
    ~QtSoundPlayer() override;

    // False for a file that cannot be played, and once the module turned out to be missing.
    bool play(const std::string& name) override;
    // Reads the sound on a thread of its own; its first play takes it from there.
    void prepare(const std::string& name) override;

private:
    // Read once and kept: a click's sound costs a look at its file, not a read.
    struct KeptSound {
        std::filesystem::path file;
        off_t size = 0;
        timespec changed{};
        WaveSound sound;
    };
    // A size of -1: the file could not be looked at once read, and the sound is not kept.
    static std::optional<KeptSound> readSound(const std::filesystem::path& folder, const std::string& name);
    std::optional<WaveSound> soundNamed(const std::string& name);
    std::optional<WaveSound> cachedSound(const std::string& name);
    void handOn();
    void loadModule();

    std::filesystem::path workingDirectory_;
    QStringList moduleCandidates_;
    QByteArray clientName_;
    std::unique_ptr<QObject> handOff_;  // the hand-off's connection ends with it
    bool handOffArmed_ = false;
    std::map<std::string, KeptSound> sounds_;
    std::map<std::string, std::future<std::optional<KeptSound>>> preparing_;
    std::optional<WaveSound> next_;  // asked for, not yet handed on

    std::mutex mutex_;  // guards what follows, shared with the loading thread
    std::unique_ptr<SoundOutput> output_;
    bool loadStarted_ = false;
    bool loadEnded_ = false;
    std::optional<WaveSound> waiting_;  // the latest sound handed on while the module loads
    std::thread loader_;
};

class QtPictureLoader final : public PictureLoader {
public:
    explicit QtPictureLoader(std::filesystem::path workingDirectory);
    std::optional<Picture> load(const std::string& name) override;

private:
    std::filesystem::path workingDirectory_;
};

class QtRandom final : public RandomSource {
public:
    QtRandom();
    void reseed() override;
    double draw() override;

private:
    std::mt19937_64 engine_;
};

class QtDisplay final : public Display {
public:
    float widthTwips() const override;
    float heightTwips() const override;
    void setBusy(bool busy) override;

private:
    bool busy_ = false;
};

// Opens through the desktop's own handler; what it cannot open goes to Qt's warning output.
class QtDesktopHandler final : public DesktopHandler {
public:
    bool openUrl(const std::string& url) override;
    bool openFile(const std::filesystem::path& file) override;
    void reportNotOpened(const std::string& message) override;
};

}  // namespace brinemark
