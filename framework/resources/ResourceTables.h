#pragma once
// The game's three resource tables, in the order the loader works through them: the rows of
// content/manifest.def.
#include "framework/resources/RcLoader.h"

namespace Framework::Rc {

#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) +1
inline constexpr int ImageTableRows = 0
#include "content/manifest.def"
    ;
#define TW_SOUND(name) +1
inline constexpr int SoundEffectTableRows = 0
#include "content/manifest.def"
    ;
#define TW_MUSIC(name) +1
inline constexpr int MusicTableRows = 0
#include "content/manifest.def"
    ;

extern const ImageEntry ImageTable[ImageTableRows];
extern const SoundEntry SoundEffectTable[SoundEffectTableRows];
extern const MusicEntry MusicTable[MusicTableRows];

}  // namespace Framework::Rc
