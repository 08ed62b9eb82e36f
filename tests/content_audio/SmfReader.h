/*
 * Turns the bytes of a standard MIDI file into an Smf holding the header fields, tempo changes and
 * each track's notes. ParseSmf walks the track chunks in file order. A damaged header or chunk
 * layout sets Smf::problem and returns at once with the tracks read so far, while faults among a
 * track's events go into that track's own problems and reading resumes at the next chunk. Callers
 * therefore look at both. LengthTicks and Seconds work on the finished result, and Seconds divides
 * by division, so it needs a header that was accepted.
 */
#pragma once
// A small standard MIDI file reader for the music tests: chunks, running status, meta and
// system-exclusive events, and notes paired with their releases.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ContentTest {

struct SmfNote {
    int channel = 0;  // 0..15
    int key = 0;
    int velocity = 0;
    long start = 0;
    // Tick of the release. ParseSmf stores -1 at the note-on, so a note that is never released
    // keeps -1.
    long end = 0;
};

struct SmfTrack {
    std::string name;
    int program = -1;  // first program change, -1 when none
    int channel = -1;  // channel of the first channel message
    std::vector<SmfNote> notes;  // in order of their start
    long endTick = 0;            // tick of the end-of-track event
    bool hasEndOfTrack = false;
    std::vector<std::string> problems;
};

struct Smf {
    std::string problem;  // empty when the chunks could be read
    int format = -1;
    int division = 0;  // ticks per quarter note
    std::vector<SmfTrack> tracks;
    // Kept in reading order. Seconds stops at the first entry at or after its tick, so it relies
    // on ascending ticks, which tempo events from a single track give.
    std::vector<std::pair<long, long>> tempos;  // tick, microseconds per quarter note
    int beatsPerBar = 4;
    // The note value itself, not the exponent stored in the file; 4/4 stands when there is no time
    // signature, and the last one read wins.
    int beatUnit = 4;

    long LengthTicks() const {
        long length = 0;
        for (const auto& t : tracks) length = std::max(length, t.endTick);
        return length;
    }
    // Playing time up to a tick, following every tempo change (120 bpm until the first).
    double Seconds(long tick) const {
        // Adds up one stretch per tempo, then the rest at the last tempo reached. With 480 ticks
        // per quarter and a change to 1000000 at tick 480, Seconds(960) is 0.5 + 1.0 = 1.5.
        double seconds = 0.0;
        long at = 0;
        long micros = 500000;
        for (const auto& [when, value] : tempos) {
            if (when >= tick) break;
            seconds += static_cast<double>(when - at) * static_cast<double>(micros) / division / 1e6;
            at = when;
            micros = value;
        }
        return seconds + static_cast<double>(tick - at) * static_cast<double>(micros) / division / 1e6;
    }
};

