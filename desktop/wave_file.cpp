/*
 * Walks the chunks of a RIFF WAVE file, keeping the format from "fmt " until a later "data" chunk
 * supplies the sample bytes. Data met before a format is passed over, and an unlisted format ends
 * the parse with nothing. littleEndian checks no bounds, so each read depends on a size test made
 * before it.
 */
#include "wave_file.h"

#include <cstdint>

namespace brinemark {

namespace {

std::uint32_t littleEndian(const QByteArray& bytes, qsizetype at, int size)
{
    std::uint32_t value = 0;
    // Starts at the last, most significant byte: 44 AC gives AC, then AC44, which is 44100. The
    // unsigned cast stops bytes above 7F from being sign-extended.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

constexpr std::uint16_t Pcm = 1, IeeeFloat = 3, Extensible = 0xFFFE;

}  // namespace

std::optional<WaveSound> parseWave(const QByteArray& file)
{
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<WaveSound> sound;
    int blockAlign = 0;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = littleEndian(file, at + 4, 4);
        const qsizetype body = at + 8;
        // A chunk may claim more than the file holds, so reads go by what is really there.
        const qsizetype available = std::min(size, file.size() - body);
        if (id == "fmt " && available >= 16) {
            std::uint16_t format = littleEndian(file, body, 2);
            if (format == Extensible && available >= 26)
                format = littleEndian(file, body + 24, 2);  // the sub-format's first two bytes
            const int channels = littleEndian(file, body + 2, 2);
            const std::uint32_t rate = littleEndian(file, body + 4, 4);
            blockAlign = littleEndian(file, body + 12, 2);
            const int bits = littleEndian(file, body + 14, 2);
            WaveSound found;
            if (format == Pcm && bits == 8)
                found.sample = WaveSound::Sample::Unsigned8;
            else if (format == Pcm && bits == 16)
                found.sample = WaveSound::Sample::Signed16;
            else if (format == Pcm && bits == 24)
                found.sample = WaveSound::Sample::Signed24;
            else if (format == Pcm && bits == 32)
                found.sample = WaveSound::Sample::Signed32;
            else if (format == IeeeFloat && bits == 32)
                found.sample = WaveSound::Sample::Float32;
            else
                return std::nullopt;
            // Also keeps blockAlign above zero for the remainder taken below; 2 channels of 16
            // bits need 4.
            if (channels < 1 || channels > 8 || rate < 1000 || rate > 384000 || blockAlign != channels * bits / 8)
                return std::nullopt;
            found.channels = channels;
            found.sampleRate = static_cast<int>(rate);
            sound = found;
        } else if (id == "data" && sound) {
            // Drops a partial last frame: 10 bytes at 4 per frame leave 8.
            const qsizetype whole = available - available % blockAlign;
            if (whole <= 0)
                return std::nullopt;
            sound->frames = file.mid(body, whole);
            return sound;
        }
        at = body + size + (size % 2);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}  // namespace brinemark
