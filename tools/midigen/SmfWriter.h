#pragma once
// Writes a Song as a standard MIDI file, format 1: a conductor track (name, tempo, metre, key)
// followed by one track per instrument. Every track ends exactly at the song's length, so a
// player that repeats the file loops without a gap.
#include <cstdint>
#include <vector>

#include "Song.h"

namespace MidiGen {

std::vector<std::uint8_t> SmfBytes(const Song& song);

}  // namespace MidiGen
