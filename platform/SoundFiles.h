#pragma once
// Tells sound files apart by their content: sampled sounds (WAV, MP3) and MIDI music.
#include <cstddef>
#include <cstdint>

namespace Platform {

enum class SoundFileKind { Unknown, Wav, Mp3, Midi };

// WAV: "RIFF" .... "WAVE"; MP3: an "ID3" tag or an MPEG frame sync (0xFF, 0xEx);
// MIDI: a whole standard MIDI file that is a playable tune (IsStandardMidiFile).
SoundFileKind IdentifySoundFile(const std::uint8_t* data, std::size_t size);

// A standard MIDI file that is a playable tune: an "MThd" chunk of at least 6 bytes with format
// 0, 1 or 2, at least one track and a division of at least kMinTicksPerBeat ticks per beat (not
// a time code), followed by whole chunks (other kinds are skipped) up to as many "MTrk" chunks
// as the header announces. Checked when music is loaded, because its player is built later,
// away from the loading screen: a file cut short or with a damaged header is refused there,
// like any file that is not MIDI at all. Every event of a track must lie inside its chunk (up
// to its end-of-track event): the synthesiser's player, reading past a chunk, never stops.
// Every tempo event must be three bytes and not 0, and the tune must play for at least
// kMinTuneSeconds: a tune that takes no time, or whose time stands still, never ends and
// never starts.
bool IsStandardMidiFile(const std::uint8_t* data, std::size_t size);

// The playing time in seconds of a whole standard MIDI file as above (whatever its length), or
// -1 when it is not one. Looping music starts the tune again after this time.
double MidiPlayingSeconds(const std::uint8_t* data, std::size_t size);

inline constexpr unsigned kMinTicksPerBeat = 24;             // the coarsest division in use (MIDI clock)
inline constexpr double kMinTuneSeconds = 0.1;

inline constexpr std::size_t kMaxSoundFileBytes = 64u * 1024 * 1024;
inline constexpr std::size_t kMaxMusicFileBytes = 4u * 1024 * 1024;  // the synthesiser keeps every event

// For a WAV file in memory: any chunk (and the RIFF chunk itself) that claims more bytes than
// the file still holds is cut to what it holds. The decoder then reads the same samples, but
// never sets aside room for a length a damaged or hostile header made up (gigabytes from a
// few bytes). Other files are left alone.
void ClampWavChunkSizes(std::uint8_t* data, std::size_t size);

// A sampled sound is decoded whole and converted to the device's rate before it plays: a
// small file can become a vast one (a WAV at 1 Hz grows 44100 times). True for a WAV whose
// sample rate is within kMinSampleRate..kMaxSampleRate and an MP3 or WAV that plays for at
// most kMaxSoundSeconds (counted from its headers, never shorter than the decoder makes it).
// For a WAV, call it after ClampWavChunkSizes.
inline constexpr unsigned kMinSampleRate = 4000;
inline constexpr unsigned kMaxSampleRate = 192000;
inline constexpr double kMaxSoundSeconds = 300;  // five minutes: also music stored as WAV or MP3
bool SoundFitsDecoded(const std::uint8_t* data, std::size_t size);

}  // namespace Platform
