#pragma once
// Whether the music tests can run: a General MIDI sound bank is installed, or named by the user
// in SDL_SOUNDFONTS.
#include <cstdlib>

#include "platform/sdl/SdlAudio.h"

namespace PlatformTest {

inline constexpr const char* kNoSoundBank = "no General MIDI sound bank installed (install timgm6mb-soundfont)";

inline bool SoundBankInstalled() {
    const char* userBanks = std::getenv("SDL_SOUNDFONTS");
    return !Platform::SdlAudioDetail::FindSoundFont().empty() || (userBanks != nullptr && userBanks[0] != '\0');
}

}  // namespace PlatformTest
