#pragma once
// Hit boxes read once for a collision pass, in a form that makes the many pair tests cheap.
//
// A pass tests every actor of one pool against every actor of another while nothing moves, so
// each actor's boxes are read once (as ActorsOverlap visits them) and kept as doubled edges:
// the strict overlap test of two boxes, 2*ax + aw > 2*bx - bw and so on, becomes four
// comparisons of stored values. The smallest box holding all of an actor's usable boxes lets a
// pair be rejected at once, for a whole pool at a time (HitBoxTable), before the exact test.
#include <climits>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Game {

class Actor;

struct HitBoxSet {
    static constexpr int Capacity = 16;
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

// Reads the boxes of any actor (through its virtual GetHitBox).
void ReadHitBoxes(const Actor& actor, HitBoxSet& boxes);

// Reads the boxes of a pool item: an object of class Item itself, never of a class derived from
// it, so its own GetHitBox is called without virtual dispatch (and can be inlined).
template <typename Item>
void ReadItemHitBoxes(const Item& item, HitBoxSet& boxes);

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

// The bounds of up to 64 actors (one pool), for rejecting most pairs of a pass at once.
template <int Size>
struct HitBoxTable {
    static_assert(Size <= 64, "one bit per item in a 64-bit mask");
    static_assert(Size % 4 == 0, "compared four items at a time");
    alignas(16) int left[Size];
    alignas(16) int right[Size];
    alignas(16) int top[Size];
    alignas(16) int bottom[Size];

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
    // Bit i set for each item whose bounds overlap those of `boxes`: the only items whose
    // boxes can overlap them.
    std::uint64_t Candidates(const HitBoxSet& boxes) const {
        std::uint64_t mask = 0;
#if defined(__SSE2__)
        // The same four signed comparisons, four items at a time.
        const __m128i boundLeft = _mm_set1_epi32(boxes.boundLeft);
        const __m128i boundRight = _mm_set1_epi32(boxes.boundRight);
        const __m128i boundTop = _mm_set1_epi32(boxes.boundTop);
        const __m128i boundBottom = _mm_set1_epi32(boxes.boundBottom);
        for (int i = 0; i < Size; i += 4) {
            const __m128i l = _mm_load_si128(reinterpret_cast<const __m128i*>(left + i));
            const __m128i r = _mm_load_si128(reinterpret_cast<const __m128i*>(right + i));
            const __m128i t = _mm_load_si128(reinterpret_cast<const __m128i*>(top + i));
            const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(bottom + i));
            const __m128i across = _mm_and_si128(_mm_cmpgt_epi32(boundRight, l), _mm_cmplt_epi32(boundLeft, r));
            const __m128i down = _mm_and_si128(_mm_cmpgt_epi32(boundBottom, t), _mm_cmplt_epi32(boundTop, b));
            const int near = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(across, down)));
            mask |= static_cast<std::uint64_t>(near) << i;
        }
#else
        for (int i = 0; i < Size; ++i) {
            const bool near = (boxes.boundRight > left[i]) & (boxes.boundLeft < right[i]) &
                              (boxes.boundBottom > top[i]) & (boxes.boundTop < bottom[i]);
            mask |= static_cast<std::uint64_t>(near) << i;
        }
#endif
        return mask;
    }
};

// The boxes ActorsOverlap visits: from the first up to the one announcing no more.
template <typename GetBox>
void ReadHitBoxesWith(GetBox getBox, HitBoxSet& boxes) {
    boxes.count = 0;
    boxes.boundLeft = INT_MAX;
    boxes.boundRight = INT_MIN;
    boxes.boundTop = INT_MAX;
    boxes.boundBottom = INT_MIN;
    int usableCount = 0;
    for (int i = 0; i < HitBoxSet::Capacity; ++i) {
        int centreX = 0, centreY = 0, width = 0, height = 0;
        bool more = false;
        bool moreAlt = false;
        getBox(centreX, centreY, width, height, i, more, moreAlt);
        boxes.left[i] = 2 * centreX - width;
        boxes.right[i] = 2 * centreX + width;
        boxes.top[i] = 2 * centreY - height;
        boxes.bottom[i] = 2 * centreY + height;
        boxes.usable[i] = width > 0 && height > 0;
        boxes.count = i + 1;
        if (boxes.usable[i]) {
            ++usableCount;
            boxes.boundLeft = boxes.left[i] < boxes.boundLeft ? boxes.left[i] : boxes.boundLeft;
            boxes.boundRight = boxes.right[i] > boxes.boundRight ? boxes.right[i] : boxes.boundRight;
            boxes.boundTop = boxes.top[i] < boxes.boundTop ? boxes.top[i] : boxes.boundTop;
            boxes.boundBottom = boxes.bottom[i] > boxes.boundBottom ? boxes.bottom[i] : boxes.boundBottom;
        }
        if (!more && !moreAlt) break;
    }
    boxes.single = boxes.count == 1 && usableCount == 1;
}

template <typename Item>
void ReadItemHitBoxes(const Item& item, HitBoxSet& boxes) {
    ReadHitBoxesWith(
        [&item](int& centreX, int& centreY, int& width, int& height, int index, bool& more, bool& moreAlt) {
            item.Item::GetHitBox(centreX, centreY, width, height, 0, 0, index, &more, &moreAlt);
        },
        boxes);
}

}  // namespace Game
