#pragma once
// Whether an actor's hit box, moved by (dx, dy) subpixels, is blocked by a tile of CurrentStage.
#include <cstdint>

namespace Game {

class Actor;

bool CollideWithTiles(const Actor& actor, std::int32_t dx, std::int32_t dy, std::int32_t* stepUp);

// Strict overlap of two boxes given by centre and full size; touching boxes do not overlap.
bool BoxesOverlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh);

}  // namespace Game
