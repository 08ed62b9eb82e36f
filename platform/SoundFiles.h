#pragma once
// Tells sound files apart by their content: sampled sounds (WAV, MP3) and MIDI music.
#include <cstddef>
#include <cstdint>

namespace Platform {

enum class SoundFileKind { Unknown, Wav, Mp3, Midi };

// WAV: "RIFF" .... "WAVE"; MP3: an "ID3" tag or an MPEG frame sync (0xFF, 0xEx);
// MIDI: a standard MIDI file's header (IsMidiHeader).
SoundFileKind IdentifySoundFile(const std::uint8_t* data, std::size_t size);

// A standard MIDI file's "MThd" chunk, whole: at least 6 bytes long and within the file, format
// 0, 1 or 2, at least one track and a time division other than 0. Checked when music is loaded,
// because building its synthesiser happens later, away from the loading screen; a file without
// such a header could never be played.
bool IsMidiHeader(const std::uint8_t* data, std::size_t size);

inline constexpr std::size_t kMaxSoundFileBytes = 64u * 1024 * 1024;

// For a WAV file in memory: any chunk (and the RIFF chunk itself) that claims more bytes than
// the file still holds is cut to what it holds. The decoder then reads the same samples, but
// never sets aside room for a length a damaged or hostile header made up (gigabytes from a
// few bytes). Other files are left alone.
void ClampWavChunkSizes(std::uint8_t* data, std::size_t size);

}  // namespace Platform
