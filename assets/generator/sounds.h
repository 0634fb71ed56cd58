#pragma once

#include <QDir>
#include <QString>

namespace brinemark::assets {

inline constexpr int kSampleRate = 44100;
// QSoundEffect loses the last ~120 ms of a sound: end each with more silence than that.
inline constexpr double kTrailingSilenceSeconds = 0.25;

// Synthesises every sound into folder as 16-bit mono PCM WAV; false with error set on failure.
bool writeSounds(const QDir& folder, QString& error);

}  // namespace brinemark::assets
