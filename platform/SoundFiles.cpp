#include "platform/SoundFiles.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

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

// What a track tells about the tune's timing: where it ends and its tempo changes.
struct TrackTiming {
    std::uint64_t endTick = 0;  // the sum of its delta times, up to its end-of-track event
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos;  // tick, microseconds per beat
};

// Walks a track's events. Every event lies inside its chunk: a synthesiser reading past a
// chunk's end (or the file's) never stops, so a file whose events run over is refused at load.
// So is a tempo event that is not three bytes or sets a tempo of 0 (time would stand still).
// Reading ends at the end-of-track event or exactly at the chunk's end.
bool ReadTrack(const std::uint8_t* data, std::size_t begin, std::size_t end, TrackTiming& timing) {
    std::size_t at = begin;
    std::uint8_t runningStatus = 0;
    while (at < end) {
        std::uint32_t delta = 0;
        if (!ReadVarLength(data, end, at, delta) || at >= end) return false;
        timing.endTick += delta;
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
            if (type == 0x51) {  // set tempo
                if (length != 3) return false;
                const std::uint32_t tempo = (static_cast<std::uint32_t>(data[at]) << 16) |
                                            (static_cast<std::uint32_t>(data[at + 1]) << 8) | data[at + 2];
                if (tempo == 0) return false;
                timing.tempos.emplace_back(timing.endTick, tempo);
            }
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

// Playing time in microseconds of a tune whose tracks end by lastTick, with the tempo changes
// of every track (they apply to all of them) and 120 beats a minute until the first.
double PlayingMicroseconds(std::uint64_t lastTick, std::vector<std::pair<std::uint64_t, std::uint32_t>>& tempos,
                           unsigned ticksPerBeat) {
    std::stable_sort(tempos.begin(), tempos.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    double microseconds = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;
    for (const auto& [at, next] : tempos) {
        if (at >= lastTick) break;
        microseconds += static_cast<double>(at - tick) * tempo / ticksPerBeat;
        tick = at;
        tempo = next;
    }
    return microseconds + static_cast<double>(lastTick - tick) * tempo / ticksPerBeat;
}

}  // namespace

double MidiPlayingSeconds(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr || size < 14 || std::memcmp(data, "MThd", 4) != 0) return -1;
    const std::uint32_t headerLength = ReadBe32(data + 4);
    if (headerLength < 6 || headerLength > size - 8) return -1;
    const unsigned tracks = ReadBe16(data + 10);
    const unsigned division = ReadBe16(data + 12);
    if (ReadBe16(data + 8) > 2 || tracks < 1) return -1;
    // Ticks per beat; a time-code division (top bit set) is not one the synthesiser plays.
    if ((division & 0x8000u) != 0 || division < kMinTicksPerBeat) return -1;
    // The chunks that follow, up to the last track the header announces, must all be whole,
    // and so must every event in the tracks.
    unsigned tracksFound = 0;
    std::uint64_t lastTick = 0;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos;
    std::size_t at = 8 + static_cast<std::size_t>(headerLength);
    while (tracksFound < tracks) {
        if (size - at < 8) return -1;
        const std::uint32_t length = ReadBe32(data + at + 4);
        if (length > size - at - 8) return -1;
        if (std::memcmp(data + at, "MTrk", 4) == 0) {
            TrackTiming timing;
            if (!ReadTrack(data, at + 8, at + 8 + static_cast<std::size_t>(length), timing)) return -1;
            lastTick = std::max(lastTick, timing.endTick);
            tempos.insert(tempos.end(), timing.tempos.begin(), timing.tempos.end());
            ++tracksFound;
        }
        at += 8 + static_cast<std::size_t>(length);
    }
    return PlayingMicroseconds(lastTick, tempos, division) / 1e6;
}

bool IsStandardMidiFile(const std::uint8_t* data, std::size_t size) {
    // A tune that takes (next to) no time is no tune: looping it would only start it over and over.
    return MidiPlayingSeconds(data, size) >= kMinTuneSeconds;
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

namespace {

// An MPEG audio frame header at p (four bytes): its length in bytes and the samples it holds,
// or false when it is not one. A header with a free bitrate has no length of its own: it is
// counted as the shortest frame, so that such a file is never taken for shorter than it is.
bool MpegFrame(const std::uint8_t* p, std::size_t& bytes, unsigned& samples, unsigned& rate) {
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return false;
    const unsigned version = (p[1] >> 3) & 3;  // 0: 2.5, 2: 2, 3: 1
    const unsigned layer = (p[1] >> 1) & 3;    // 1: III, 2: II, 3: I
    const unsigned bitrateIndex = p[2] >> 4;
    const unsigned rateIndex = (p[2] >> 2) & 3;
    if (version == 1 || layer == 0 || bitrateIndex == 15 || rateIndex == 3) return false;
    static constexpr unsigned kRates[3] = {44100, 48000, 32000};
    rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    static constexpr unsigned kBitrates[2][3][15] = {
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},        // MPEG 1, layer III
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},   // layer II
         {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448}},  // layer I
        {{0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},        // MPEG 2 and 2.5, III
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},        // layer II
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256}}}; // layer I
    const unsigned bitrate = kBitrates[version == 3 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
    const unsigned padding = (p[2] >> 1) & 1;
    if (layer == 3) {
        samples = 384;
        bytes = (12 * bitrate / rate + padding) * 4;
    } else {
        samples = layer == 1 && version != 3 ? 576 : 1152;
        bytes = samples / 8 * bitrate / rate + padding;
    }
    if (bytes < 4) bytes = 4;  // a free bitrate (0): the shortest frame there could be
    return true;
}

