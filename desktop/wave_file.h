#pragma once

#include <optional>

#include <QByteArray>

namespace brinemark {

// The samples of a WAV file, as a sound server takes them.
struct WaveSound {
    enum class Sample { Unsigned8, Signed16, Signed24, Signed32, Float32 };
    Sample sample = Sample::Signed16;
    int channels = 0;
    int sampleRate = 0;
    QByteArray frames;  // little-endian, interleaved, whole frames only
};

// The PCM or floating-point samples of a RIFF WAVE file; nothing when it is not one or holds none.
std::optional<WaveSound> parseWave(const QByteArray& file);

}  // namespace brinemark
