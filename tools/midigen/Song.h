#pragma once
// A piece of music as midigen understands it: tempo, metre and tracks of timed notes.
#include <cstdint>
#include <string>
#include <vector>

namespace MidiGen {

constexpr int TicksPerQuarter = 480;

struct Note {
    int start = 0;   // ticks from the beginning
    int length = 0;  // ticks the key is held (after the gate is applied)
    int key = 60;    // MIDI key number, 60 = C4
    int velocity = 90;
};

struct Track {
    std::string name;
    int channel = 0;   // 0..15 (written in the text as 1..16)
    int program = 0;   // 0..127 (written in the text as GM 1..128)
    int volume = 100;  // controller 7
    int pan = 64;      // controller 10
    int reverb = 40;   // controller 91
    std::vector<Note> notes;
    int lengthTicks = 0;  // where the track's music ends (rests included)
};

struct Song {
    std::string title;
    double tempo = 120.0;  // quarter notes per minute
    int beatsPerBar = 4;   // time signature numerator
    int beatUnit = 4;      // time signature denominator (a power of two)
    int keySharps = 0;     // key signature: sharps (>0) or flats (<0)
    bool keyMinor = false;
    std::vector<Track> tracks;
    int lengthTicks = 0;   // the whole piece; the loop point when the game repeats it
};

}  // namespace MidiGen
