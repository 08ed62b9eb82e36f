#pragma once
// The game's pictures, sound effects and music, filled by the loading scene, by base name.
#include "framework/resources/ResourceTypes.h"

namespace Framework::Rc {

// Pictures (cells numbered left to right, then top to bottom).
extern ImageCell background[1];  // 512 x 384 gameplay backdrop
extern ImageCell title[1];       // 512 x 384 title picture
extern ImageCell snow[1];        // 32 x 32 flake, also the sleigh's glow
extern ImageCell mapchip[256];   // 16 x 16 tiles of 32 x 32
extern ImageCell player1[2];     // sleigh, 32 x 16
extern ImageCell player2[2];     // reindeer, 16 x 16
extern ImageCell bullet[8];      // bombs 0..3, gifts 4..7
extern ImageCell blast[8];       // explosion frames
extern ImageCell person[8];      // two figures, four states

// Sound effects.
extern SoundHandle bom27_a;   // explosion
extern SoundHandle bell02;    // gift burst
extern SoundHandle swing32;   // launch
extern SoundHandle cursor18;  // menu cursor
extern SoundHandle cursor33;  // confirmation

// Loaded apart from the tables, when the first game is built; a missing file leaves handle -1.
extern SoundHandle timeLoss;  // the clock ticking away in a blast
void LoadExtraSounds();

// Music.
extern SoundHandle morobito_l;     // title
extern SoundHandle jinglebells_l;  // gameplay

}  // namespace Framework::Rc
