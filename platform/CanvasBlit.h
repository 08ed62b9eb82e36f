#pragma once
// Pictures drawn straight into a 32-bit canvas in memory (0xAARRGGBB, the picture every frame
// is drawn into). Every combination of scale, mirror, turn, colour key, blend and brightness is
// done here pixel by pixel, so drawing needs no prepared copies of a picture and no scratch
// memory: nothing is allocated however a sprite is drawn.
#include <cstdint>

#include "platform/Backend.h"
#include "platform/ImageStore.h"

namespace Platform {

struct Canvas {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;  // pixels from one row to the next
    int width = 0;
    int height = 0;
};

// Draws `cell` centred on (x, y): `scale` times its size, turned clockwise on the screen by
// `radians`, mirrored left-right first when `mirrored`. With `keyed`, pixels of the state's
// colour key are left out and the picture's own alpha (if it has any) is honoured; without,
// every pixel is opaque. The state's blend (none, alpha or additive with its opacity) and
// brightness apply to each pixel. The picture's corner snaps to a whole pixel (halves upward),
// so an odd size puts its middle pixel on (x, y).
void BlitCell(const Canvas& canvas, const ImageStore::Cell& cell, const DrawState& state, int x, int y, double scale,
              double radians, bool keyed, bool mirrored);

// Whether BlitCell with these arguments writes every pixel of the canvas regardless of what was
// there: straight, unkeyed, unblended, and covering it. (The picture before it then never shows.)
bool CoversCanvas(const Canvas& canvas, const ImageStore::Cell& cell, const DrawState& state, int x, int y,
                  double scale, double radians, bool keyed);

// Black at `opacity` (0..255) over the area x, y, w x h (clipped to the canvas), blended as an
// alpha-blended black fill.
void DarkenArea(const Canvas& canvas, int x, int y, int w, int h, int opacity);

}  // namespace Platform
