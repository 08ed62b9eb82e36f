#include "platform/SoundFiles.h"

#include <cstring>

namespace Platform {

namespace {

std::uint32_t ReadLe32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

void WriteLe32(std::uint8_t* p, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t ReadBe32(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

unsigned ReadBe16(const std::uint8_t* p) { return (static_cast<unsigned>(p[0]) << 8) | p[1]; }

}  // namespace

bool IsStandardMidiFile(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 14 || std::memcmp(data, "MThd", 4) != 0) return false;
    const std::uint32_t headerLength = ReadBe32(data + 4);
    if (headerLength < 6 || headerLength > size - 8) return false;
    const unsigned tracks = ReadBe16(data + 10);
    if (ReadBe16(data + 8) > 2 || tracks < 1 || ReadBe16(data + 12) == 0) return false;
    // The chunks that follow, up to the last track the header announces, must all be whole.
    unsigned tracksFound = 0;
    std::size_t at = 8 + static_cast<std::size_t>(headerLength);
    while (tracksFound < tracks) {
        if (size - at < 8) return false;
        const std::uint32_t length = ReadBe32(data + at + 4);
        if (length > size - at - 8) return false;
        if (std::memcmp(data + at, "MTrk", 4) == 0) ++tracksFound;
        at += 8 + static_cast<std::size_t>(length);
    }
    return true;
}

SoundFileKind IdentifySoundFile(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) return SoundFileKind::Unknown;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
        return SoundFileKind::Wav;
    }
    if (size >= 3 && std::memcmp(data, "ID3", 3) == 0) return SoundFileKind::Mp3;
    if (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0) return SoundFileKind::Mp3;
    if (IsStandardMidiFile(data, size)) return SoundFileKind::Midi;
    return SoundFileKind::Unknown;
}

void ClampWavChunkSizes(std::uint8_t* data, std::size_t size) {
    if (IdentifySoundFile(data, size) != SoundFileKind::Wav) return;
    if (ReadLe32(data + 4) > size - 8) WriteLe32(data + 4, static_cast<std::uint32_t>(size - 8));
    std::size_t at = 12;  // the first chunk after "RIFF" size "WAVE"
    while (at <= size && size - at >= 8) {  // the padding byte may take `at` one past the end
        const std::size_t left = size - at - 8;
        const std::uint32_t length = ReadLe32(data + at + 4);
        if (length > left) {
            WriteLe32(data + at + 4, static_cast<std::uint32_t>(left));
            return;  // this chunk now ends with the file
        }
        at += 8 + static_cast<std::size_t>(length) + (length % 2);  // chunks are padded to even lengths
    }
}

}  // namespace Platform
