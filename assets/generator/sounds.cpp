/*
 * Synthesises the game's sounds and writes them as 16-bit mono WAV files. The builders add up
 * decaying sines, filtered noise and gliding tones into a Signal, a run of samples at kSampleRate
 * whose level is free. mix layers one signal onto another at a given time, and shape applies an
 * envelope measured from the signal's own start, so a part is shaped before it is mixed in.
 * writeSounds then passes each result through finish, which sets the level, and waveFile, which
 * adds the header.
 */
#include "sounds.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace brinemark::assets {

namespace {

using Signal = std::vector<double>;
constexpr double kTwoPi = 2 * std::numbers::pi;

int sampleCount(double seconds)
{
    return static_cast<int>(std::lround(seconds * kSampleRate));
}

// A fixed-seed generator so that every build writes the same sounds.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next()  // in [-1, 1)
    {
        // Unsigned arithmetic wraps at 32 bits, and the generator relies on that.
        state_ = state_ * 1664525u + 1013904223u;
        // Drops the low 8 bits, the least random ones in this kind of generator. The remaining 24
        // bits divided by 2^23 give 0 up to just under 2, and subtracting 1 centres the range.
        return static_cast<double>(state_ >> 8) / (1u << 23) - 1.0;
    }
    // Each call uses up one number, so adding or removing a call changes all the later draws of
    // the same sound.
    double between(double low, double high) { return low + (next() + 1) / 2 * (high - low); }

private:
    std::uint32_t state_;
};

// Adds sound into the target, scaled by gain, and lengthens the target with silence when the sound
// runs past its end. Overlapping sounds sum and may exceed 1, which finish evens out. atSeconds
// must not be negative, as it becomes an index.
void mix(Signal& into, const Signal& sound, double atSeconds, double gain = 1.0)
{
    const int start = sampleCount(atSeconds);
    if (into.size() < start + sound.size())
        into.resize(start + sound.size(), 0.0);
    for (std::size_t i = 0; i < sound.size(); ++i)
        into[start + i] += gain * sound[i];
}

// One partial of a struck body. decaySeconds is the time in which it falls to about 37 percent of
// its amplitude.
struct Mode {
    double frequency;
    double decaySeconds;
    double amplitude;
};

// A struck body: exponentially decaying sine partials.
Signal struck(const std::vector<Mode>& modes, double seconds)
{
    Signal signal(sampleCount(seconds), 0.0);
    for (const Mode& mode : modes) {
        // Partials above half the sample rate would fold back as false lower tones; dividing by
        // 2.2 keeps a margin below that limit.
        if (mode.frequency >= kSampleRate / 2.2)
            continue;
        for (std::size_t i = 0; i < signal.size(); ++i) {
            const double t = static_cast<double>(i) / kSampleRate;
            signal[i] += mode.amplitude * std::exp(-t / mode.decaySeconds) * std::sin(kTwoPi * mode.frequency * t);
        }
    }
    return signal;
}

// Noise with an exponential decay, brightened or dulled by a one-pole filter.
Signal noiseBurst(Noise& noise, double seconds, double decaySeconds, double cutoffHz, bool highPass = false)
{
    Signal signal(sampleCount(seconds));
    // The share of the previous output the filter keeps: the lower the cutoff, the nearer it is to
    // 1 and the duller the noise.
    const double coefficient = std::exp(-kTwoPi * cutoffHz / kSampleRate);
    double low = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double white = noise.next();
        low = (1 - coefficient) * white + coefficient * low;
        // The high-pass version is what remains of the noise once its low-passed part is taken
        // away.
        signal[i] = (highPass ? white - low : low) * std::exp(-t / decaySeconds);
    }
    return signal;
}

