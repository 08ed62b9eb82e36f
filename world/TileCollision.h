#pragma once
// Whether an actor's hit box, moved by (dx, dy) subpixels, is blocked by a tile of CurrentStage.
#include <cstdint>

namespace Game {

class Actor;

bool CollideWithTiles(const Actor& actor, std::int32_t dx, std::int32_t dy, std::int32_t* stepUp);

// Strict overlap of two boxes given by centre and full size; touching boxes do not overlap.
// Inline: the collision passes and tile queries ask it thousands of times a frame.
inline bool BoxesOverlap(int ax, int ay, int aw, int ah, int bx, int by, int bw, int bh) {
    if (aw <= 0 || ah <= 0 || bw <= 0 || bh <= 0) return false;
    // Doubled coordinates keep odd sizes exact; touching edges do not count.
    return 2 * ax + aw > 2 * bx - bw && 2 * ax - aw < 2 * bx + bw && 2 * ay + ah > 2 * by - bh &&
           2 * ay - ah < 2 * by + bh;
}


}  // namespace Game
