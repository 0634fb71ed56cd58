// Reading WAV files into the samples the sound server plays.

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "wave_file.h"

namespace brinemark {
namespace {

// Writes the lowest byte first, as WAV files store numbers. 44100 is 0xAC44, so le(44100, 4) gives
// 44 AC 00 00.
QByteArray le(std::uint32_t value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return bytes;
}

// The stated size is separate from the body so that a case can claim more data than it has. A body
// of odd length is followed by a zero byte that the size leaves out: the seven bytes of "INFOabc"
// state 7 but take up 8.
QByteArray chunk(const char* id, const QByteArray& body, std::uint32_t statedSize)
{
    QByteArray bytes = QByteArray(id, 4) + le(statedSize, 4) + body;
    if (body.size() % 2 == 1)
        bytes.append('\0');
    return bytes;
}
QByteArray chunk(const char* id, const QByteArray& body) { return chunk(id, body, body.size()); }

// The frame size follows from the channels and bits unless one is given: two channels of 24 bits
// make 6 bytes. The compressed case gives its own, since 1 * 4 / 8 would come to 0.
QByteArray format(int tag, int channels, int rate, int bits, int blockAlign = -1)
{
    const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
    return le(tag, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) + le(align, 2) + le(bits, 2);
}

// The size counts the four letters of "WAVE" and the chunks, but not the eight bytes before them.
QByteArray riff(const QByteArray& chunks) { return "RIFF" + le(4 + chunks.size(), 4) + "WAVE" + chunks; }

TEST(WaveFile, SamplesAreFoundBehindAnyOtherChunksAndBrokenFilesAreRefused)
{
    const QByteArray samples(400, '\x11');
    // After the 16 common bytes comes the length of the extension, 22, made up of 2 + 4 + 2 + 14
    // bytes.
    const QByteArray extensible = format(0xFFFE, 2, 48000, 32) + le(22, 2) + le(32, 2) + le(3, 4) + le(3, 2) +
                                  QByteArray(14, '\0');  // sub-format IEEE float
    const struct {
        const char* what;
        QByteArray file;
        bool read;
        // This and the numbers after it are compared only when read is true; refused files leave
        // them empty.
        WaveSound::Sample sample;
        int channels, rate, frameBytes;
    } cases[] = {
        {"16-bit mono", riff(chunk("fmt ", format(1, 1, 44100, 16)) + chunk("data", samples)), true,
         WaveSound::Sample::Signed16, 1, 44100, 400},
        {"8-bit stereo behind a list of odd length",
         riff(chunk("LIST", QByteArray("INFOabc", 7)) + chunk("fmt ", format(1, 2, 22050, 8)) + chunk("data", samples)),
         true, WaveSound::Sample::Unsigned8, 2, 22050, 400},
        {"24-bit stereo, a partial frame at the end",
         riff(chunk("fmt ", format(1, 2, 44100, 24)) + chunk("data", samples.left(397))), true,
         WaveSound::Sample::Signed24, 2, 44100, 396},
        {"floating point, extensible", riff(chunk("fmt ", extensible) + chunk("data", samples)), true,
         WaveSound::Sample::Float32, 2, 48000, 400},
        {"data said to be longer than the file",
         riff(chunk("fmt ", format(1, 1, 44100, 16)) + chunk("data", samples, 1 << 30)), true,
         WaveSound::Sample::Signed16, 1, 44100, 400},
        {"text", QByteArray("RIFF but not really a wave file"), false, {}, 0, 0, 0},
        {"no data", riff(chunk("fmt ", format(1, 1, 44100, 16))), false, {}, 0, 0, 0},
        {"data before its format", riff(chunk("data", samples) + chunk("fmt ", format(1, 1, 44100, 16))), false, {}, 0,
         0, 0},
        {"compressed", riff(chunk("fmt ", format(2, 1, 44100, 4, 256)) + chunk("data", samples)), false, {}, 0, 0, 0},
        {"no channels", riff(chunk("fmt ", format(1, 0, 44100, 16, 2)) + chunk("data", samples)), false, {}, 0, 0, 0},
        {"a frame size that does not fit", riff(chunk("fmt ", format(1, 2, 44100, 16, 3)) + chunk("data", samples)),
         false, {}, 0, 0, 0},
        {"a format chunk cut short", riff(chunk("fmt ", format(1, 1, 44100, 16).left(10))), false, {}, 0, 0, 0},
        {"empty data", riff(chunk("fmt ", format(1, 1, 44100, 16)) + chunk("data", {})), false, {}, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sound = parseWave(c.file);
        ASSERT_EQ(sound.has_value(), c.read);
        if (!sound)
            continue;
        EXPECT_EQ(sound->sample, c.sample);
        EXPECT_EQ(sound->channels, c.channels);
        EXPECT_EQ(sound->sampleRate, c.rate);
        // The partial frame shows here: 397 bytes hold 66 whole frames of 6 bytes, so 396 are
        // expected.
        EXPECT_EQ(sound->frames, samples.left(c.frameBytes));
    }
}

}  // namespace
}  // namespace brinemark
