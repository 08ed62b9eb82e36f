// Every picture, sound effect and piece of music the game loads, by base name, in the order of
// content/manifest.def.
#include "framework/resources/ResourceTables.h"

#include "framework/resources/Resources.h"

namespace Framework::Rc {

const ImageEntry ImageTable[ImageTableRows] = {
#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) {name, #name, columns, rows, cellWidth, cellHeight},
#include "content/manifest.def"
};

const SoundEntry SoundEffectTable[SoundEffectTableRows] = {
#define TW_SOUND(name) {&name, #name},
#include "content/manifest.def"
};

const MusicEntry MusicTable[MusicTableRows] = {
#define TW_MUSIC(name) {&name, #name},
#include "content/manifest.def"
};

}  // namespace Framework::Rc
