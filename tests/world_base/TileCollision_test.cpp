// Tile collision: the strict box test, tile shapes, outside the map, one-way tiles, steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestMap.h"
#include "world/Fixed.h"
#include "world/TileCollision.h"
#include "world_base/TestActors.h"

using Game::BoxesOverlap;
using Game::CollideWithTiles;
using TestSupport::TestStage;
using WorldBaseTest::BoxActor;

namespace {

TEST(BoxesOverlap, StrictOnCentreAndFullSize) {
    struct Case {
        int ax, ay, aw, ah, bx, by, bw, bh;
        bool overlap;
    };
    const Case cases[] = {
        {0, 0, 10, 10, 10, 0, 10, 10, false},  // touching sideways
        {0, 0, 10, 10, 9, 0, 10, 10, true},
        {0, 0, 10, 10, -10, 0, 10, 10, false},
        {0, 0, 10, 10, -9, 0, 10, 10, true},
        {0, 0, 10, 10, 0, 10, 10, 10, false},  // touching vertically
        {0, 0, 10, 10, 0, -9, 10, 10, true},
        {0, 0, 3, 3, 2, 0, 1, 1, false},       // odd sizes: edges at 1.5 and 1.5
        {0, 0, 3, 3, 2, 0, 2, 2, true},        // 1.5 against 1
        {0, 0, 0, 10, 0, 0, 10, 10, false},    // size 0 overlaps nothing
        {0, 0, 10, 0, 0, 0, 10, 10, false},
        {0, 0, 10, 10, 0, 0, 0, 10, false},
        {0, 0, 10, 10, 0, 0, 10, 0, false},
        {0, 0, -4, 10, 0, 0, 10, 10, false},
        {5, 5, 1, 1, 5, 5, 1, 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxesOverlap(c.ax, c.ay, c.aw, c.ah, c.bx, c.by, c.bw, c.bh), c.overlap)
            << c.ax << "," << c.ay << " " << c.aw << "x" << c.ah << " vs " << c.bx << "," << c.by << " " << c.bw
            << "x" << c.bh;
        EXPECT_EQ(BoxesOverlap(c.bx, c.by, c.bw, c.bh, c.ax, c.ay, c.aw, c.ah), c.overlap);
    }
}

bool Blocked(const BoxActor& actor, std::int32_t dx = 0, std::int32_t dy = 0) {
    return CollideWithTiles(actor, dx, dy, nullptr);
}

TEST(CollideWithTiles, BoxRestingOnAWholeTileTouchesWithoutColliding) {
    TestStage stage({
        "....",
        "....",
        "####",
    });
    const BoxActor resting(48, 56, 16, 16);  // bottom edge at 64, the ground's top
    EXPECT_FALSE(Blocked(resting));
    EXPECT_FALSE(Blocked(resting, 0, 255));
    EXPECT_TRUE(Blocked(resting, 0, 256));
    const BoxActor lower(48, 57, 16, 16);
    EXPECT_TRUE(Blocked(lower));
}

TEST(CollideWithTiles, OutsideTheMapBlocksOnEverySide) {
    TestStage stage({
        "....",
        "....",
        "....",
    });
    // Inside, touching the map's edges: free. One pixel further: the outside tiles.
    const BoxActor inside(64, 48, 128, 96);
    EXPECT_FALSE(Blocked(inside));
    EXPECT_TRUE(Blocked(inside, -1, 0));   // -1 subpixel is pixel -1: left
    EXPECT_TRUE(Blocked(inside, 256, 0));  // right
    EXPECT_TRUE(Blocked(inside, 0, -1));   // top
    EXPECT_TRUE(Blocked(inside, 0, 256));  // bottom
    EXPECT_FALSE(Blocked(inside, 255, 255));
}

TEST(CollideWithTiles, HalfHeightTilesBlockOnlyTheirHalf) {
    // Code 28 ('d') is solid in the lower 16 pixels of its tile, code 20 ('4') in the upper 16.
    struct Case {
        char tile;
        int boxTop;  // of a 32-wide, 8-high box over the tile, y within the tile
        bool blocked;
    };
    const Case cases[] = {
        {'d', 8, false}, {'d', 9, true}, {'d', 24, true}, {'4', 8, true}, {'4', 16, false}, {'4', 15, true},
    };
    for (const Case& c : cases) {
        TestStage stage({"...", std::string(".") + c.tile + ".", "..."});
        const BoxActor box(48, 32 + c.boxTop + 4, 32, 8);
        EXPECT_EQ(Blocked(box), c.blocked) << c.tile << " top " << c.boxTop;
    }
}

TEST(CollideWithTiles, SideHalvesBlockOnlyTheirHalf) {
    TestStage stage({"...", ".<>", "..."});
    EXPECT_TRUE(Blocked(BoxActor(47, 48, 2, 2)));    // x 46..48 in the left half 32..48
    EXPECT_FALSE(Blocked(BoxActor(49, 48, 2, 2)));   // x 48..50 touches it only
    EXPECT_FALSE(Blocked(BoxActor(79, 48, 2, 2)));   // right half of tile 2 starts at 80
    EXPECT_TRUE(Blocked(BoxActor(81, 48, 2, 2)));
}

TEST(CollideWithTiles, OneWayTileCatchesOnlyAFallFromAbove) {
    // Code 34 at column 1, row 2: box x 32..64, y 64..80 (upper half of the tile).
    struct Case {
        const char* name;
        int pixelY;  // actor position (and box centre); the box is 8 x 8
        std::int32_t dy;
        bool blocked;
    };
    const Case cases[] = {
        {"falling, position above the top", 60, 1024, true},
        {"falling, position on the top edge", 64, 256, true},
        {"falling, position one pixel below the top", 65, 256, false},
        {"rising through it", 70, -256, false},
        {"rising from above", 60, -256, false},
        {"sideways inside it", 66, 0, false},
        {"falling, not reaching it", 50, 256, false},
    };
    for (const Case& c : cases) {
        TestStage stage({"...", "...", ".=.", "...", "..."});
        const BoxActor actor(48, c.pixelY, 8, 8);
        EXPECT_EQ(Blocked(actor, 0, c.dy), c.blocked) << c.name;
        std::int32_t stepUp = 0;
        EXPECT_EQ(CollideWithTiles(actor, 256, 0, &stepUp), false) << c.name << ": sideways never blocks";
    }
}

TEST(CollideWithTiles, OneWayUsesThePositionNotTheBox) {
    TestStage stage({"...", "...", ".=.", "..."});
    BoxActor actor(48, 64, 8, 8);
    actor.hitOffsetY = -20;  // box well above the tile
    EXPECT_TRUE(Blocked(actor, 0, 20 * 256));  // box reaches the tile; position is on its top
    actor.y = Game::Fixed::FromPixel(64) + 1;  // a fraction below does not change the pixel
    EXPECT_TRUE(Blocked(actor, 0, 20 * 256));
    actor.y = Game::Fixed::FromPixel(65);
    actor.hitOffsetY = -21;
    EXPECT_FALSE(Blocked(actor, 0, 20 * 256));
}

TEST(CollideWithTiles, StepsLowEnoughAreOfferedInsteadOfBlocking) {
    struct Case {
        char tile;
        int stepHeight;
        bool blocked;
        std::int32_t stepUp;
    };
    const Case cases[] = {
        {'g', 4, false, -1024},  // code 31: lower 4 pixels
        {'d', 4, true, 0},       // code 28: lower 16 pixels
        {'g', 0, true, 0},
        {'d', 0, true, 0},
        {'g', -3, true, 0},
        {'d', 16, false, -4096},
        {'d', 15, true, 0},
    };
    for (const Case& c : cases) {
        // Standing on whole tiles, box right edge touching the tile in front.
        TestStage stage({"......", std::string("....") + c.tile + ".", "######"});
        BoxActor walker(120, 56, 16, 16);
        walker.onGround = true;
        walker.stepHeightGround = c.stepHeight;
        walker.stepHeightAir = 99;  // not used while on the ground
        std::int32_t stepUp = 0;
        EXPECT_EQ(CollideWithTiles(walker, 256, 0, &stepUp), c.blocked) << c.tile << " step " << c.stepHeight;
        EXPECT_EQ(stepUp, c.stepUp) << c.tile << " step " << c.stepHeight;
        EXPECT_TRUE(CollideWithTiles(walker, 256, 0, nullptr)) << "without a step-up value it always blocks";
    }
}

// Rows from the top, each from the left: a step met before a wall has offered its lift by the
// time the wall blocks; a wall met first blocks before the step is looked at.
TEST(CollideWithTiles, CellsAreScannedRowByRowFromTheLeft) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int centreX, centreY, width, height;
        std::int32_t stepUp;
    };
    const Case cases[] = {
        {"step left of the wall", {"......", "...g.#", "######"}, 144, 56, 80, 16, -1024},
        {"wall left of the step", {"......", "...#.g", "######"}, 144, 56, 80, 16, 0},
        {"wall in the row above the step", {"....#.", "....g.", "######"}, 120, 44, 16, 40, 0},
    };
    for (const Case& c : cases) {
        TestStage stage(c.rows);
        BoxActor walker(c.centreX, c.centreY, c.width, c.height);
        walker.onGround = true;
        walker.stepHeightGround = 4;
        std::int32_t stepUp = 0;
        EXPECT_TRUE(CollideWithTiles(walker, 256, 0, &stepUp)) << c.name;
        EXPECT_EQ(stepUp, c.stepUp) << c.name;
    }
}

