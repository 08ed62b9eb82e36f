#pragma once
// Reads music written in midigen's note text (see content/music/README.md).
#include <string>

#include "Song.h"

namespace MidiGen {

// On failure returns false and sets `error` to "source:line:column: message".
bool ParseNoteText(const std::string& text, const std::string& sourceName, Song& song, std::string& error);
bool ReadNoteText(const std::string& path, Song& song, std::string& error);

}  // namespace MidiGen
