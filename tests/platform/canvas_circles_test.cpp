// Midpoint circle geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/CanvasCircles.h"

namespace {

using Platform::CanvasPoint;

// Outlines come back as a list of points and filled circles as one half-width per row, both
// written into a vector the caller reuses. Small radii are checked exactly, larger ones by
// distance and symmetry, and the row widths against the outline itself, so the two functions must
// agree on the same circle.
TEST(CircleOutline, SmallRadiiExactly) {
    std::vector<CanvasPoint> points;
    Platform::CircleOutlinePoints(5, 7, 0, points);
    EXPECT_EQ((std::vector<CanvasPoint>{{5, 7}}), points);
    // A negative radius must also clear the point left by the previous call.
    Platform::CircleOutlinePoints(5, 7, -1, points);
    EXPECT_TRUE(points.empty());
    Platform::CircleOutlinePoints(0, 0, 1, points);
    // A set makes the comparison independent of the order in which points are produced.
    std::set<std::pair<int, int>> ring;
    for (const CanvasPoint& p : points) ring.insert({p.x, p.y});
    EXPECT_EQ((std::set<std::pair<int, int>>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}), ring);
}

TEST(CircleOutline, EachPixelOnceAndOnTheRadius) {
    std::vector<CanvasPoint> points;
    for (int r : {2, 3, 7, 10, 32, 64}) {
        Platform::CircleOutlinePoints(0, 0, r, points);
        std::set<std::pair<int, int>> unique;
        for (const CanvasPoint& p : points) {
            unique.insert({p.x, p.y});
            const double distance = std::sqrt(double(p.x * p.x + p.y * p.y));
            // Half a pixel's diagonal is about 0.707, the furthest a rounded point may stray.
            EXPECT_NEAR(r, distance, 0.71) << "r " << r << " at " << p.x << "," << p.y;
            // Mirroring x and swapping x with y together generate all eight symmetries of the
            // circle.
            EXPECT_TRUE(std::count(points.begin(), points.end(), CanvasPoint{-p.x, p.y}) == 1);
            EXPECT_TRUE(std::count(points.begin(), points.end(), CanvasPoint{p.y, p.x}) == 1);
        }
        EXPECT_EQ(unique.size(), points.size()) << "r " << r << " drew a pixel twice";
        EXPECT_TRUE(unique.count({r, 0}) && unique.count({0, -r}));
    }
}

TEST(CircleRows, HalfWidthsMatchTheRing) {
    std::vector<int> widths;
    std::vector<CanvasPoint> ring;
    for (int r : {0, 1, 5, 10, 33}) {
        Platform::CircleRowHalfWidths(r, widths);
        ASSERT_EQ(static_cast<std::size_t>(r + 1), widths.size());
        EXPECT_EQ(r, widths[0]);
        Platform::CircleOutlinePoints(0, 0, r, ring);
        for (int d = 0; d <= r; ++d) {
            // Several ring points can share a row, so the outermost counts. Radius 1 gives widths
            // 1 and 0.
            int widest = 0;
            for (const CanvasPoint& p : ring) {
                if (p.y == d) widest = std::max(widest, p.x);
            }
            EXPECT_EQ(widest, widths[static_cast<std::size_t>(d)]) << "r " << r << " row " << d;
        }
    }
    Platform::CircleRowHalfWidths(-3, widths);
    EXPECT_TRUE(widths.empty());
}

}  // namespace
