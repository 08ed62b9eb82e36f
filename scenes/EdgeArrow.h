#pragma once
// The arrow that points from the screen's edge to something beyond it (a hit, a drop's mark).
namespace Scene {

// A mark's centre (x, y) moved inside a picture w x h, `margin` pixels off its edges, and the
// way on to where it really is (dx, dy each -1, 0 or 1; both 0 when it was inside already).
struct EdgePlace {
    int x, y, dx, dy;
};
EdgePlace PlaceAtEdge(int x, int y, int w, int h, int margin);

// An arrowhead `size` pixels long whose back is at (x, y), pointing the way (dx, dy), each -1,
// 0 or 1, in `colour` over a black edge.
void DrawEdgeArrow(int x, int y, int dx, int dy, unsigned colour, int size);

}  // namespace Scene