// A tone whose pitch and harmonic weights follow the given functions of time.
Signal glidingTone(double seconds, const std::function<double(double)>& pitch,
                   const std::function<double(int, double, double)>& harmonicWeight, int harmonics)
{
    Signal signal(sampleCount(seconds), 0.0);
    double phase = 0;
    for (std::size_t i = 0; i < signal.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double frequency = pitch(t);
        // The phase is summed step by step instead of computed as frequency times t, so a changing
        // pitch bends smoothly without jumps in the wave.
        phase += kTwoPi * frequency / kSampleRate;
        double value = 0;
        // The limit is checked for each sample, so harmonics drop out while the pitch is too high
        // for them and come back when it falls.
        for (int n = 1; n <= harmonics && n * frequency < kSampleRate / 2.2; ++n)
            value += harmonicWeight(n, frequency, t) * std::sin(n * phase);
        signal[i] = value;
    }
    return signal;
}

void shape(Signal& signal, const std::function<double(double)>& envelope)
{
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] *= envelope(static_cast<double>(i) / kSampleRate);
}

// Rises in a straight line to 1, then decays exponentially from there, so the two parts meet
// without a step. With 0.008 and 0.28 the level is back at about 0.37 after 0.288 seconds.
double attackDecay(double t, double attackSeconds, double decaySeconds)
{
    return t < attackSeconds ? t / attackSeconds : std::exp(-(t - attackSeconds) / decaySeconds);
}

// A ship's bell strike: the inharmonic partials of a cast bell, the high ones dying first.
Signal bellStrike(double prime, double seconds, Noise& noise)
{
    Signal bell = struck({{prime * 0.5, 1.10, 0.35},
                          {prime, 0.90, 1.0},
                          {prime * 1.19, 0.70, 0.45},
                          {prime * 1.51, 0.55, 0.30},
                          {prime * 2.0, 0.45, 0.55},
                          {prime * 2.51, 0.30, 0.22},
                          {prime * 2.67, 0.25, 0.18},
                          {prime * 3.01, 0.20, 0.15},
                          {prime * 4.06, 0.12, 0.10}},
                         seconds);
    // A burst of 20 milliseconds of bright noise stands for the clapper's contact.
    mix(bell, noiseBurst(noise, 0.02, 0.003, 3000, true), 0, 0.4);
    // Damp the ring over the last part rather than cutting it off.
    shape(bell, [seconds](double t) {
        // Stays 0 for the first 60 percent and reaches 1 at the end, so a strike of 1.8 seconds is
        // damped from 1.08 seconds on, the cosine bringing it down to silence.
        const double damping = std::clamp((t - 0.6 * seconds) / (0.4 * seconds), 0.0, 1.0);
        return std::min(1.0, t / 0.002) * std::cos(damping * std::numbers::pi / 2);
    });
    return bell;
}

Signal uiClick(Noise& noise)
{
    Signal click = struck({{3200, 0.004, 1.0}, {5100, 0.002, 0.5}}, 0.03);
    mix(click, noiseBurst(noise, 0.01, 0.0015, 2500, true), 0, 0.6);
    return click;
}

// Lower and longer partials than uiClick, so it sounds like a heavier contact.
Signal homeClick(Noise& noise)
{
    Signal click = struck({{1150, 0.010, 1.0}, {2650, 0.006, 0.5}, {4300, 0.003, 0.3}}, 0.07);
    mix(click, noiseBurst(noise, 0.012, 0.002, 1800, true), 0, 0.5);
    return click;
}

Signal woodenKnock(Noise& noise)
{
    Signal knock = struck({{410, 0.030, 1.0}, {1120, 0.016, 0.55}, {1930, 0.010, 0.35}, {3080, 0.005, 0.2}}, 0.16);
    mix(knock, noiseBurst(noise, 0.015, 0.002, 1200), 0, 1.2);
    // A rise of 0.8 milliseconds takes the edge off the first samples while still sounding like a
    // knock.
    shape(knock, [](double t) { return std::min(1.0, t / 0.0008); });
    return knock;
}

