#pragma once
// The music players the mixer gets, and the mixer set-up they need: the one place the sound code
// tells a page from the desktop. The desktop renders its MIDI tunes itself (FluidSynth,
// platform/sdl/SdlAudioMidi.h); a page carries no sound bank and plays the tunes rendered when it
// was built (WebTunes.h). Each build compiles only its own players (CMakeLists.txt).
#include <SDL_mixer.h>

#ifdef __EMSCRIPTEN__
#include "platform/web/WebTunes.h"
#else
#include "platform/sdl/SdlAudioMidi.h"
#endif

namespace Platform::MusicChoice {

#ifdef __EMSCRIPTEN__
using MusicPlayers = Web::Tunes;
// The page's mixer keeps the format it always had; its music volume is the mixer's own.
constexpr Uint16 kMixerFormat = AUDIO_S16SYS;
constexpr int kMixerInit = MIX_INIT_MID | MIX_INIT_MP3;
constexpr bool kRenderedTunes = true;  // tunes come as recordings beside their MIDI files
#else
using MusicPlayers = SdlAudioDetail::MidiPlayers;
// Float samples: the music's level curve reaches -100 dB, far below the last step of 16-bit
// samples (about -90 dB of full scale); the device's driver converts what it must. MIDI is
// ours, the mixer only decodes MP3 effects.
constexpr Uint16 kMixerFormat = AUDIO_F32SYS;
constexpr int kMixerInit = MIX_INIT_MP3;
constexpr bool kRenderedTunes = false;  // a General MIDI sound bank plays the MIDI files
#endif

}  // namespace Platform::MusicChoice
