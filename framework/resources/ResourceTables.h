#pragma once
// The game's three resource tables, in the order the loader works through them.
#include "framework/resources/RcLoader.h"

namespace Framework::Rc {

inline constexpr int ImageTableRows = 9;
inline constexpr int SoundEffectTableRows = 5;
inline constexpr int MusicTableRows = 2;

extern const ImageEntry ImageTable[ImageTableRows];
extern const SoundEntry SoundEffectTable[SoundEffectTableRows];
extern const MusicEntry MusicTable[MusicTableRows];

}  // namespace Framework::Rc
