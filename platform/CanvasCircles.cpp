/*
 * Computes midpoint circles with integer steps only. One octant walk feeds both functions, which
 * mirror its steps into ring pixels or fold them into row widths, so outline and fill share the
 * same edge.
 */
#include "platform/CanvasCircles.h"

#include <algorithm>

namespace Platform {
namespace {

// Walks one octant of the midpoint circle (0 <= x <= y) and hands each step to `visit`.
template <typename Visit>
void WalkOctant(int radius, Visit visit) {
    int x = 0;
    int y = radius;
    // The sign of d tells whether the next midpoint lies inside the circle: if negative, y stays,
    // otherwise it drops by one. Radius 2 visits (0, 2) and (1, 2), then stops at x = 2, y = 1.
    int d = 1 - radius;
    while (x <= y) {
        visit(x, y);
        ++x;
        if (d < 0) {
            d += 2 * x + 1;
        } else {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
}

}  // namespace

void CircleOutlinePoints(int cx, int cy, int radius, std::vector<CanvasPoint>& out) {
    out.clear();
    if (radius < 0) return;
    // The x == 0 branch below would add the centre four times.
    if (radius == 0) {
        out.push_back({cx, cy});
        return;
    }
    WalkOctant(radius, [&](int x, int y) {
        if (x == 0) {  // the four axis points appear once each
            out.push_back({cx, cy + y});
            out.push_back({cx, cy - y});
            out.push_back({cx + y, cy});
            out.push_back({cx - y, cy});
        } else if (x == y) {  // the diagonals meet themselves
            out.push_back({cx + x, cy + y});
            out.push_back({cx - x, cy + y});
            out.push_back({cx + x, cy - y});
            out.push_back({cx - x, cy - y});
        } else {
            out.push_back({cx + x, cy + y});
            out.push_back({cx - x, cy + y});
            out.push_back({cx + x, cy - y});
            out.push_back({cx - x, cy - y});
            out.push_back({cx + y, cy + x});
            out.push_back({cx - y, cy + x});
            out.push_back({cx + y, cy - x});
            out.push_back({cx - y, cy - x});
        }
    });
}

void CircleRowHalfWidths(int radius, std::vector<int>& out) {
    out.clear();
    if (radius < 0) return;
    out.assign(static_cast<std::size_t>(radius) + 1, 0);
    WalkOctant(radius, [&](int x, int y) {
        auto& atY = out[static_cast<std::size_t>(y)];
        auto& atX = out[static_cast<std::size_t>(x)];
        // Several x can share one y, so the widest wins; the mirrored entry fills the rows nearer
        // the centre. Radius 2 gives {2, 2, 1}.
        atY = std::max(atY, x);
        atX = std::max(atX, y);
    });
}

}  // namespace Platform
