#pragma once
// Pixel geometry of circles (midpoint circles): the points of a ring and the rows of a disc, as
// the canvas draws them. Pure functions filling caller-owned buffers, so a draw call allocates
// nothing once the buffers have grown.
#include <vector>

#include "platform/CanvasShapes.h"

namespace Platform {

// The ring of a circle of `radius` around (cx, cy), each pixel once; radius 0 is the centre
// pixel, a negative radius nothing.
void CircleOutlinePoints(int cx, int cy, int radius, std::vector<CanvasPoint>& out);

// Filled circle as rows: out[d] is the half width of the rows cy - d and cy + d (d = 0..radius),
// so the row spans cx - out[d] .. cx + out[d] and matches the ring exactly. Empty for radius < 0.
void CircleRowHalfWidths(int radius, std::vector<int>& out);

}  // namespace Platform
