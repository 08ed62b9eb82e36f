#pragma once
// Private helpers of the SDL_mixer audio backend, open to its tests.
#include <string>

namespace Platform::SdlAudioDetail {

// The first General MIDI sound bank that exists in the usual system places, or "" when none
// does. (A user's SDL_SOUNDFONTS is honoured separately and wins over this choice.)
std::string FindSoundFont();

}  // namespace Platform::SdlAudioDetail
