/*
 * Maps a MIDI file's path to that of the Ogg recording beside it and, when that can be read, swaps
 * it in for the caller's bytes.
 */
#include "platform/web/WebMusic.h"

#include "platform/FileBytes.h"
#include "platform/SoundFiles.h"

#include <utility>

namespace Platform::Web {

std::string RenderedTunePath(const std::string& midiPath) {
    const std::size_t slash = midiPath.find_last_of('/');
    const std::size_t dot = midiPath.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/title" gives "a.b/title.ogg", not
    // "a.ogg".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? midiPath.substr(0, dot) : midiPath) + ".ogg";
}

bool PreferRenderedTune(const char* midiPath, std::vector<std::uint8_t>& bytes) {
    if (midiPath == nullptr) return false;
    std::vector<std::uint8_t> rendered;
    if (!ReadFileBytes(RenderedTunePath(midiPath).c_str(), rendered, kMaxSoundFileBytes)) return false;
    bytes = std::move(rendered);
    return true;
}

}  // namespace Platform::Web
