/*
 * Finds where on a picture's border to mark something that lies beyond it, and draws an arrowhead
 * there from the direction found.
 */
#include "scenes/EdgeArrow.h"

#include "platform/Platform.h"

namespace Scene {

// Each axis is handled alone, so a point past a corner gets a diagonal direction. With w 640 and
// margin 20, x = 700 becomes 620 with dx 1.
EdgePlace PlaceAtEdge(int x, int y, int w, int h, int margin) {
    EdgePlace place{x, y, 0, 0};
    if (x < margin) place = EdgePlace{margin, place.y, -1, place.dy};
    if (x > w - margin) place = EdgePlace{w - margin, place.y, 1, place.dy};
    if (y < margin) place = EdgePlace{place.x, margin, place.dx, -1};
    if (y > h - margin) place = EdgePlace{place.x, h - margin, place.dx, 1};
    return place;
}

void DrawEdgeArrow(int x, int y, int dx, int dy, unsigned colour, int size) {
    const int tipX = x + dx * size;
    const int tipY = y + dy * size;
    // The two barbs run back from the tip, at right angles to each other.
    const int backX = -dx * size;
    const int backY = -dy * size;
    // Pointing right with size 10, the barbs end at (x, y + 10) and (x, y - 10). A diagonal
    // arrow's barbs lie along the axes and need no offset.
    const int barbX = dx != 0 && dy != 0 ? 0 : dy * size;
    const int barbY = dx != 0 && dy != 0 ? 0 : dx * size;
    const unsigned black = Platform::MakeColor(0, 0, 0);
    // Both barbs are drawn in black before either is coloured, so one's edge does not cut across
    // the other.
    for (int pass = 0; pass < 2; ++pass) {
        const unsigned c = pass == 0 ? black : colour;
        const int thickness = pass == 0 ? 5 : 3;
        if (dx != 0 && dy != 0) {
            Platform::DrawLineSegment(tipX, tipY, tipX + backX, tipY, c, thickness);
            Platform::DrawLineSegment(tipX, tipY, tipX, tipY + backY, c, thickness);
        } else {
            Platform::DrawLineSegment(tipX, tipY, tipX + backX + barbX, tipY + backY + barbY, c, thickness);
            Platform::DrawLineSegment(tipX, tipY, tipX + backX - barbX, tipY + backY - barbY, c, thickness);
        }
    }
}

}  // namespace Scene
