#pragma once
// Tells sound files apart by their content: sampled sounds (WAV, MP3) and MIDI music.
#include <cstddef>
#include <cstdint>

namespace Platform {

enum class SoundFileKind { Unknown, Wav, Mp3, Midi };

// WAV: "RIFF" .... "WAVE"; MP3: an "ID3" tag or an MPEG frame sync (0xFF, 0xEx);
// MIDI: a standard MIDI file's "MThd" chunk.
SoundFileKind IdentifySoundFile(const std::uint8_t* data, std::size_t size);

inline constexpr std::size_t kMaxSoundFileBytes = 64u * 1024 * 1024;

// For a WAV file in memory: any chunk (and the RIFF chunk itself) that claims more bytes than
// the file still holds is cut to what it holds. The decoder then reads the same samples, but
// never sets aside room for a length a damaged or hostile header made up (gigabytes from a
// few bytes). Other files are left alone.
void ClampWavChunkSizes(std::uint8_t* data, std::size_t size);

}  // namespace Platform
