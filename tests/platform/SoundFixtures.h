#pragma once
// Sound files written by the tests: a sine-tone WAV and a short General MIDI tune.
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace PlatformTest {

inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

inline void Append(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) out.push_back(b);
}

// 16-bit mono PCM at 44100 Hz: a 440 Hz tone of the given length.
inline std::vector<std::uint8_t> MakeToneWav(int milliseconds, int amplitude = 8000) {
    const std::uint32_t rate = 44100;
    const std::uint32_t samples = rate * static_cast<std::uint32_t>(milliseconds) / 1000;
    std::vector<std::uint8_t> out;
    PutTag(out, "RIFF");
    PutLe(out, 36 + samples * 2, 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, rate, 4);
    PutLe(out, rate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    PutTag(out, "data");
    PutLe(out, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double value = amplitude * std::sin(2.0 * 3.14159265358979 * 440.0 * i / rate);
        PutLe(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(value)), 2);
    }
    return out;
}

// A format-0 MIDI file: a loud piano playing C, E, G and the C-major chord, 0.4 s each at 120 bpm.
inline std::vector<std::uint8_t> MakeChordMidi() {
    std::vector<std::uint8_t> track = {
        0x00, 0xC0, 0x00,        // program change: acoustic grand piano
        0x00, 0xB0, 0x07, 0x7F,  // channel volume: full
    };
    const std::uint8_t quarterish[2] = {0x83, 0x00};  // delta 384 ticks = 0.4 s at 480 ticks / beat
    auto note = [&](std::uint8_t key) {
        Append(track, {0x00, 0x90, key, 0x7F});
        Append(track, {quarterish[0], quarterish[1], 0x80, key, 0x40});
    };
    note(60);
    note(64);
    note(67);
    Append(track, {0x00, 0x90, 60, 0x7F, 0x00, 0x90, 64, 0x7F, 0x00, 0x90, 67, 0x7F});
    Append(track, {quarterish[0], quarterish[1], 0x80, 60, 0x40, 0x00, 0x80, 64, 0x40, 0x00, 0x80, 67, 0x40});
    Append(track, {0x00, 0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> out;
    PutTag(out, "MThd");
    Append(out, {0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0});  // format 0, one track, 480 ticks per beat
    PutTag(out, "MTrk");
    const auto length = static_cast<std::uint32_t>(track.size());
    Append(out, {static_cast<std::uint8_t>(length >> 24), static_cast<std::uint8_t>(length >> 16),
                           static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
    for (std::uint8_t b : track) out.push_back(b);
    return out;
}

}  // namespace PlatformTest
