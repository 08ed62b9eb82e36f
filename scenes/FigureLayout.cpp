#include "scenes/FigureLayout.h"

#include <initializer_list>

namespace Scene {
namespace {

LayoutBox At(const LayoutBox& box, int left, int top) {
    return LayoutBox{left, top, left + box.Width(), top + box.Height()};
}

// Moved the least into the bounds, its left top corner inside when it is larger than they are.
LayoutBox Inside(const LayoutBox& box, const LayoutBox& bounds) {
    int left = box.left;
    int top = box.top;
    if (left + box.Width() > bounds.right) left = bounds.right - box.Width();
    if (top + box.Height() > bounds.bottom) top = bounds.bottom - box.Height();
    if (left < bounds.left) left = bounds.left;
    if (top < bounds.top) top = bounds.top;
    return At(box, left, top);
}

bool WithinBounds(const LayoutBox& box, const LayoutBox& bounds) {
    return box.left >= bounds.left && box.top >= bounds.top && box.right <= bounds.right && box.bottom <= bounds.bottom;
}

// The n-th thing to keep clear of: the keep-outs first, then the boxes placed.
const LayoutBox& Obstacle(const LayoutArea& area, const LayoutBox* placed, int n) {
    return n < area.keepOutCount ? area.keepOut[n] : placed[n - area.keepOutCount];
}

bool Clear(const LayoutBox& box, const LayoutArea& area, const LayoutBox* placed, int count) {
    for (int n = 0; n < count; ++n) {
        if (box.Overlaps(Obstacle(area, placed, n))) return false;
    }
    return true;
}

constexpr int CornerObstacles = 16;

int Distance(int a, int b) { return a > b ? a - b : b - a; }

// The positions beside an obstacle on one axis: before it, then after it.
int Before(int obstacleStart, int size) { return obstacleStart - size - LayoutGap; }
int After(int obstacleEnd) { return obstacleEnd + LayoutGap; }

}  // namespace

LayoutBox PlaceClear(const LayoutBox& wanted, const LayoutArea& area, const LayoutBox* placed, int placedCount) {
    const LayoutBox start = Inside(wanted, area.bounds);
    const int count = area.keepOutCount + placedCount;
    if (Clear(start, area, placed, count)) return start;

    LayoutBox best = start;
    int bestDistance = -1;
    const auto consider = [&](int left, int top) {
        const LayoutBox candidate = At(start, left, top);
        const int distance = Distance(left, start.left) + Distance(top, start.top);
        if (bestDistance >= 0 && distance >= bestDistance) return;
        if (!WithinBounds(candidate, area.bounds) || !Clear(candidate, area, placed, count)) return;
        best = candidate;
        bestDistance = distance;
    };
    // Straight off one obstacle: above, below, left, right.
    for (int n = 0; n < count; ++n) {
        const LayoutBox& o = Obstacle(area, placed, n);
        consider(start.left, Before(o.top, start.Height()));
        consider(start.left, After(o.bottom));
        consider(Before(o.left, start.Width()), start.top);
        consider(After(o.right), start.top);
    }
    if (bestDistance >= 0) return best;
    // In a corner between two: the side of one, the top or bottom of another. Only among the
    // first CornerObstacles (the keep-outs and the oldest figures), so a crowded frame stays cheap.
    const int corners = count < CornerObstacles ? count : CornerObstacles;
    for (int a = 0; a < corners; ++a) {
        const LayoutBox& across = Obstacle(area, placed, a);
        for (int b = 0; b < corners; ++b) {
            const LayoutBox& along = Obstacle(area, placed, b);
            for (int left : {Before(across.left, start.Width()), After(across.right)}) {
                consider(left, Before(along.top, start.Height()));
                consider(left, After(along.bottom));
            }
        }
    }
    return best;
}

}  // namespace Scene
