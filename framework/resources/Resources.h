#pragma once
// The game's pictures, sound effects and music, filled by the loading scene, by base name: one
// record per row of content/manifest.def (what each shows is written there).
#include "framework/resources/ResourceTypes.h"

namespace Framework::Rc {

// Pictures (cells numbered left to right, then top to bottom), e.g. mapchip[256]: 16 x 16 tiles.
#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) extern ImageCell name[(columns) * (rows)];
// Sound effects and music.
#define TW_SOUND(name) extern SoundHandle name;
#define TW_MUSIC(name) extern SoundHandle name;
// Loaded apart from the tables, when the first game is built (LoadExtraSounds); a missing file
// leaves handle -1.
#define TW_LATE_SOUND(handle, name) extern SoundHandle handle;
#include "content/manifest.def"

void LoadExtraSounds();

}  // namespace Framework::Rc
