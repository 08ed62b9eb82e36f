#include "framework/VolumeSteps.h"

#include <algorithm>

#include "platform/sdl/SdlAudioVolume.h"

namespace Framework::VolumeSteps {
namespace {

// A volume value's level in hundredths of a decibel, as the sound operations play it.
int Level(Curve curve, int volume) {
    return curve == Curve::Music ? Platform::AudioVolume::MusicLevel(volume) : Platform::AudioVolume::SoundLevel(volume);
}

int Distance(int a, int b) { return a > b ? a - b : b - a; }

}  // namespace

int Decibels(int step) { return -DecibelsPerStep * (Top - std::clamp(step, 0, Top)); }

int Volume(Curve curve, int step) {
    if (step <= 0) return 0;
    if (step >= Top) return 255;
    // The value whose played level comes nearest the step's, the higher one on a tie.
    const int wanted = 100 * Decibels(step);
    int best = 1;
    for (int v = 1; v <= 255; ++v) {
        if (Distance(Level(curve, v), wanted) <= Distance(Level(curve, best), wanted)) best = v;
    }
    return best;
}

int PlayedDecibels(Curve curve, int volume) {
    const int level = Level(curve, volume);
    return level >= 0 ? (level + 50) / 100 : -((-level + 50) / 100);
}

int NearestStep(Curve curve, int volume) {
    if (volume <= 0) return 0;
    const int level = Level(curve, volume);
    int best = 1;
    for (int step = 1; step <= Top; ++step) {
        if (Distance(100 * Decibels(step), level) <= Distance(100 * Decibels(best), level)) best = step;
    }
    return best;
}

int StepDown(Curve curve, int volume) {
    for (int step = Top; step >= 1; --step) {
        if (Volume(curve, step) < volume) return Volume(curve, step);
    }
    return 0;
}

int StepUp(Curve curve, int volume) {
    for (int step = 0; step <= Top; ++step) {
        if (Volume(curve, step) > volume) return Volume(curve, step);
    }
    return 255;
}

}  // namespace Framework::VolumeSteps
