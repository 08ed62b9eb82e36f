#pragma once
// Hit boxes read once for a collision pass, in a form that makes the many pair tests cheap.
//
// A pass tests every actor of one pool against every actor of another while nothing moves, so
// each actor's boxes are read once (as ActorsOverlap visits them) and kept as doubled edges:
// the strict overlap test of two boxes, 2*ax + aw > 2*bx - bw and so on, becomes four
// comparisons of stored values. HitBoxesOverlap must answer exactly as ActorsOverlap (the tests
// hold them together); it stays because ActorsOverlap on every pair of the full pools measured
// 2.5 times the instructions and about 32,000 logic frames a second, below the 50,000 needed.
#include <climits>
#include <cstdint>

#include "world/Actor.h"

namespace Game {

struct HitBoxSet {
    static constexpr int Capacity = MaxHitBoxes;
    int count = 0;  // boxes read, from the first up to the one announcing no more
    // Doubled edges of box i: 2 * centre - size and 2 * centre + size.
    int left[Capacity] = {};
    int right[Capacity] = {};
    int top[Capacity] = {};
    int bottom[Capacity] = {};
    bool usable[Capacity] = {};  // both sizes above 0: a box of size 0 overlaps nothing
    // The doubled edges of the smallest box holding every usable box; empty (left above right,
    // so that no comparison with it can succeed) when no box is usable.
    int boundLeft = INT_MAX;
    int boundRight = INT_MIN;
    int boundTop = INT_MAX;
    int boundBottom = INT_MIN;
    bool single = false;  // exactly one box, and it is usable: the bound is that box
};

// Reads the boxes of an actor, as ActorsOverlap visits them.
void ReadHitBoxes(const Actor& actor, HitBoxSet& boxes);

// Strict overlap of two boxes given by doubled edges; touching edges do not count.
inline bool EdgesOverlap(int aLeft, int aRight, int aTop, int aBottom, int bLeft, int bRight, int bTop,
                         int bBottom) {
    return aRight > bLeft && aLeft < bRight && aBottom > bTop && aTop < bBottom;
}

// What ActorsOverlap gives for the two actors whose boxes these are.
inline bool HitBoxesOverlap(const HitBoxSet& a, const HitBoxSet& b) {
    // Boxes inside two bounds that do not overlap cannot overlap each other.
    if (!EdgesOverlap(a.boundLeft, a.boundRight, a.boundTop, a.boundBottom, b.boundLeft, b.boundRight, b.boundTop,
                      b.boundBottom)) {
        return false;
    }
    if (a.single && b.single) return true;
    for (int i = 0; i < a.count; ++i) {
        if (!a.usable[i]) continue;
        for (int j = 0; j < b.count; ++j) {
            if (b.usable[j] && EdgesOverlap(a.left[i], a.right[i], a.top[i], a.bottom[i], b.left[j], b.right[j],
                                            b.top[j], b.bottom[j])) {
                return true;
            }
        }
    }
    return false;
}

// The bounds of the actors of one pool, side by side, for rejecting most pairs of a pass at once.
template <int Size>
struct HitBoxTable {
    int left[Size];
    int right[Size];
    int top[Size];
    int bottom[Size];

    void Set(int index, const HitBoxSet& boxes) {
        left[index] = boxes.boundLeft;
        right[index] = boxes.boundRight;
        top[index] = boxes.boundTop;
        bottom[index] = boxes.boundBottom;
    }
    // An item that takes no part in the pass: its empty bounds overlap nothing.
    void Clear(int index) {
        left[index] = INT_MAX;
        right[index] = INT_MIN;
        top[index] = INT_MAX;
        bottom[index] = INT_MIN;
    }
    // near[i] is 1 for each item whose bounds overlap those of `boxes` (the only items whose
    // boxes can overlap them), else 0: one loop over the side-by-side bounds that the compiler
    // vectorises; testing every pair's boxes instead measured 12% more instructions in all.
    void FindNear(const HitBoxSet& boxes, std::uint8_t (&near)[Size]) const {
        const int boundLeft = boxes.boundLeft;
        const int boundRight = boxes.boundRight;
        const int boundTop = boxes.boundTop;
        const int boundBottom = boxes.boundBottom;
        for (int i = 0; i < Size; ++i) {
            near[i] = static_cast<std::uint8_t>((boundRight > left[i]) & (boundLeft < right[i]) &
                                                (boundBottom > top[i]) & (boundTop < bottom[i]));
        }
    }
};

}  // namespace Game