// Only the tile being climbed is tested against the raised box: a low ceiling does not stop it.
TEST(CollideWithTiles, RaisedBoxIsTestedAgainstTheStepOnly) {
    TestStage stage({"......", "...4g.", "######"});  // code 20 over the walker: solid down to y 48
    BoxActor walker(120, 56, 16, 16);                 // box y 48..64, touching the ceiling above
    walker.onGround = true;
    walker.stepHeightGround = 4;
    std::int32_t stepUp = 0;
    EXPECT_FALSE(CollideWithTiles(walker, 256, 0, &stepUp));
    EXPECT_EQ(stepUp, -1024);
    walker.y -= 1024;  // where the lift puts it: inside the ceiling
    EXPECT_TRUE(CollideWithTiles(walker, 0, 0, nullptr));
}

TEST(CollideWithTiles, StepHeightInTheAirIsTheAirValue) {
    TestStage stage({"......", "....g.", "######"});
    BoxActor flier(120, 56, 16, 16);
    flier.onGround = false;
    flier.stepHeightGround = 0;
    flier.stepHeightAir = 4;
    std::int32_t stepUp = 7;
    EXPECT_FALSE(CollideWithTiles(flier, 256, 0, &stepUp));
    EXPECT_EQ(stepUp, -1024);
}

