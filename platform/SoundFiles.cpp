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

// A variable-length number (at most four bytes, seven bits each) starting at `at`; false when
// it runs past `end`.
bool ReadVarLength(const std::uint8_t* data, std::size_t end, std::size_t& at, std::uint32_t& value) {
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) return false;
        const std::uint8_t byte = data[at++];
        value = (value << 7) | (byte & 0x7Fu);
        if ((byte & 0x80u) == 0) return true;
    }
    return false;
}

// Every event of a track lies inside its chunk: a synthesiser reading past a chunk's end (or
// the file's) never stops, so a file whose events run over is refused at load. Reading ends at
// the end-of-track event or exactly at the chunk's end.
bool TrackEventsAreWhole(const std::uint8_t* data, std::size_t begin, std::size_t end) {
    std::size_t at = begin;
    std::uint8_t runningStatus = 0;
    while (at < end) {
        std::uint32_t delta = 0;
        if (!ReadVarLength(data, end, at, delta) || at >= end) return false;
        std::uint8_t status = data[at];
        if (status & 0x80u) {
            ++at;
        } else if (runningStatus != 0) {
            status = runningStatus;  // the data bytes follow at once
        } else {
            return false;
        }
        if (status == 0xFF) {  // meta event: type, length, data
            if (at >= end) return false;
            const std::uint8_t type = data[at++];
            std::uint32_t length = 0;
            if (!ReadVarLength(data, end, at, length) || length > end - at) return false;
            at += length;
            if (type == 0x2F) return true;  // end of track
            runningStatus = 0;
        } else if (status == 0xF0 || status == 0xF7) {  // system exclusive: length, data
            std::uint32_t length = 0;
            if (!ReadVarLength(data, end, at, length) || length > end - at) return false;
            at += length;
            runningStatus = 0;
        } else if (status >= 0xF1) {  // other system messages have no place in a file
            return false;
        } else {
            const std::size_t dataBytes = (status & 0xF0u) == 0xC0u || (status & 0xF0u) == 0xD0u ? 1 : 2;
            if (dataBytes > end - at) return false;
            at += dataBytes;
            runningStatus = status;
        }
    }
    return true;
}

}  // namespace

bool IsStandardMidiFile(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 14 || std::memcmp(data, "MThd", 4) != 0) return false;
    const std::uint32_t headerLength = ReadBe32(data + 4);
    if (headerLength < 6 || headerLength > size - 8) return false;
    const unsigned tracks = ReadBe16(data + 10);
    if (ReadBe16(data + 8) > 2 || tracks < 1 || ReadBe16(data + 12) == 0) return false;
    // The chunks that follow, up to the last track the header announces, must all be whole,
    // and so must every event in the tracks.
    unsigned tracksFound = 0;
    std::size_t at = 8 + static_cast<std::size_t>(headerLength);
    while (tracksFound < tracks) {
        if (size - at < 8) return false;
        const std::uint32_t length = ReadBe32(data + at + 4);
        if (length > size - at - 8) return false;
        if (std::memcmp(data + at, "MTrk", 4) == 0) {
            if (!TrackEventsAreWhole(data, at + 8, at + 8 + static_cast<std::size_t>(length))) return false;
            ++tracksFound;
        }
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
