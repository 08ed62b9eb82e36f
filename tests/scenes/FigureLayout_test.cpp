// The rules that place hit figures (inside the picture, off the display's lines, off each other,
// moved the least) and drops' marks beyond the view (at its edge, with an arrow).
#include "scenes/FigureLayout.h"

#include <gtest/gtest.h>

#include <vector>

#include "scenes/EdgeArrow.h"

namespace {

using Scene::LayoutBox;

struct PlaceCase {
    const char* what;
    LayoutBox wanted;
    std::vector<LayoutBox> placed;
    LayoutBox expected;
};

// A 1024 x 768 picture kept 4 pixels off its edges, with the score lines in its top left.
const LayoutBox Bounds{4, 4, 1020, 764};
const LayoutBox ScoreLines{2, 0, 368, 44};

TEST(FigureLayout, EachBoxGoesToTheNearestClearPlaceInsideThePicture) {
    const PlaceCase cases[] = {
        {"clear where it wants to be", {500, 300, 600, 332}, {}, {500, 300, 600, 332}},
        {"past the left edge: moved in", {-40, 300, 60, 332}, {}, {4, 300, 104, 332}},
        {"past the right edge: moved in", {990, 300, 1090, 332}, {}, {920, 300, 1020, 332}},
        {"below the bottom: moved up", {500, 750, 600, 782}, {}, {500, 732, 600, 764}},
        {"under the score lines: below them", {100, 10, 200, 42}, {}, {100, 46, 200, 78}},
        {"over a figure: straight above it", {500, 300, 600, 332}, {{480, 310, 620, 342}}, {500, 276, 600, 308}},
        {"over a figure at the top: below it, the top being out", {500, 10, 600, 42}, {{480, 4, 620, 36}},
         {500, 38, 600, 70}},
        {"at the right edge over a figure", {1000, 300, 1100, 332}, {{900, 300, 1020, 332}}, {920, 266, 1020, 298}},
        {"larger than the picture: its left top corner inside", {-10, -10, 2000, 40}, {}, {4, 4, 2014, 54}},
    };
    for (const PlaceCase& c : cases) {
        const Scene::LayoutArea area{Bounds, &ScoreLines, 1};
        const LayoutBox got = Scene::PlaceClear(c.wanted, area, c.placed.data(), static_cast<int>(c.placed.size()));
        EXPECT_EQ(got.left, c.expected.left) << c.what;
        EXPECT_EQ(got.top, c.expected.top) << c.what;
        EXPECT_EQ(got.right, c.expected.right) << c.what;
        EXPECT_EQ(got.bottom, c.expected.bottom) << c.what;
    }
}

// Twenty figures wanting one spot by the left edge and the score lines end up apart, all inside.
TEST(FigureLayout, ACrowdWantingOneSpotEndsUpApartAndInside) {
    const Scene::LayoutArea area{Bounds, &ScoreLines, 1};
    std::vector<LayoutBox> placed;
    for (int i = 0; i < 20; ++i) {
        placed.push_back(Scene::PlaceClear(LayoutBox{-20, 20, 140, 84}, area, placed.data(), static_cast<int>(placed.size())));
    }
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const LayoutBox& a = placed[i];
        EXPECT_GE(a.left, Bounds.left) << i;
        EXPECT_GE(a.top, Bounds.top) << i;
        EXPECT_LE(a.right, Bounds.right) << i;
        EXPECT_LE(a.bottom, Bounds.bottom) << i;
        EXPECT_FALSE(a.Overlaps(ScoreLines)) << i;
        for (std::size_t j = i + 1; j < placed.size(); ++j) EXPECT_FALSE(a.Overlaps(placed[j])) << i << " and " << j;
    }
}

}  // namespace

namespace {

struct EdgeCase {
    const char* what;
    int x, y;                     // a drop's mark on the picture (1024 x 768), maybe beyond it
    Scene::EdgePlace expected;    // where it is drawn, and the way its arrow points
};

// A drop's mark beyond the view waits at the edge it lies beyond, its arrow pointing on to it.
TEST(EdgeMarks, AMarkBeyondTheViewWaitsAtThatEdgeWithItsArrowTowardsIt) {
    const EdgeCase cases[] = {
        {"in view", 500, 400, {500, 400, 0, 0}},
        {"below the view", 500, 900, {500, 754, 0, 1}},
        {"left of it", -300, 400, {14, 400, -1, 0}},
        {"right of it", 1300, 200, {1010, 200, 1, 0}},
        {"below and right", 1100, 1000, {1010, 754, 1, 1}},
        {"just inside the bottom margin", 500, 760, {500, 754, 0, 1}},
    };
    for (const EdgeCase& c : cases) {
        const Scene::EdgePlace got = Scene::PlaceAtEdge(c.x, c.y, 1024, 768, 14);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.dx, c.expected.dx) << c.what;
        EXPECT_EQ(got.dy, c.expected.dy) << c.what;
    }
}

}  // namespace
