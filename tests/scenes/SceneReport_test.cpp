// The --report summary names the current scene and, for a game, its figures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "scenes/GameFixture.h"
#include "scenes/LoadResource.h"
#include "scenes/SceneReport.h"
#include "scenes/Title.h"

namespace SceneTests {
namespace {

// Checks how Scene::DescribeScene turns a scene pointer into a name and, for a game, a set of
// figures. One test passes it pointers with no game behind them, null included; the other fills a
// running game with known values and compares the report with them. No frame is run between
// filling and describing, so the values must arrive exactly as they were set.
TEST_F(GamePlayTest, ReportNamesEachSceneAndOnlyAGameHasFigures) {
    EXPECT_EQ(std::string(Scene::DescribeScene(nullptr).scene), "none");
    EXPECT_FALSE(Scene::DescribeScene(nullptr).hasGame);

    Scene::Title title;
    EXPECT_EQ(std::string(Scene::DescribeScene(&title).scene), "title");
    EXPECT_FALSE(Scene::DescribeScene(&title).hasGame);

    Scene::LoadResource loading;
    EXPECT_EQ(std::string(Scene::DescribeScene(&loading).scene), "loading");
    EXPECT_FALSE(Scene::DescribeScene(&loading).hasGame);

    // A bare SceneBase is a valid pointer of no known kind and gets the same name as null.
    Framework::SceneBase plain;
    EXPECT_EQ(std::string(Scene::DescribeScene(&plain).scene), "none");
}

TEST_F(GamePlayTest, ReportCopiesTheGameAndCountsActiveItems) {
    StopSpawning();
    game->tally.score = 1400;
    game->tally.bonus = 35;
    // Six different numbers, so that a swapped index or a mix-up of the two arrays shows.
    const int explode[3] = {3, 2, 1};
    const int gifts[3] = {7, 8, 9};
    for (int i = 0; i < 3; ++i) {
        game->tally.explodeCount[i] = explode[i];
        game->tally.giftCount[i] = gifts[i];
    }
    game->launched = true;
    game->player->timeLeft = 777;
    // Negative and large values show that the report keeps the sign and doesn't clamp to the room.
    game->player->x = -256;
    game->player->y = 20000;
    game->player->speedX = -1024;
    game->player->speedY = 512;
    game->player->facingLeft = true;
    // Slots 0, 9 and 63 leave gaps, so a count that stopped at the first free slot would miss
    // some; all three kinds count as bullets.
    PlaceBullet(0, Game::Bomb, 100, 100);
    PlaceBullet(9, Game::Gift, 100, 100);
    PlaceBullet(63, Game::Explosion, 100, 100);
    PlacePerson(4, 100, FloorY, Game::Single);
    PlacePerson(5, 100, FloorY, Game::Couple);
    // The test places no snow itself, so the expected number is taken from the pool just before
    // the report.
    int flakes = 0;
    for (auto& flake : game->snowPool->items) flakes += flake.active ? 1 : 0;

    const Scene::SceneReport report = Scene::DescribeScene(game.get());
    EXPECT_EQ(std::string(report.scene), "gameplay");
    EXPECT_TRUE(report.hasGame);
    EXPECT_EQ(report.score, 1400);
    EXPECT_EQ(report.bonus, 35);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(report.explodeCount[i], explode[i]);
        EXPECT_EQ(report.giftCount[i], gifts[i]);
    }
    EXPECT_EQ(report.timeLeft, 777);
    EXPECT_TRUE(report.launched);
    EXPECT_FALSE(report.finished);
    EXPECT_EQ(report.playerX, -256);
    EXPECT_EQ(report.playerY, 20000);
    EXPECT_EQ(report.playerSpeedX, -1024);
    EXPECT_EQ(report.playerSpeedY, 512);
    EXPECT_TRUE(report.playerFacingLeft);
    EXPECT_EQ(report.bullets, 3);
    EXPECT_EQ(report.persons, 2);
    EXPECT_EQ(report.snow, flakes);
}

}  // namespace
}  // namespace SceneTests