TEST(CollideWithTiles, UnreadableAndWideCodesNeverBlock) {
    auto wide = TestStage::FromCodes({{0, 0, 0}, {0, 0x110, 0}, {0, 0, 0}});
    EXPECT_FALSE(Blocked(BoxActor(48, 48, 16, 16)));

    // A data block that ends before the cell holding the box leaves it unreadable: no wall there.
    TestSupport::FmfHeader header;
    header.mapWidth = 3;
    header.mapHeight = 3;
    header.dataSize = 4;
    const TestSupport::TempFile file(TestSupport::FmfBytes(header, {0, 0, 0, 0}));
    Game::Stage shortStage;
    ASSERT_EQ(Game::SetupStageFromFile(shortStage, file.CPath(), 32, 32), 0);
    Game::Stage* previous = Game::CurrentStage;
    Game::CurrentStage = &shortStage;
    EXPECT_FALSE(Blocked(BoxActor(48, 48, 16, 16)));
    EXPECT_TRUE(Blocked(BoxActor(48, 48, 16, 16), 0, 256 * 41));  // the outside still blocks
    Game::CurrentStage = previous;
}

TEST(CollideWithTiles, NoStageBlocksNothing) {
    Game::Stage* previous = Game::CurrentStage;
    Game::CurrentStage = nullptr;
    EXPECT_FALSE(Blocked(BoxActor(0, 0, 16, 16)));
    Game::CurrentStage = previous;
}

}  // namespace
