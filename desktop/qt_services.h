#pragma once

#include <filesystem>
#include <random>

#include <QObject>
#include <QPointer>

#include "platform.h"

class QSoundEffect;

namespace brinemark {

// Plays WAV files through QSoundEffect. One QSoundEffect plays once and is deleted when it
// stops: a reused one goes silent after a few plays.
class QtSoundPlayer final : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit QtSoundPlayer(std::filesystem::path workingDirectory);
    ~QtSoundPlayer() override;

    bool play(const std::string& name) override;

private:
    void discard(QSoundEffect* effect);

    std::filesystem::path workingDirectory_;
    QPointer<QSoundEffect> playing_;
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

class QtDesktopHandler final : public DesktopHandler {
public:
    bool openUrl(const std::string& url) override;
    bool openFile(const std::filesystem::path& file) override;
};

}  // namespace brinemark
