/*
 * Parses the bytes of a WAV file into a WavInfo with its format fields and 16-bit samples.
 * ParseWav steps through the chunks in file order, passes over ids it does not use, and returns at
 * the first fault or once the first data chunk is read. Fields filled before a fault keep their
 * values, so problem has to be checked before the rest is used.
 */
#pragma once
// Reads the RIFF/WAVE files the game loads, checking the header field by field.
#include <cstdint>
#include <string>
#include <vector>

namespace ContentTest {

struct WavInfo {
    std::string problem;  // empty when the file is a well-formed 16-bit PCM WAV
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int formatTag = 0;
    std::vector<std::int16_t> samples;
};

// Does no bounds check; the caller makes sure four bytes remain from `at`.
inline std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
inline std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

inline WavInfo ParseWav(const std::vector<std::uint8_t>& b) {
    WavInfo info;
    auto tag = [&](std::size_t at) { return std::string(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at) + 4); };
    if (b.size() < 12 || tag(0) != "RIFF" || tag(8) != "WAVE") {
        info.problem = "no RIFF/WAVE header";
        return info;
    }
    // The RIFF size leaves out the tag and the size field itself, hence the 8.
    if (Le32(b, 4) != b.size() - 8) {
        info.problem = "RIFF size does not match the file";
        return info;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::string id = tag(at);
        std::uint32_t size = Le32(b, at + 4);
        std::size_t body = at + 8;
        if (body + size > b.size()) {
            info.problem = "chunk '" + id + "' runs past the end";
            return info;
        }
        if (id == "fmt ") {
            if (size < 16) {
                info.problem = "short fmt chunk";
                return info;
            }
            info.formatTag = Le16(b, body);
            info.channels = Le16(b, body + 2);
            info.sampleRate = static_cast<int>(Le32(b, body + 4));
            info.bitsPerSample = Le16(b, body + 14);
            std::uint32_t byteRate = Le32(b, body + 8);
            std::uint16_t blockAlign = Le16(b, body + 12);
            // Both fields follow from the others: 2 channels of 16 bits at 22050 Hz need a block
            // align of 4 and a byte rate of 88200.
            if (blockAlign != info.channels * info.bitsPerSample / 8 ||
                byteRate != static_cast<std::uint32_t>(info.sampleRate) * blockAlign) {
                info.problem = "inconsistent byte rate or block align";
                return info;
            }
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || info.bitsPerSample != 16 || size % 2 != 0) {
                info.problem = "data chunk without a 16-bit format before it";
                return info;
            }
            // The cast restores the sign, so bytes FF FF become -1. Samples stay in file order,
            // with the channels interleaved.
            for (std::size_t i = 0; i < size; i += 2) info.samples.push_back(static_cast<std::int16_t>(Le16(b, body + i)));
            return info;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte it does not
        // count: a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    info.problem = "no data chunk";
    return info;
}

}  // namespace ContentTest
