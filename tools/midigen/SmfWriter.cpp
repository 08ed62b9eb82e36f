#include "SmfWriter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/ContentLicence.h"

namespace MidiGen {

namespace {

struct Event {
    int tick = 0;
    int order = 0;  // at the same tick: set-up first, then key releases, then new keys
    std::vector<std::uint8_t> bytes;
};

// Releases come before new keys so that with gate 100 a repeated note is let go and struck again;
// the other way round, the release would cut off the new note.
enum Order { SetUp = 0, KeyUp = 1, KeyDown = 2, EndOfTrack = 3 };

// Seven bits per byte, highest group first, with the top bit set on all but the last. 200 fills
// the buffer with 0x48, 0x81 and is sent as 0x81 0x48.
void PutVarLen(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t buffer[5];
    int count = 0;
    buffer[count++] = static_cast<std::uint8_t>(value & 0x7F);
    while ((value >>= 7) != 0) buffer[count++] = static_cast<std::uint8_t>(0x80 | (value & 0x7F));
    while (count > 0) out.push_back(buffer[--count]);
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

Event Meta(int tick, std::uint8_t type, const std::vector<std::uint8_t>& data, int order = SetUp) {
    Event e{tick, order, {0xFF, type}};
    PutVarLen(e.bytes, static_cast<std::uint32_t>(data.size()));
    e.bytes.insert(e.bytes.end(), data.begin(), data.end());
    return e;
}

Event Text(std::uint8_t type, const std::string& text) {
    return Meta(0, type, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void PutTrack(std::vector<std::uint8_t>& out, std::vector<Event> events, int length) {
    events.push_back(Meta(length, 0x2F, {}, EndOfTrack));
    // Stable, so events with the same tick and order keep the order they were added in: the
    // controller reset stays ahead of the volume.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    int last = 0;
    for (const Event& e : events) {
        // Relies on the sort above; a tick lower than the last would wrap to a huge value.
        PutVarLen(body, static_cast<std::uint32_t>(e.tick - last));
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        last = e.tick;
    }
    PutTag(out, "MTrk");
    // The length precedes the data, which is why the body is built apart.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Exact for powers of two: 8 gives 3. Other values round up, so 6 also gives 3.
std::uint8_t Log2(int value) {
    std::uint8_t power = 0;
    while ((1 << power) < value) ++power;
    return power;
}

}  // namespace

std::vector<std::uint8_t> SmfBytes(const Song& song) {
    std::vector<std::uint8_t> out;
    PutTag(out, "MThd");
    Put32(out, 6);
    Put16(out, 1);  // format 1
    Put16(out, static_cast<std::uint16_t>(song.tracks.size() + 1));
    Put16(out, TicksPerQuarter);

    // Microseconds per quarter note: 120 gives 500000, bytes 07 A1 20. At the parser's lowest
    // tempo of 20 it is 3000000, which still fits three bytes.
    auto micros = static_cast<std::uint32_t>(std::lround(60000000.0 / song.tempo));
    std::vector<Event> conductor = {
        Text(0x03, song.title),
        Text(0x02, ToolCommon::ContentCopyrightNotice),  // copyright notice, with the licence
        Meta(0, 0x58, {static_cast<std::uint8_t>(song.beatsPerBar), Log2(song.beatUnit), 24, 8}),
        Meta(0, 0x59, {static_cast<std::uint8_t>(static_cast<std::int8_t>(song.keySharps)),
                       static_cast<std::uint8_t>(song.keyMinor ? 1 : 0)}),
        Meta(0, 0x51, {static_cast<std::uint8_t>(micros >> 16), static_cast<std::uint8_t>(micros >> 8),
                       static_cast<std::uint8_t>(micros)}),
    };
    PutTrack(out, conductor, song.lengthTicks);

    for (const Track& track : song.tracks) {
        auto channel = static_cast<std::uint8_t>(track.channel);
        std::vector<Event> events = {Text(0x03, track.name)};
        auto control = [&](std::uint8_t number, int value) {
            events.push_back({0, SetUp, {static_cast<std::uint8_t>(0xB0 | channel), number, static_cast<std::uint8_t>(value)}});
        };
        control(121, 0);  // reset controllers, so a looped start sounds like the first
        // Channel 9, written as 10 in the note text, is the percussion channel in General MIDI, so
        // no program is sent.
        if (channel != 9) events.push_back({0, SetUp, {static_cast<std::uint8_t>(0xC0 | channel),
                                                       static_cast<std::uint8_t>(track.program)}});
        control(7, track.volume);
        control(10, track.pan);
        control(91, track.reverb);
        for (const Note& n : track.notes) {
            // Keeps a release from landing after the end-of-track event, which has to be last in
            // the chunk.
            int end = std::min(n.start + n.length, song.lengthTicks);
            auto key = static_cast<std::uint8_t>(n.key);
            events.push_back({n.start, KeyDown, {static_cast<std::uint8_t>(0x90 | channel), key,
                                                 static_cast<std::uint8_t>(n.velocity)}});
            events.push_back({end, KeyUp, {static_cast<std::uint8_t>(0x80 | channel), key, 64}});
        }
        PutTrack(out, events, song.lengthTicks);
    }
    return out;
}

}  // namespace MidiGen