inline Smf ParseSmf(const std::vector<std::uint8_t>& b) {
    Smf smf;
    std::size_t at = 0;
    auto need = [&](std::size_t n) { return at + n <= b.size(); };
    auto be32 = [&](std::size_t p) {
        return (static_cast<std::uint32_t>(b[p]) << 24) | (static_cast<std::uint32_t>(b[p + 1]) << 16) |
               (static_cast<std::uint32_t>(b[p + 2]) << 8) | b[p + 3];
    };
    auto tag = [&](std::size_t p) { return std::string(b.begin() + static_cast<long>(p), b.begin() + static_cast<long>(p) + 4); };

    // The length test comes first because tag and be32 index the bytes without checking.
    if (!need(14) || tag(0) != "MThd" || be32(4) != 6) {
        smf.problem = "no MThd header of length 6";
        return smf;
    }
    smf.format = (b[8] << 8) | b[9];
    int trackCount = (b[10] << 8) | b[11];
    smf.division = (b[12] << 8) | b[13];
    // A set top bit marks SMPTE time code instead of ticks per quarter note, and zero would break
    // the division in Seconds.
    if (smf.division <= 0 || smf.division >= 0x8000) {
        smf.problem = "division is not ticks per quarter note";
        return smf;
    }
    at = 14;
    for (int t = 0; t < trackCount; ++t) {
        if (!need(8) || tag(at) != "MTrk") {
            smf.problem = "track " + std::to_string(t) + " is not an MTrk chunk";
            return smf;
        }
        std::size_t end = at + 8 + be32(at + 4);
        if (end > b.size()) {
            smf.problem = "track " + std::to_string(t) + " runs past the end of the file";
            return smf;
        }
        at += 8;
        SmfTrack track;
        long tick = 0;
        int status = 0;
        std::map<std::pair<int, int>, std::size_t> held;  // (channel, key) -> index in notes
        // Reads a variable-length number, seven bits per byte with the highest first, where a set
        // top bit means another byte follows: 0x83 0x60 gives 3 * 128 + 96 = 480. It fails at the
        // end of the chunk or when a fourth byte still asks for more.
        auto varLen = [&](long& value) {
            value = 0;
            for (int i = 0; i < 4; ++i) {
                if (at >= end) return false;
                std::uint8_t byte = b[at++];
                value = (value << 7) | (byte & 0x7F);
                if ((byte & 0x80) == 0) return true;
            }
            return false;
        };
        while (at < end) {
            long delta = 0;
            if (!varLen(delta)) {
                track.problems.push_back("bad delta time");
                break;
            }
            tick += delta;
            if (track.hasEndOfTrack) {
                track.problems.push_back("events after the end of the track");
                break;
            }
            // A byte with its top bit clear is already the first data byte of an event that reuses
            // the previous status, so it is left unread here.
            if (b[at] & 0x80) status = b[at++];
            if (status == 0) {
                track.problems.push_back("running status with no status");
                break;
            }
            if (status == 0xFF) {
                if (at >= end) break;
                int type = b[at++];
                long length = 0;
                if (!varLen(length) || at + static_cast<std::size_t>(length) > end) {
                    track.problems.push_back("bad meta event");
                    break;
                }
                const std::uint8_t* data = &b[at];
                if (type == 0x03) track.name.assign(data, data + length);
                // The tempo is a 24-bit big-endian number: 07 A1 20 is 500000, or 120 bpm.
                if (type == 0x51 && length == 3) smf.tempos.push_back({tick, (data[0] << 16) | (data[1] << 8) | data[2]});
                if (type == 0x58 && length == 4) {
                    smf.beatsPerBar = data[0];
                    // The file stores the beat unit as a power of two, so 3 means eighths.
                    smf.beatUnit = 1 << data[1];
                }
                if (type == 0x2F) {
                    track.hasEndOfTrack = true;
                    track.endTick = tick;
                }
                at += static_cast<std::size_t>(length);
                // Meta and system-exclusive events cancel running status, so the next event has to
                // bring its own status byte.
                status = 0;
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                long length = 0;
                if (!varLen(length)) break;
                at += static_cast<std::size_t>(length);
                status = 0;
                continue;
            }
            int kind = status & 0xF0;
            int channel = status & 0x0F;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two; a wrong count would throw off every event after it.
            int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (at + static_cast<std::size_t>(dataBytes) > end) {
                track.problems.push_back("channel message cut short");
                break;
            }
            int d1 = b[at];
            int d2 = dataBytes == 2 ? b[at + 1] : 0;
            at += static_cast<std::size_t>(dataBytes);
            if (track.channel < 0) track.channel = channel;
            if (kind == 0xC0 && track.program < 0) track.program = d1;
            bool on = kind == 0x90 && d2 > 0;
            // A note-on with velocity 0 counts as a release, as the MIDI standard has it.
            bool off = kind == 0x80 || (kind == 0x90 && d2 == 0);
            auto key = std::make_pair(channel, d1);
            if (on) {
                if (held.count(key) != 0) track.problems.push_back("key " + std::to_string(d1) + " struck while held");
                // An index stays valid when notes grows and reallocates, where a pointer would
                // not. A second strike replaces the entry, so the earlier note keeps its end of
                // -1.
                held[key] = track.notes.size();
                track.notes.push_back({channel, d1, d2, tick, -1});
            } else if (off) {
                auto it = held.find(key);
                if (it == held.end()) {
                    track.problems.push_back("release of key " + std::to_string(d1) + " that is not held");
                } else {
                    track.notes[it->second].end = tick;
                    held.erase(it);
                }
            }
        }
        if (!track.hasEndOfTrack) track.problems.push_back("no end-of-track event");
        for (const auto& [key, index] : held)
            track.problems.push_back("key " + std::to_string(key.second) + " from tick " +
                                     std::to_string(track.notes[index].start) + " is never released");
        smf.tracks.push_back(std::move(track));
        // Continues at the chunk's declared end wherever the event loop stopped, so a bad track
        // cannot shift the reading of the next one.
        at = end;
    }
    return smf;
}

}  // namespace ContentTest
