// Level 1 played by the game's own actors: the sleigh flies from its start to both walls,
// persons land at once at every door and roam their neighbourhood, and couples form early.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content_level/LevelOne.h"
#include "framework/Application.h"
#include "framework/InputControl.h"
#include "platform/Platform.h"
#include "platform/Recording.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/Stage.h"
#include "world/TileCollision.h"

namespace {

using namespace LevelTest;
using Game::Fixed::ToPixel;
using Game::Fixed::WithPixel;

constexpr int FramesPerMinute = 3600;
constexpr int PersonLifetime = 1800;

class LevelOnePlay : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        Platform::PlatformInit();
        Platform::SeedRandom(2024);
        ASSERT_EQ(Game::SetupStageFromFile(stage, LevelOnePath().c_str(), Tile, Tile), 0) << LevelOnePath();
        savedStage = Game::CurrentStage;
        Game::CurrentStage = &stage;
    }
    void TearDown() override {
        Game::CurrentStage = savedStage;
        Platform::PlatformEnd();
    }

    Game::Stage stage;
    Game::Stage* savedStage = nullptr;
};

TEST_F(LevelOnePlay, SleighStartsClearAndFliesFromWallToWall) {
    Game::Player sleigh;
    int startX = 0, startY = 0;
    Game::FindPlayerStart(stage, startX, startY);
    ASSERT_GT(startX, 0);
    sleigh.x = WithPixel(sleigh.x, startX);
    sleigh.y = WithPixel(sleigh.y, startY);
    ASSERT_FALSE(Game::CollideWithTiles(sleigh, 0, 0, nullptr)) << "the sleigh's box overlaps a tile at its start";

    // Flying on its own, 4 pixels a frame, it reaches both walls and turns there.
    int leftmost = startX, rightmost = startX, turns = 0;
    bool facingLeft = sleigh.facingLeft;
    for (int frame = 0; frame < 3 * stage.pixelWidth / 4; ++frame) {
        sleigh.Update();
        leftmost = std::min(leftmost, ToPixel(sleigh.x));
        rightmost = std::max(rightmost, ToPixel(sleigh.x));
        turns += sleigh.facingLeft != facingLeft;
        facingLeft = sleigh.facingLeft;
        ASSERT_EQ(ToPixel(sleigh.y), startY) << "the sleigh was pushed up or down at frame " << frame;
    }
    EXPECT_LE(leftmost, Tile + 14 + 4) << "did not reach the left wall";
    EXPECT_GE(rightmost, stage.pixelWidth - Tile - 14 - 4) << "did not reach the right wall";
    EXPECT_GE(turns, 2);
}

struct Walk {
    int landedAfter = -1;  // frames until the person first stands on the ground
    int drop = -1;         // pixels fallen by then
    int leftmost = 0;
    int rightmost = 0;
    int turns = 0;
    bool leftTheLevel = false;
};

Walk WalkFromDoor(const Game::Stage& stage, const Game::SpawnPoint& door, bool startLeft) {
    Game::PersonEntity person;
    person.Start(door.column * stage.tileWidth + stage.tileWidth / 2, door.row * stage.tileHeight + stage.tileHeight / 2,
                 true);
    person.facingLeft = startLeft;
    Walk walk;
    walk.leftmost = walk.rightmost = ToPixel(person.x);
    const int startY = ToPixel(person.y);
    bool facing = person.facingLeft;
    for (int frame = 0; frame < PersonLifetime; ++frame) {
        person.Update();
        if (!person.active) {
            walk.leftTheLevel = true;
            break;
        }
        if (walk.landedAfter < 0 && person.onGround) {
            walk.landedAfter = frame + 1;
            walk.drop = ToPixel(person.y) - startY;
        }
        walk.leftmost = std::min(walk.leftmost, ToPixel(person.x));
        walk.rightmost = std::max(walk.rightmost, ToPixel(person.x));
        walk.turns += person.facingLeft != facing;
        facing = person.facingLeft;
    }
    return walk;
}

// Every door, both directions: the person stands on the ground at once (gravity needs four
// frames to gather one whole pixel, and that pixel is blocked), never leaves the level early,
// turns at the ends of its neighbourhood and covers a good stretch of street.
TEST_F(LevelOnePlay, PersonsLandAtEveryDoorAndRoamTheirNeighbourhood) {
    ASSERT_GE(stage.spawnCount, 8);
    for (int k = 0; k < stage.spawnCount; ++k) {
        const Game::SpawnPoint door = stage.spawnPoints[k];
        for (bool startLeft : {false, true}) {
            SCOPED_TRACE("door at column " + std::to_string(door.column) + ", row " + std::to_string(door.row) +
                         (startLeft ? ", walking left" : ", walking right"));
            Walk walk = WalkFromDoor(stage, door, startLeft);
            EXPECT_FALSE(walk.leftTheLevel);
            EXPECT_GE(walk.landedAfter, 1);
            EXPECT_LE(walk.landedAfter, 4);
            EXPECT_EQ(walk.drop, 0);
            EXPECT_GE(walk.turns, 2) << "never met the end of its neighbourhood";
            EXPECT_GE(walk.rightmost - walk.leftmost, 20 * Tile) << "walked only " << walk.leftmost << ".." << walk.rightmost;
        }
    }
}

// The game's spawning: one person a second at random doors. Couples form within the first minute.
TEST_F(LevelOnePlay, CouplesFormWithinTheFirstMinute) {
    auto pool = std::make_unique<Game::PersonPool>();
    pool->stage = &stage;
    pool->spawnInterval = 60;
    pool->spawnBatch = 1;
    int firstCouple = -1;
    for (int frame = 0; frame < FramesPerMinute && firstCouple < 0; ++frame) {
        pool->Update();
        for (const auto& person : pool->items)
            if (person.active && person.relation == Game::Couple) firstCouple = frame;
    }
    EXPECT_GE(firstCouple, 0) << "no couple in the first minute";
}

}  // namespace
