#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include <QObject>
#include <QThreadPool>

#include "platform.h"

struct ca_context;

namespace brinemark {

// Plays sound files through libcanberra. Its calls wait for the sound server (connecting, starting
// a stream), so they run on a thread of the player's own, started with the first sound; only the
// latest sound asked for while that thread is busy plays.
class QtSoundPlayer final : public SoundPlayer {
public:
    explicit QtSoundPlayer(std::filesystem::path workingDirectory);
    ~QtSoundPlayer() override;

    // False when the name finds no regular file; a file the library cannot play is silent.
    bool play(const std::string& name) override;

private:
    void playLatest();

    std::filesystem::path workingDirectory_;
    std::mutex mutex_;
    std::optional<std::string> next_;  // the file to play next, shared with the player's thread
    ca_context* context_ = nullptr;    // the player's thread's alone
    QThreadPool thread_;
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
