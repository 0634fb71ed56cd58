#pragma once

#include "wave_file.h"

namespace brinemark {

// The sound module's player: plays a sound in the background, cutting off the one playing.
// play() never waits for the sound server.
// It lives in a module of its own so that the audio libraries load only with the first sound.
// A sound requested while no sound server answers is lost, never the sound itself: the next
// request looks for the server again.
class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual void play(const WaveSound& sound) = 0;
};

}  // namespace brinemark

// The module's entry point, looked up by this name when the module is loaded. The client name
// is what the sound server shows for the program.
extern "C" brinemark::SoundOutput* brinemark_create_sound_output(const char* clientName);
