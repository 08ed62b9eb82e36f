// Tile queries read per-code tile boxes made at set-up and visit only the cells those boxes can
// reach: they must answer exactly as a plain scan of every cell around the box, tile by tile.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "framework/levelfile/FmfMap.h"
#include "support/TestMap.h"
#include "world/Fixed.h"
#include "world/Stage.h"
#include "world/TileCollision.h"
#include "world/TileShapes.h"
#include "world_base/TestActors.h"

using Game::CollideWithTiles;
using TestSupport::TestStage;
using WorldBaseTest::BoxActor;

namespace {

// n / d rounded toward zero, as the tile range below is defined.
int Truncated(int n, int d) { return n / d; }

// The plain form of the tile query: every cell of a range reaching a whole box size beyond the
// box, rows then columns ascending; off the map the outside code, on it the map's own GetCell;
// each solid tile's box made from the table and tested with BoxesOverlap.
bool ReferenceCollide(const Game::Stage& stage, const Game::Actor& actor, std::int32_t dx, std::int32_t dy,
                      std::int32_t* stepUp) {
    const int w = stage.tileWidth;
    const int h = stage.tileHeight;
    if (w <= 0 || h <= 0) return false;
    int bx = 0, by = 0, bw = 0, bh = 0;
    actor.GetHitBox(bx, by, bw, bh, dx, dy, 0, nullptr, nullptr);
    for (int row = Truncated(by - bh + h / 2, h) - 1; row <= Truncated(by + bh + h / 2, h); ++row) {
        for (int column = Truncated(bx - bw + w / 2, w) - 1; column <= Truncated(bx + bw + w / 2, w); ++column) {
            unsigned int code = 0;
            if (row < 0 || row >= stage.rowCount || column < 0 || column >= stage.columnCount) {
                code = static_cast<unsigned int>(stage.outsideCode);
            } else if (stage.map == nullptr || !stage.map->GetCell(column, row, code)) {
                continue;
            }
            if (code >= 256 || !stage.tileInfo[code].solid) continue;
            const bool falling = dy > 0;
            if (code == Game::TileOneWay && !(falling && Game::Fixed::ToPixel(actor.y) <= row * h)) continue;
            const Game::TileInfo& info = stage.tileInfo[code];
            const int tx = column * w + w / 2 + info.offsetX;
            const int ty = row * h + h / 2 + info.offsetY;
            const int tw = w + info.widthAdjust;
            const int th = h + info.heightAdjust;
            if (!Game::BoxesOverlap(bx, by, bw, bh, tx, ty, tw, th)) continue;
            const std::int32_t step = actor.StepHeight();
            if (stepUp == nullptr || step <= 0) return true;
            if (Game::BoxesOverlap(bx, by - step, bw, bh, tx, ty, tw, th)) return true;
            *stepUp = -Game::Fixed::FromPixel(step);
        }
    }
    return false;
}

// Many boxes in and around the stage, of every size up to three tiles, moved by small and
// large amounts, with and without a step: the query and the plain scan agree on each.
void ExpectSameAsPlainScan(const Game::Stage& stage, const std::string& name, unsigned seed) {
    ASSERT_EQ(Game::CurrentStage, &stage);
    std::mt19937 random(seed);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::int32_t moves[] = {0, 1, -1, 255, 256, -256, 700, -700, 4 * 256, -9 * 256};
    int blocked = 0;
    int lifted = 0;
    for (int i = 0; i < 20000; ++i) {
        BoxActor actor(pick(-stage.tileWidth, stage.pixelWidth + stage.tileWidth),
                       pick(-stage.tileHeight, stage.pixelHeight + stage.tileHeight),
                       pick(0, 3 * stage.tileWidth + 4), pick(0, 3 * stage.tileHeight + 4));
        actor.x += pick(0, 255);
        actor.y += pick(0, 255);
        actor.hitOffsetX = pick(-8, 8);
        actor.hitOffsetY = pick(-8, 8);
        actor.onGround = pick(0, 1) == 1;
        actor.stepHeightGround = pick(-2, 20);
        actor.stepHeightAir = pick(-2, 6);
        const std::int32_t dx = moves[pick(0, 9)];
        const std::int32_t dy = moves[pick(0, 9)];
        const bool withStep = pick(0, 1) == 1;
        std::int32_t expectedStep = 77;
        std::int32_t step = 77;
        const bool expected = ReferenceCollide(stage, actor, dx, dy, withStep ? &expectedStep : nullptr);
        const bool result = CollideWithTiles(actor, dx, dy, withStep ? &step : nullptr);
        ASSERT_EQ(result, expected) << name << " query " << i << " at " << actor.x << "," << actor.y << " size "
                                    << actor.hitWidth << "x" << actor.hitHeight << " by " << dx << "," << dy;
        ASSERT_EQ(step, expectedStep) << name << " query " << i;
        blocked += result ? 1 : 0;
        lifted += step != 77 ? 1 : 0;
    }
    // The boxes met walls, open space and climbable tiles alike.
    EXPECT_GT(blocked, 1000) << name;
    EXPECT_LT(blocked, 19000) << name;
    EXPECT_GT(lifted, 0) << name;
}

const std::vector<std::string> MixedRows = {
    "........S.......",
    "..P....=====....",
    "....####.....<>.",
    "x..1234567..#...",
    "..abcdefg...@.X.",
    "##==###....#####",
    "o...@@@..####..#",
};

TEST(TileShapes, QueriesMatchAPlainScanAtEveryTileSize) {
    struct Size {
        int w, h;
    };
    const Size sizes[] = {{32, 32}, {24, 20}, {16, 8}, {7, 5}, {1, 3}};
    unsigned seed = 1;
    for (const Size& size : sizes) {
        TestStage stage(MixedRows, {}, size.w, size.h);
        ExpectSameAsPlainScan(stage.stage, std::to_string(size.w) + "x" + std::to_string(size.h), seed++);
    }
}

TEST(TileShapes, QueriesMatchAPlainScanOnWideAndShortMaps) {
    // 16-bit cells, with codes beyond the table (never solid).
    auto wide = TestStage::FromCodes({{0, 16, 300, 16, 0}, {0x110, 0, 34, 0, 16}, {16, 16, 0x122, 33, 0}}, 32, 32,
                                     true);
    ExpectSameAsPlainScan(wide.stage, "wide", 11);

    // A data block ending in the middle of the map: its missing cells are never read.
    TestSupport::FmfHeader header;
    header.mapWidth = 6;
    header.mapHeight = 4;
    header.dataSize = 9;
    const TestSupport::TempFile file(TestSupport::FmfBytes(header, {16, 0, 0, 34, 16, 0, 0, 24, 32}));
    TestStage holder({"."});
    Game::Stage& shortStage = holder.stage;
    ASSERT_EQ(Game::SetupStageFromFile(shortStage, file.CPath(), 32, 32), 0);
    ExpectSameAsPlainScan(shortStage, "short", 12);
}

TEST(TileShapes, QueriesFollowATileTableChangedAndRefreshed) {
    TestStage stage(MixedRows, {}, 20, 20);
    Game::Stage& s = stage.stage;
    // Boxes reaching well beyond their cells, a decoration made solid, a one-way tile as the
    // outside, whole tiles shrunk to nothing.
    s.tileInfo[5] = Game::TileInfo{-30, 12, 40, -6, true};
    s.tileInfo[17] = Game::TileInfo{25, -25, 10, 30, true};
    s.tileInfo[16] = Game::TileInfo{0, 0, -20, 0, true};
    s.tileInfo[24] = Game::TileInfo{3, 0, 0, -25, true};
    s.tileInfo[Game::TileOneWay].offsetY = -14;
    s.outsideCode = Game::TileOneWay;
    Game::RefreshTileShapes(s);
    ExpectSameAsPlainScan(s, "changed table", 21);

    s.outsideCode = 300;  // beyond the table: nothing outside the map blocks
    Game::RefreshTileShapes(s);
    ExpectSameAsPlainScan(s, "no outside", 22);
}

TEST(TileShapes, NothingSolidBlocksNothing) {
    TestStage stage(MixedRows);
    for (Game::TileInfo& info : stage.stage.tileInfo) info.solid = false;
    Game::RefreshTileShapes(stage.stage);
    EXPECT_FALSE(stage.stage.shapes.anyBlocking);
    std::int32_t step = 5;
    BoxActor everywhere(0, 0, 4000, 4000);
    everywhere.stepHeightAir = 10;
    EXPECT_FALSE(CollideWithTiles(everywhere, 0, 0, &step));
    EXPECT_EQ(step, 5);
}

TEST(TileShapes, EverySetUpRebuildsTheShapes) {
    // The same stage object set up again at another tile size answers for the new size.
    TestStage stage({"....", "....", "####"}, {}, 32, 32);
    const BoxActor resting(48, 56, 16, 16);  // on the ground at 32 x 32
    EXPECT_FALSE(CollideWithTiles(resting, 0, 0, nullptr));
    EXPECT_EQ(stage.stage.shapes.byCode[16].bottom, 64);

    const std::vector<unsigned int> open(8, 0);
    const std::vector<unsigned int> ground(8, 16);
    const TestSupport::TempFile file(TestSupport::FmfFromCodes({open, open, open, open, ground}));
    ASSERT_EQ(Game::SetupStageFromFile(stage.stage, file.CPath(), 64, 64), 0);
    EXPECT_EQ(stage.stage.shapes.byCode[16].bottom, 128);
    EXPECT_FALSE(CollideWithTiles(resting, 0, 256 * 10, nullptr));  // the ground is now at 256
    const BoxActor onNewGround(48, 248, 16, 16);
    EXPECT_FALSE(CollideWithTiles(onNewGround, 0, 0, nullptr));
    EXPECT_TRUE(CollideWithTiles(onNewGround, 0, 256, nullptr));
    ExpectSameAsPlainScan(stage.stage, "set up again", 31);

    // A failed set-up keeps the tile size and table, and the shapes with them.
    ASSERT_EQ(Game::SetupStageFromFile(stage.stage, file.CPath(), 0, 64), -1);
    EXPECT_EQ(stage.stage.shapes.byCode[16].bottom, 128);
    ExpectSameAsPlainScan(stage.stage, "after a failed set-up", 32);
}

}  // namespace
