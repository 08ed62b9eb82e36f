#pragma once
// The pictures that are painted by code rather than drawn as text pixel art.
#include "Canvas.h"
#include "PixelArt.h"

namespace ImageGen {

Canvas PaintBackground();  // 512 x 384 night sky, moon, hills and town
Canvas PaintSnow();        // 32 x 32 soft flake for additive blending
Canvas PaintBlast();       // 8 cells of 32 x 32, the explosion
Canvas PaintMapchip();     // 16 x 16 cells of 32 x 32, the map tiles

struct TitleParts {
    const ArtSheet* font;     // glyphs by letter
    const Canvas* sleigh;     // player1 sheet (cell 0 used)
    const Canvas* reindeer;   // player2 sheet (cell 0 used)
};
Canvas PaintTitle(const TitleParts& parts);  // 512 x 384

// Shared scenery pieces used by the background and the title.
void PaintSky(Canvas& c, int top, int bottom);
void PaintStars(Canvas& c, int seed, int count, int maxY);
void PaintMoon(Canvas& c, int cx, int cy, int radius);

}  // namespace ImageGen
