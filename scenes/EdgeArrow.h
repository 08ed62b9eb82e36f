#pragma once
// The arrow that points from the screen's edge to something beyond it (a hit, a drop's mark).
namespace Scene {

// An arrowhead `size` pixels long whose back is at (x, y), pointing the way (dx, dy), each -1,
// 0 or 1, in `colour` over a black edge.
void DrawEdgeArrow(int x, int y, int dx, int dy, unsigned colour, int size);

}  // namespace Scene
