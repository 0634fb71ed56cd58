#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "controls.h"
#include "translation.h"

namespace brinemark {

class Clock;
class ScreenRegistry;

// Plays a named sound ("wav\key.wav") in the background, cutting off the one playing.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // True when the platform accepted the sound. A name that cannot be played is silent.
    virtual bool play(const std::string& name) = 0;
};

class PictureLoader {
public:
    virtual ~PictureLoader() = default;
    // Finds a picture by name ("Images\logo3.jpg"); nothing when it is missing or unreadable.
    virtual std::optional<Picture> load(const std::string& name) = 0;
};

// Uniform draws in [0, 1).
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual void reseed() = 0;  // from the time of day
    virtual double draw() = 0;
};

class Display {
public:
    virtual ~Display() = default;
    virtual float widthTwips() const = 0;
    virtual float heightTwips() const = 0;
    // The application-wide busy pointer.
    virtual void setBusy(bool busy) = 0;
};

// The desktop's default handler for documents and web addresses.
class DesktopHandler {
public:
    virtual ~DesktopHandler() = default;
    // When nothing takes the address or the file, at once or once the handler has given up,
    // notOpened is reported as reportNotOpened reports it.
    virtual void openUrl(const std::string& url, const std::string& notOpened) = 0;
    virtual void openFile(const std::filesystem::path& file, const std::string& notOpened) = 0;
    // Leaves a line saying what could not be opened and why where a terminal or the journal keeps
    // it; the player sees nothing.
    virtual void reportNotOpened(const std::string& message) = 0;
};

// The files the game keeps in its working directory ("lastgame.inf"). A name is matched without
// regard to letter case, as the game's own files are.
class GameFiles {
public:
    virtual ~GameFiles() = default;
    // The first maxBytes bytes of the file, read only when it is a regular file (a link to one
    // included); nothing when it is missing, is anything else, or cannot be read.
    virtual std::optional<std::string> read(const std::string& name, std::size_t maxBytes) = 0;
    // Writes the file whole or not at all, so that it holds either what it held or the contents.
    // False when the contents were not written.
    virtual bool write(const std::string& name, const std::string& contents) = 0;
};

// Everything a screen needs from the machine it runs on.
struct Platform {
    Clock& clock;
    ScreenRegistry& screens;
    SoundPlayer& sound;
    PictureLoader& pictures;
    RandomSource& random;
    Display& display;
    DesktopHandler& desktop;
    GameFiles& files;
    std::filesystem::path workingDirectory;
    Translator& translator = untranslated();
};

inline constexpr float TwipsPerPixel = 15.0f;

}  // namespace brinemark
