#pragma once
// Background music and sound effects with the application's switches and volumes.
#include "framework/resources/ResourceTypes.h"

namespace Framework {

extern Rc::SoundHandle currentBgm;  // the music now playing (-1, 0 when none)

int PlayBgm(const Rc::SoundHandle* music);  // null stops the music; the same music is not restarted
void RefreshBgmVolume();
int PlaySe(const Rc::SoundHandle* effect);  // once, at the effect volume, when effects are on

}  // namespace Framework
