#pragma once

#include <filesystem>
#include <memory>
#include <random>

#include <QMessageBox>
#include <QPointer>

#include "platform.h"

namespace brinemark {

class SoundOutput;

// Plays WAV files through the sound module, which is loaded with the first sound: until then
// the program carries none of the audio libraries.
class QtSoundPlayer final : public SoundPlayer {
public:
    explicit QtSoundPlayer(std::filesystem::path workingDirectory);
    ~QtSoundPlayer() override;

    bool play(const std::string& name) override;

private:
    SoundOutput* output();

    std::filesystem::path workingDirectory_;
    std::unique_ptr<SoundOutput> output_;
    bool loadTried_ = false;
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

// Opens through the desktop's own handler; what it cannot open is said in a message box over
// the active window.
class QtDesktopHandler final : public DesktopHandler {
public:
    ~QtDesktopHandler() override;
    bool openUrl(const std::string& url) override;
    bool openFile(const std::filesystem::path& file) override;
    void tellNotOpened(const std::string& message) override;

private:
    QPointer<QMessageBox> message_;
};

}  // namespace brinemark