Signal diceInCup(Noise& noise)
{
    Signal rattle;
    // Three shakes, each a flurry of dice striking the cup wall and each other.
    for (int shake = 0; shake < 3; ++shake) {
        const double start = shake * 0.29;
        mix(rattle, struck({{170, 0.04, 1.0}, {330, 0.025, 0.4}}, 0.12), start, 0.35);
        for (int hit = 0; hit < 14; ++hit) {
            // The random delay is scaled by the hit's number: the first falls within about 14
            // milliseconds of the shake's start, the last anywhere in 200. The hits therefore
            // crowd together early and thin out.
            const double at = start + noise.between(0.0, 0.20) * (1 + hit) / 14;
            const double pitch = noise.between(1800, 4200);
            Signal impact = struck({{pitch, noise.between(0.004, 0.009), 1.0},
                                    {pitch * noise.between(1.5, 2.3), 0.003, 0.5}},
                                   0.04);
            mix(rattle, impact, at, noise.between(0.25, 0.7));
        }
        Signal rustle = noiseBurst(noise, 0.22, 0.07, 3000, true);
        // Fades over the last 50 milliseconds. The 0.22 must match the length given to noiseBurst,
        // or the fade would end at the wrong place.
        shape(rustle, [](double t) { return std::min(1.0, (0.22 - t) / 0.05); });
        mix(rattle, rustle, start, 0.07);
    }
    // The dice tumbling out onto the table.
    for (int die = 0; die < 5; ++die)
        mix(rattle, woodenKnock(noise), 0.86 + die * 0.028 + noise.between(0, 0.015), noise.between(0.25, 0.45));
    return rattle;
}

Signal shipsBell(Noise& noise)
{
    Signal bell;
    mix(bell, bellStrike(740, 1.8, noise), 0.0);
    // The second strike comes while the first is still ringing; mix adds them, and the result
    // lasts 2.22 seconds.
    mix(bell, bellStrike(740, 1.8, noise), 0.42, 0.9);
    return bell;
}

Signal waterSplash(Noise& noise, double seconds)
{
    Signal splash(sampleCount(seconds));
    double low = 0;
    for (std::size_t i = 0; i < splash.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The spray dulls as it falls back.
        const double cutoff = 600 + 5400 * std::exp(-t / 0.12);
        // Computed anew for each sample because the cutoff moves, from 6000 Hz at the start to
        // about 2590 after 0.12 seconds and on towards 600.
        const double coefficient = std::exp(-kTwoPi * cutoff / kSampleRate);
        low = (1 - coefficient) * noise.next() + coefficient * low;
        splash[i] = low * attackDecay(t, 0.012, seconds / 4);
    }
    for (int bubble = 0; bubble < 9; ++bubble) {
        // Starting no later than three quarters of the way through lets each blip of 0.05 seconds
        // end inside the splash for the lengths used here, 0.55 and 0.8.
        const double start = noise.between(0.08, seconds * 0.75), base = noise.between(350, 900);
        Signal blip = glidingTone(
            0.05, [&](double t) { return base * (1 + 8 * t); }, [](int, double, double) { return 1.0; }, 1);
        // Half a sine wave over the blip's whole length, so it begins and ends at zero without
        // clicks.
        shape(blip, [](double t) { return std::sin(std::numbers::pi * t / 0.05); });
        mix(splash, blip, start, 0.16);
    }
    return splash;
}

// The pitch swings around 220 Hz 7.5 times a second, by at most 28 percent and less as time goes
// on. Higher harmonics fade faster than low ones, so the tone grows duller as it dies away.
Signal divingBoard()
{
    // The board's twang: a low tone whose pitch wobbles as the board settles.
    Signal boing = glidingTone(
        0.9, [](double t) { return 220 * (1 + 0.28 * std::exp(-t / 0.3) * std::sin(kTwoPi * 7.5 * t)); },
        [](int n, double, double t) { return std::exp(-(n - 1) * (0.6 + 4 * t)) / n; }, 8);
    shape(boing, [](double t) { return attackDecay(t, 0.008, 0.28); });
    mix(boing, struck({{90, 0.05, 1.0}}, 0.2), 0, 0.6);
    return boing;
}

