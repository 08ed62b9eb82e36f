#include "platform/sdl/OutputLimiter.h"

#include <cmath>

namespace Platform {

void OutputLimiter::Process(float* samples, int frames, int channels) {
    if (samples == nullptr || frames <= 0 || channels <= 0) return;
    for (int frame = 0; frame < frames; ++frame) {
        float* at = samples + frame * channels;
        float loudest = 0.0f;
        for (int c = 0; c < channels; ++c) loudest = std::fmax(loudest, std::fabs(at[c]));
        // Back towards unity, then down at once to whatever this frame needs.
        gain_ = std::fmin(1.0f, gain_ + kReleasePerFrame);
        if (loudest * gain_ > kCeiling) gain_ = kCeiling / loudest;
        if (gain_ == 1.0f) continue;
        for (int c = 0; c < channels; ++c) at[c] *= gain_;
    }
}

}  // namespace Platform
