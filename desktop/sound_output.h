#pragma once

#include <QString>

namespace brinemark {

// The sound module's player: plays a WAV file in the background, cutting off the one playing.
// It lives in a module of its own so that the audio libraries load only with the first sound.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString& file) = 0;
};

}  // namespace brinemark

// The module's entry point, looked up by this name when the module is loaded.
extern "C" brinemark::SoundOutput* brinemark_create_sound_output();
