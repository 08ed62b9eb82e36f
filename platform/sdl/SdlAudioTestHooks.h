#pragma once
// What the audio tests need to look into the SDL_mixer backend without including SDL or
// SDL_mixer themselves: the mixer's output and its channels. (The music has its own players:
// SdlAudioMidi.h.)

namespace Platform::SdlTestHooks {

// The open mixer's output rate and channels, and whether its samples are 32-bit floats in the
// machine's byte order; false when no mixer is open.
bool MixerOutput(int& frequency, int& channels, bool& nativeFloat32);

int MixerChannelCount();           // channels allocated (the sounds' playback buffers)
bool ChannelPlaying(int channel);
int ChannelVolume(int channel);    // 0..128

// Calls `onEnd` with the channel each time a channel ends (on the audio thread); null stops.
void OnChannelEnd(void (*onEnd)(int channel));

}  // namespace Platform::SdlTestHooks
