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
void PaintSky(Canvas& c, int top, int bottom);  // the night ramp
// A vertical ramp of rampSize colours from `top` to `bottom`, dithered between neighbours.
void PaintSkyRamp(Canvas& c, int top, int bottom, const Rgb* ramp, int rampSize);
// The height of a ridge of two sines at x (base height, amplitudes, frequencies, phase).
int Ridge(int x, double base, double a1, double f1, double a2, double f2, double phase);
// Snowy hills from a ridge of two sines (base height, amplitudes, frequencies, phase) down to `bottom`.
void PaintHills(Canvas& c, int bottom, Rgb snow, Rgb hill, Rgb shade, double base, double a1, double f1, double a2,
                double f2, double phase);
void PaintStars(Canvas& c, int seed, int count, int maxY);
void PaintMoon(Canvas& c, int cx, int cy, int radius);

}  // namespace ImageGen
