#pragma once
// The music we render ourselves (stereo floats from the synthesiser) written in the sound
// device's own sample format, at a gain.
#include <cstdint>

namespace Platform::MusicSamples {

enum class Format { Signed16, Float32 };  // each in the machine's byte order

struct Output {
    int frequency = 44100;
    Format format = Format::Float32;
    int channels = 2;  // 1: left and right averaged; more than 2: the others stay silent
};

int BytesPerFrame(const Output& output);

// Writes `frames` frames of interleaved stereo `source`, times `gain`, into `destination` in the
// output's format. Samples beyond full scale are clamped to it.
void Write(const float* source, int frames, float gain, const Output& output, std::uint8_t* destination);

}  // namespace Platform::MusicSamples