// The whistle glides from 1500 Hz down to 480, which is 1500 * 0.32, with a slight vibrato. Thump
// and splash both start at 0.62 seconds, just after the whistle ends at 0.6; a change to its
// length means moving them too.
Signal dive(Noise& noise)
{
    // A falling whistle, then the diver entering the water.
    Signal whistle = glidingTone(
        0.6, [](double t) { return 1500 * std::pow(0.32, t / 0.6) * (1 + 0.01 * std::sin(kTwoPi * 6 * t)); },
        [](int n, double, double) { return n == 1 ? 1.0 : 0.12; }, 2);
    shape(whistle, [](double t) { return std::min(1.0, t / 0.05) * std::min(1.0, (0.6 - t) / 0.08); });
    Signal result;
    mix(result, whistle, 0, 0.35);
    mix(result, struck({{140, 0.06, 1.0}, {260, 0.03, 0.5}}, 0.25), 0.62, 0.6);
    mix(result, waterSplash(noise, 0.55), 0.62, 0.9);
    return result;
}

Signal fourBells(Noise& noise)
{
    // Bells ring the hours in pairs: ding-ding, ding-ding.
    Signal bells;
    // The first bell of each pair is a little louder. The comparison with 0.0 and 1.0 is exact
    // because at takes its values from this very list.
    for (double at : {0.0, 0.36, 1.0, 1.36})
        mix(bells, bellStrike(740, 1.5, noise), at, at == 0.0 || at == 1.0 ? 1.0 : 0.9);
    return bells;
}

Signal aoogaHorn()
{
    // A rising buzz whose vowel opens from "ah" to "oo" and closes on "ga".
    const double seconds = 0.85;
    // Climbs from 120 Hz towards 280 for half a second, then sinks from 266 to 252 by the end.
    auto pitch = [](double t) { return t < 0.5 ? 120 + 160 * (1 - std::exp(-t / 0.16)) : 266 - 40 * (t - 0.5); };
    // The centre of the loudest band: down from 800 Hz to 380 in 0.35 seconds, held until 0.55,
    // then up to 590 at the end.
    auto formant = [](double t) { return t < 0.55 ? 800 - 420 * std::min(1.0, t / 0.35) : 380 + 700 * (t - 0.55); };
    Signal horn = glidingTone(
        seconds, pitch,
        [&](int n, double frequency, double t) {
            // Harmonics are weighted by their distance from that centre, dropping to about a third
            // at 380 Hz away. The small 0.15 / n share keeps the others faintly audible, so the
            // buzz remains.
            const double distance = (n * frequency - formant(t)) / 380;
            return (std::exp(-distance * distance) + 0.15 / n) * (n % 2 ? 1.0 : 0.8);
        },
        40);
    shape(horn, [&](double t) { return std::min(1.0, t / 0.04) * std::min(1.0, (seconds - t) / 0.1); });
    return horn;
}

Signal klaxon()
{
    // A short buzzer: odd harmonics of a square wave, pulsing at 25 Hz.
    const double seconds = 0.42;
    Signal buzz = glidingTone(
        seconds, [](double) { return 440.0; }, [](int n, double, double) { return n % 2 ? 1.0 / n : 0.0; }, 25);
    shape(buzz, [&](double t) {
        // The pulse swings the level between 0.5 and 1; the other two factors fade the buzz in
        // over 10 milliseconds and out over 50.
        return (0.75 + 0.25 * std::sin(kTwoPi * 25 * t)) * std::min(1.0, t / 0.01) *
               std::min(1.0, (seconds - t) / 0.05);
    });
    return buzz;
}

