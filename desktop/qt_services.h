#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <QObject>

#include "platform.h"

namespace brinemark {

// Plays sound files through libcanberra. Its calls wait for the sound server (connecting, starting
// a stream), so they run on a thread of the player's own, started with the first sound; only the
// latest sound asked for while that thread is busy plays. The library reads the very file the
// player checked, so nothing put at its name afterwards can hold it up.
class QtSoundPlayer final : public SoundPlayer {
public:
    explicit QtSoundPlayer(std::filesystem::path workingDirectory);
    // Waits a moment at most for the player's thread: a sound server that does not answer is left
    // to it, and the program ends without them.
    ~QtSoundPlayer() override;

    // False when the name finds no regular file; a file the library cannot play is silent.
    bool play(const std::string& name) override;

    struct Queue;  // what the player's thread works on, shared with it: it may outlive the player

private:
    std::filesystem::path workingDirectory_;
    std::shared_ptr<Queue> queue_;
    std::thread thread_;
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

// Opens through the desktop's own handler; what it cannot open leaves one line on standard error.
class QtDesktopHandler final : public DesktopHandler {
public:
    void openUrl(const std::string& url, const std::string& notOpened) override;
    void openFile(const std::filesystem::path& file, const std::string& notOpened) override;
    void reportNotOpened(const std::string& message) override;
};

}  // namespace brinemark
