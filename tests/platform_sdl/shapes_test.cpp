// Midpoint circle geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/sdl/SdlShapes.h"

namespace {

using Platform::ShapePoint;

// One vector is reused for all three calls, so each call has to replace the old contents: the
// point left from radius 0 must be gone after radius -1. Radius 1 is compared as a set because the
// order of points is free.
TEST(CircleOutline, SmallRadiiExactly) {
    std::vector<ShapePoint> points;
    Platform::CircleOutlinePoints(5, 7, 0, points);
    EXPECT_EQ((std::vector<ShapePoint>{{5, 7}}), points);
    Platform::CircleOutlinePoints(5, 7, -1, points);
    EXPECT_TRUE(points.empty());
    Platform::CircleOutlinePoints(0, 0, 1, points);
    std::set<std::pair<int, int>> ring;
    for (const ShapePoint& p : points) ring.insert({p.x, p.y});
    EXPECT_EQ((std::set<std::pair<int, int>>{{0, 1}, {0, -1}, {1, 0}, {-1, 0}}), ring);
}

TEST(CircleOutline, EachPixelOnceAndOnTheRadius) {
    std::vector<ShapePoint> points;
    for (int r : {2, 3, 7, 10, 32, 64}) {
        Platform::CircleOutlinePoints(0, 0, r, points);
        std::set<std::pair<int, int>> unique;
        for (const ShapePoint& p : points) {
            unique.insert({p.x, p.y});
            const double distance = std::sqrt(double(p.x * p.x + p.y * p.y));
            // 0.71 is just over half a pixel's diagonal, the furthest a drawn pixel may lie from
            // the true circle.
            EXPECT_NEAR(r, distance, 0.71) << "r " << r << " at " << p.x << "," << p.y;
            // Mirroring x and swapping x with y together reach all eight octants. Counting exactly
            // one match also catches points on the axes or diagonals that such symmetry would
            // produce twice.
            EXPECT_TRUE(std::count(points.begin(), points.end(), ShapePoint{-p.x, p.y}) == 1);
            EXPECT_TRUE(std::count(points.begin(), points.end(), ShapePoint{p.y, p.x}) == 1);
        }
        EXPECT_EQ(unique.size(), points.size()) << "r " << r << " drew a pixel twice";
        EXPECT_TRUE(unique.count({r, 0}) && unique.count({0, -r}));
    }
}

// Entry d is the largest x the outline reaches in row d, for rows 0 to r, so a disc filled from
// these widths ends exactly on the ring. Radius 0 gives the single entry 0, and a negative radius
// gives none.
TEST(CircleRows, HalfWidthsMatchTheRing) {
    std::vector<int> widths;
    std::vector<ShapePoint> ring;
    for (int r : {0, 1, 5, 10, 33}) {
        Platform::CircleRowHalfWidths(r, widths);
        ASSERT_EQ(static_cast<std::size_t>(r + 1), widths.size());
        EXPECT_EQ(r, widths[0]);
        Platform::CircleOutlinePoints(0, 0, r, ring);
        for (int d = 0; d <= r; ++d) {
            int widest = 0;
            for (const ShapePoint& p : ring) {
                if (p.y == d) widest = std::max(widest, p.x);
            }
            EXPECT_EQ(widest, widths[static_cast<std::size_t>(d)]) << "r " << r << " row " << d;
        }
    }
    Platform::CircleRowHalfWidths(-3, widths);
    EXPECT_TRUE(widths.empty());
}

}  // namespace