// Scales to peak, fades the tail so it ends without a click, and appends silence.
std::vector<std::int16_t> finish(Signal signal, double peak)
{
    // The fade is limited to the signal's length, so a very short or empty signal is not indexed
    // out of range.
    const int fade = std::min<int>(sampleCount(0.004), static_cast<int>(signal.size()));
    for (int i = 0; i < fade; ++i)
        signal[signal.size() - 1 - i] *= static_cast<double>(i) / fade;
    // Measured after the fade, so the loudest sample that is left is the one that reaches the
    // peak.
    double loudest = 0;
    for (double value : signal)
        loudest = std::max(loudest, std::abs(value));
    // A silent signal gets a gain of 0 instead of a division by zero. A peak of 0.6 puts the
    // loudest sample at 19660; peak must not exceed 1, or samples would no longer fit 16 bits.
    const double gain = loudest > 0 ? peak * 32767 / loudest : 0;
    std::vector<std::int16_t> samples;
    samples.reserve(signal.size() + sampleCount(kTrailingSilenceSeconds));
    for (double value : signal)
        samples.push_back(static_cast<std::int16_t>(std::lround(value * gain)));
    samples.resize(samples.size() + sampleCount(kTrailingSilenceSeconds), 0);
    return samples;
}

// Writes the lowest size bytes of value, least significant first, whatever the byte order of the
// machine.
void putLittleEndian(QByteArray& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xff));
}

QByteArray waveFile(const std::vector<std::int16_t>& samples)
{
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray bytes;
    bytes.append("RIFF");
    // This size counts all that follows the field: 4 bytes for "WAVE", 24 for the format chunk and
    // 8 for the data chunk's header make 36, plus the samples.
    putLittleEndian(bytes, 36 + dataBytes, 4);
    bytes.append("WAVE");
    bytes.append("fmt ");
    putLittleEndian(bytes, 16, 4);
    putLittleEndian(bytes, 1, 2);  // PCM
    putLittleEndian(bytes, 1, 2);  // mono
    putLittleEndian(bytes, kSampleRate, 4);
    // Bytes per second, then bytes per sample and bits per sample; all three follow from 16-bit
    // mono and must change together with it.
    putLittleEndian(bytes, kSampleRate * 2, 4);
    putLittleEndian(bytes, 2, 2);
    putLittleEndian(bytes, 16, 2);
    bytes.append("data");
    putLittleEndian(bytes, dataBytes, 4);
    // Going through the unsigned type keeps a negative sample's bit pattern, so -1 is written as
    // two bytes of ff.
    for (std::int16_t sample : samples)
        putLittleEndian(bytes, static_cast<std::uint16_t>(sample), 2);
    return bytes;
}

struct Sound {
    const char* name;
    double peak;  // of full scale: clicks sit quieter than fanfares
    std::function<Signal(Noise&)> make;
};

}  // namespace

bool writeSounds(const QDir& folder, QString& error)
{
    const Sound sounds[] = {
        {"click1.wav", 0.45, uiClick},
        {"click.wav", 0.5, homeClick},
        {"key.wav", 0.6, woodenKnock},
        {"cupdice.wav", 0.6, diceInCup},
        {"shipbell.wav", 0.6, shipsBell},
        {"wateresplash.wav", 0.6, [](Noise& noise) { return waterSplash(noise, 0.8); }},
        {"divboard.wav", 0.6, [](Noise&) { return divingBoard(); }},
        {"dive1.wav", 0.6, dive},
        {"4bells.wav", 0.6, fourBells},
        {"aooga.wav", 0.55, [](Noise&) { return aoogaHorn(); }},
        {"klaxon.wav", 0.35, [](Noise&) { return klaxon(); }},
    };
    std::uint32_t seed = 1;
    for (const Sound& sound : sounds) {
        // Each sound has a generator of its own, so changing the draws of one leaves the others as
        // they were. The seed depends on the place in the table: an entry inserted in the middle
        // alters the noise of those after it.
        Noise noise(seed++ * 7919u);
        const QString path = folder.filePath(sound.name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(waveFile(finish(sound.make(noise), sound.peak))) < 0) {
            error = "cannot write " + path + ": " + file.errorString();
            return false;
        }
    }
    return true;
}

}  // namespace brinemark::assets
