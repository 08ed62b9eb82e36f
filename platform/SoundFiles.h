#pragma once
// Tells sound files apart by their content: sampled sounds (WAV, MP3) and MIDI music.
#include <cstddef>
#include <cstdint>

namespace Platform {

enum class SoundFileKind { Unknown, Wav, Mp3, Midi };

// WAV: "RIFF" .... "WAVE"; MP3: an "ID3" tag or an MPEG frame sync (0xFF, 0xEx);
// MIDI: a whole standard MIDI file (IsStandardMidiFile).
SoundFileKind IdentifySoundFile(const std::uint8_t* data, std::size_t size);

// A standard MIDI file: an "MThd" chunk of at least 6 bytes with format 0, 1 or 2, at least one
// track and a time division other than 0, followed by whole chunks (other kinds are skipped)
// up to as many "MTrk" chunks as the header announces. Checked when music is loaded, because
// its player is built later, away from the loading screen: a file cut short or with a damaged
// header is refused there, like any file that is not MIDI at all. Every event of a track must
// lie inside its chunk (up to its end-of-track event): the synthesiser's player, reading past
// a chunk, never stops.
bool IsStandardMidiFile(const std::uint8_t* data, std::size_t size);

inline constexpr std::size_t kMaxSoundFileBytes = 64u * 1024 * 1024;

// For a WAV file in memory: any chunk (and the RIFF chunk itself) that claims more bytes than
// the file still holds is cut to what it holds. The decoder then reads the same samples, but
// never sets aside room for a length a damaged or hostile header made up (gigabytes from a
// few bytes). Other files are left alone.
void ClampWavChunkSizes(std::uint8_t* data, std::size_t size);

}  // namespace Platform
