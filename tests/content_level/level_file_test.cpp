// Level 1 as a file: the FMF header the game expects, its size, one start high in open sky,
// 8 to 16 doors standing on solid ground and walls at both ends.
#include <gtest/gtest.h>

#include <cstring>

#include "content_level/LevelOne.h"

namespace {

using namespace LevelTest;

class LevelOneFile : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(map.Load(LevelOnePath().c_str()), 0) << LevelOnePath() << ": build the levels target";
        width = map.GetMapWidth();
        height = map.GetMapHeight();
    }
    Framework::LibEx::FmfMap map;
    int width = 0;
    int height = 0;
};

TEST_F(LevelOneFile, HasTheHeaderOfAOneLayerEightBitMap) {
    EXPECT_EQ(std::memcmp(map.magic, "FMF_", 4), 0);
    EXPECT_EQ(map.chipWidth, 32);
    EXPECT_EQ(map.chipHeight, 32);
    EXPECT_EQ(map.layerCount, 1);
    EXPECT_EQ(map.bitsPerCell, 8);
    EXPECT_EQ(map.dataSize, static_cast<std::uint32_t>(width * height));
}

TEST_F(LevelOneFile, IsSeveralScreensWideAndTallerThanOneScreen) {
    // The screen shows 32 x 24 tiles.
    EXPECT_GE(width, 96);
    EXPECT_LE(width, 160);
    EXPECT_GE(height, 30);
    EXPECT_LE(height, 40);
}

TEST_F(LevelOneFile, HasOneSleighStartWithOpenSkyAroundIt) {
    auto starts = CellsWithCode(map, StartCode);
    ASSERT_EQ(starts.size(), 1u);
    const Cell start = starts[0];
    // High up: in the upper third of the map.
    EXPECT_LT(start.row, height / 3);
    // Open sky: every row from the top to three rows below the start is free of solid tiles
    // except the walls, so the sleigh flies from wall to wall at its start height.
    for (int r = 0; r <= start.row + 3; ++r)
        for (int c = 1; c + 1 < width; ++c)
            EXPECT_FALSE(IsSolid(CodeAt(map, c, r))) << "solid tile in the sky at column " << c << ", row " << r;
}

TEST_F(LevelOneFile, HasEightToSixteenDoorsEachStandingOnSolidGround) {
    auto doors = CellsWithCode(map, SpawnCode);
    EXPECT_GE(doors.size(), 8u);
    EXPECT_LE(doors.size(), 16u);
    for (const Cell& door : doors) {
        ASSERT_LT(door.row + 1, height);
        EXPECT_TRUE(IsSolid(CodeAt(map, door.column, door.row + 1)))
            << "door at column " << door.column << ", row " << door.row << " has no ground below";
    }
    // Spread along the level: doors in each third of its width.
    int thirds[3] = {};
    for (const Cell& door : doors) ++thirds[door.column * 3 / width];
    EXPECT_GE(thirds[0], 2);
    EXPECT_GE(thirds[1], 2);
    EXPECT_GE(thirds[2], 2);
}

TEST_F(LevelOneFile, HasWallsAtBothEnds) {
    for (int r = 0; r < height; ++r) {
        unsigned left = CodeAt(map, 0, r);
        unsigned right = CodeAt(map, width - 1, r);
        EXPECT_TRUE(IsSolid(left) && left != OneWayCode) << "row " << r;
        EXPECT_TRUE(IsSolid(right) && right != OneWayCode) << "row " << r;
    }
}

TEST_F(LevelOneFile, UsesOnlyCodesTheGameKnows) {
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            unsigned code = CodeAt(map, c, r);
            EXPECT_TRUE(code <= 47 || code == StartCode) << "code " << code << " at column " << c << ", row " << r;
        }
}

}  // namespace
