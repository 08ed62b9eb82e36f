#pragma once
// The towns the game can be played in: the TW_TOWN rows of content/manifest.def, numbered from 1.
// Each names its level and the pictures of its tiles and backdrop. Town 1's pictures come with
// the loading screen; a picture only later towns use is loaded when a game of its town is built.
#include "framework/resources/ResourceTypes.h"

namespace Framework {

struct Town {
    int number = 1;
    const char* levelPath = "";             // relative to the data folder's parent
    const Rc::ImageCell* tiles = nullptr;   // 256 cells as mapchip's; cell 0 gives the tile size
    const Rc::ImageCell* backdrop = nullptr;
};

int TownCount();
bool IsTown(int number);  // 1..TownCount()
// The town of that number; any number that is not a town gives town 1.
const Town& TownOf(int number);
const char* TownLevelPath(int number);
// The town's name in the player's language; null for a town without one.
const char* TownName(int number);

// Loads the town's pictures the loading screen did not, once each (a second call loads
// nothing). False when one of them cannot be loaded: its cells stay empty (no tile size for
// the level without the tiles; the plain sky without the backdrop).
bool LoadTownPictures(int number);

// Tests: these towns in place of the manifest's (numbered 1.. in their order; the pointer is
// kept, not copied), or the manifest's again with null.
void UseTownsForTesting(const Town* towns, int count);

}  // namespace Framework
