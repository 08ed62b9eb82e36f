#pragma once
// Background music and sound effects with the application's switches and volumes.
#include "framework/resources/ResourceTypes.h"

namespace Framework {

extern Rc::SoundHandle currentBgm;  // the music now playing (-1, 0 when none)

int PlayBgm(const Rc::SoundHandle* music);  // null stops the music; the same music is not restarted
void RefreshBgmVolume();
int PlaySe(const Rc::SoundHandle* effect);  // once, at the effect volume, when effects are on

// While one of these lives, PlayBgm and PlaySe do nothing at all (the music playing goes on): a
// game run beside the player's, the ghost of a best run, is heard through none of its sounds.
class SilencedSounds {
public:
    SilencedSounds();
    ~SilencedSounds();
    SilencedSounds(const SilencedSounds&) = delete;
    SilencedSounds& operator=(const SilencedSounds&) = delete;

private:
    bool wasSilenced_;
};

}  // namespace Framework
