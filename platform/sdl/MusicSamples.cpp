/*
 * Converts stereo floats frame by frame, keeping no state between calls. Gain comes first, then
 * the mix to the output's channels, and clamping and encoding last. The destination must hold
 * frames times BytesPerFrame bytes.
 */
#include "platform/sdl/MusicSamples.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Platform::MusicSamples {

namespace {

float Clamped(float sample) { return std::clamp(sample, -1.0f, 1.0f); }

void Put(float sample, Format format, std::uint8_t* at) {
    if (format == Format::Float32) {
        const float value = Clamped(sample);
        std::memcpy(at, &value, sizeof value);
    } else {
        // Full scale maps to 32767 and -32767, so the rounded value fits 16 bits.
        const auto value = static_cast<std::int16_t>(std::lrint(Clamped(sample) * 32767.0f));
        std::memcpy(at, &value, sizeof value);
    }
}

}  // namespace

int BytesPerFrame(const Output& output) {
    const int sampleBytes = output.format == Format::Float32 ? 4 : 2;
    return sampleBytes * std::max(output.channels, 1);
}

void Write(const float* source, int frames, float gain, const Output& output, std::uint8_t* destination) {
    const int sampleBytes = output.format == Format::Float32 ? 4 : 2;
    // Counts below 1 become 1, as in BytesPerFrame, so the stride matches the caller's buffer
    // size.
    const int channels = std::max(output.channels, 1);
    for (int frame = 0; frame < frames; ++frame) {
        const float left = source[2 * frame] * gain;
        const float right = source[2 * frame + 1] * gain;
        std::uint8_t* at = destination + static_cast<std::ptrdiff_t>(frame) * sampleBytes * channels;
        if (channels == 1) {
            // The average is taken before clamping: 1.5 and 0.1 give 0.8, not 0.55.
            Put(0.5f * (left + right), output.format, at);
            continue;
        }
        Put(left, output.format, at);
        Put(right, output.format, at + sampleBytes);
        for (int extra = 2; extra < channels; ++extra) Put(0.0f, output.format, at + extra * sampleBytes);
    }
}

}  // namespace Platform::MusicSamples
