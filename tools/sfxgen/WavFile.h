#pragma once
// Writes 16-bit PCM mono WAV files.
#include <cstdint>
#include <string>
#include <vector>

namespace SfxGen {

// The whole file: RIFF header, "fmt " chunk (PCM, 1 channel, 16 bits), "data" chunk, and a
// LIST/INFO chunk whose ICOP text names the copyright holders and the licence.
std::vector<std::uint8_t> WavBytes(const std::vector<std::int16_t>& samples, int sampleRate);

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace SfxGen