// Playing time of WAV data: frames of `bits` per sample and channel, at least four bits (the
// smallest compressed sample) so that no coding makes the data last longer than counted.
double WavSeconds(const std::uint8_t* data, std::size_t size, bool& rateInRange) {
    rateInRange = false;
    unsigned channels = 0, rate = 0, bits = 0;
    std::uint64_t dataBytes = 0;
    std::size_t at = 12;
    while (at <= size && size - at >= 8) {
        const std::uint32_t length = ReadLe32(data + at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0 && length >= 16 && size - body >= 16 && channels == 0) {
            channels = data[body + 2] | (data[body + 3] << 8);
            rate = ReadLe32(data + body + 4);
            bits = data[body + 14] | (data[body + 15] << 8);
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            dataBytes += std::min<std::uint64_t>(length, size - body);
        }
        at = body + static_cast<std::size_t>(std::min<std::uint64_t>(length, size - body)) + (length % 2);
    }
    rateInRange = rate >= kMinSampleRate && rate <= kMaxSampleRate;
    if (channels == 0 || rate == 0) return 0;  // the decoder refuses such a file
    const double frames = static_cast<double>(dataBytes) * 8 / (std::max(bits, 4u) * static_cast<double>(channels));
    return frames / rate;
}

double Mp3Seconds(const std::uint8_t* data, std::size_t size) {
    std::size_t at = 0;
    if (size >= 10 && std::memcmp(data, "ID3", 3) == 0) {  // a tag before the frames: skip it
        const std::size_t tag = (static_cast<std::size_t>(data[6] & 0x7F) << 21) | ((data[7] & 0x7F) << 14) |
                                ((data[8] & 0x7F) << 7) | (data[9] & 0x7F);
        at = 10 + tag + ((data[5] & 0x10) != 0 ? 10 : 0);
    }
    // Frame after frame; where no frame header is, the decoder looks at the next byte, and so
    // does this count.
    double seconds = 0;
    while (at < size && size - at >= 4) {
        std::size_t bytes = 0;
        unsigned samples = 0, rate = 0;
        if (MpegFrame(data + at, bytes, samples, rate)) {
            seconds += static_cast<double>(samples) / rate;
            at += bytes;
        } else {
            ++at;
        }
    }
    return seconds;
}

}  // namespace

bool SoundFitsDecoded(const std::uint8_t* data, std::size_t size) {
    switch (IdentifySoundFile(data, size)) {
    case SoundFileKind::Wav: {
        bool rateInRange = false;
        const double seconds = WavSeconds(data, size, rateInRange);
        return rateInRange && seconds <= kMaxSoundSeconds;
    }
    case SoundFileKind::Mp3: return Mp3Seconds(data, size) <= kMaxSoundSeconds;
    default: return false;
    }
}

}  // namespace Platform
