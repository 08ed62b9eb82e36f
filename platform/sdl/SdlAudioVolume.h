#pragma once
// The two volume curves of the sound operations, as pure functions. Levels are in hundredths
// of a decibel (0 = full, -10000 = -100 dB, taken as silence); the mixer takes 0..128, the
// music we render ourselves takes a linear gain.
#include <cmath>

namespace Platform::AudioVolume {

inline constexpr int kSilence = -10000;  // -100 dB
inline constexpr int kMixerFull = 128;   // SDL_mixer's MIX_MAX_VOLUME

// Sampled sounds: 10 * log10(v / 255) dB, truncated toward zero to hundredths of a decibel.
// v <= 0 is silence; v above 255 counts as 255.
inline int SoundLevel(int volume) {
    if (volume <= 0) return kSilence;
    if (volume >= 255) return 0;
    return static_cast<int>(std::trunc(1000.0 * std::log10(volume / 255.0)));
}

// MIDI music: linear in decibels from -100 dB (v = 0) up to the engine's full level (v = 255,
// exactly 0 dB). v outside 0..255 is taken as the nearest end.
inline int MusicLevel(int volume) {
    if (volume >= 255) return 0;
    if (volume <= 0) return kSilence;
    return 10000 * volume / 256 - 10000;
}

// A level in hundredths of a decibel as an amplitude on the mixer's 0..128 scale, rounded.
inline int MixerVolume(int level) {
    if (level <= kSilence) return 0;
    if (level >= 0) return kMixerFull;
    return static_cast<int>(std::lround(kMixerFull * std::pow(10.0, level / 2000.0)));
}

// A level in hundredths of a decibel as the linear gain the rendered music is multiplied by:
// 10^(level / 2000), exactly 0 at -100 dB and below, exactly 1 at 0 dB and above.
inline float MusicGain(int level) {
    if (level <= kSilence) return 0.0f;
    if (level >= 0) return 1.0f;
    return static_cast<float>(std::pow(10.0, level / 2000.0));
}

}  // namespace Platform::AudioVolume
