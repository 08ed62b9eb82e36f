#pragma once
// Where the figures of hits go on the screen: each inside the picture, clear of the display's
// own lines and of every figure placed before it. Pure arithmetic, so the rule can be checked
// case by case.
namespace Scene {

struct LayoutBox {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Overlaps(const LayoutBox& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

// The picture a figure must stay in, and what it must keep off (the score lines, the time bar,
// the town map).
struct LayoutArea {
    LayoutBox bounds;
    const LayoutBox* keepOut = nullptr;
    int keepOutCount = 0;
};

inline constexpr int LayoutGap = 2;  // pixels kept between a figure and what it was moved off

// Where a box that wants to stand at `wanted` goes, given the boxes already placed: moved the
// least into `bounds` (a box larger than them keeps its left top corner inside); then, if it
// covers a keep-out or a placed box, to the nearest place clear of all of them, found from the
// edges of what it covers (straight above, below, left or right of one first; then a corner
// of two, among the first sixteen). With no clear place anywhere it stays where the bounds put
// it. The same boxes in the same order always give the same places.
LayoutBox PlaceClear(const LayoutBox& wanted, const LayoutArea& area, const LayoutBox* placed, int placedCount);

}  // namespace Scene
