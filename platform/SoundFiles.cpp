#include "platform/SoundFiles.h"

#include <cstring>

namespace Platform {

SoundFileKind IdentifySoundFile(const std::uint8_t* data, std::size_t size) {
    if (data == nullptr) return SoundFileKind::Unknown;
    if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
        return SoundFileKind::Wav;
    }
    if (size >= 3 && std::memcmp(data, "ID3", 3) == 0) return SoundFileKind::Mp3;
    if (size >= 2 && data[0] == 0xFF && (data[1] & 0xE0) == 0xE0) return SoundFileKind::Mp3;
    if (size >= 4 && std::memcmp(data, "MThd", 4) == 0) return SoundFileKind::Midi;
    return SoundFileKind::Unknown;
}

}  // namespace Platform
