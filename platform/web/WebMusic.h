#pragma once
// Music on the web: the tunes are rendered to Ogg Vorbis when the page is built (with the same
// General MIDI sound bank as the desktop game), because the page carries no sound bank. Each
// rendered tune sits beside its MIDI file, with the same name ending in .ogg.
#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Web {

// The rendered tune's file name for a MIDI file's name ("x/title.mid" -> "x/title.ogg").
std::string RenderedTunePath(const std::string& midiPath);

// Replaces `bytes` (a MIDI file read from `midiPath`, or nothing: the page ships the rendered
// tunes without their MIDI files) by its rendered tune when one exists; false (bytes unchanged)
// when there is none.
bool PreferRenderedTune(const char* midiPath, std::vector<std::uint8_t>& bytes);

}  // namespace Platform::Web
