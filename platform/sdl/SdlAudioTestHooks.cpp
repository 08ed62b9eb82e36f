/*
 * Answers the audio tests' questions by asking SDL_mixer directly, with no state of its own.
 */
#include "platform/sdl/SdlAudioTestHooks.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace Platform::SdlTestHooks {

bool MixerOutput(int& frequency, int& channels, bool& nativeFloat32) {
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 1) return false;
    nativeFloat32 = format == AUDIO_F32SYS;
    return true;
}

// Passing -1 only reads the count and changes nothing; ChannelVolume uses -1 the same way.
int MixerChannelCount() { return Mix_AllocateChannels(-1); }
bool ChannelPlaying(int channel) { return Mix_Playing(channel) != 0; }
int ChannelVolume(int channel) { return Mix_Volume(channel, -1); }
void OnChannelEnd(void (*onEnd)(int channel)) { Mix_ChannelFinished(onEnd); }

}  // namespace Platform::SdlTestHooks
