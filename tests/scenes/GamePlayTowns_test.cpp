// A game is built in the town it is handed: that town's level, tiles and backdrop; the town of
// the day starts the generator where its date says.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/DailyTown.h"
#include "framework/PlayerRecords.h"
#include "framework/Towns.h"
#include "scenes/GamePlay.h"
#include "scenes/QuietRecords.h"
#include "scenes/SceneFixture.h"
#include "scenes/TownFixture.h"
#include "world/Fixed.h"
#include "world/Player.h"
#include "world/Stage.h"

namespace SceneTests {
namespace {

// Remembers the generator's state when the game announces itself, as the player's records do.
class StartWatcher final : public QuietRecords {
public:
    void GameCreated() override { start = Platform::GetRandomState(); }
    Platform::RandomState start;
};

TEST_F(TownGameTest, AGameOfTownTwoPlaysInItsOwnLevel) {
    Scene::GamePlay game(false, InTown(2));
    ASSERT_NE(game.player, nullptr);
    EXPECT_EQ(game.town, 2);
    EXPECT_EQ(game.stage->columnCount, 16);
    EXPECT_EQ(game.stage->rowCount, 6);
    // The start tile of town 2's level: column 12, row 2.
    EXPECT_EQ(game.player->x, Game::Fixed::FromPixel(12 * 32 + 16));
    EXPECT_EQ(game.player->y, Game::Fixed::FromPixel(2 * 32 + 16));
}

TEST_F(TownGameTest, TownOneIsTheDefaultAndANumberThatIsNoTownIsTownOne) {
    for (int asked : {1, 0, 3, -5}) {
        Scene::GamePlay game(false, InTown(asked));
        ASSERT_NE(game.player, nullptr) << asked;
        EXPECT_EQ(game.town, 1) << asked;
        EXPECT_EQ(game.stage->columnCount, 10) << asked;  // the small room
        EXPECT_EQ(game.player->x, Game::Fixed::FromPixel(3 * 32 + 16)) << asked;  // its start tile
    }
}

TEST_F(TownGameTest, TownTwoIsDrawnWithItsTilesAndBackdrop) {
    Scene::GamePlay game(false, InTown(2));
    ASSERT_NE(game.player, nullptr);
    Platform::Recording::ClearCalls();
    game.Draw();
    EXPECT_TRUE(DrewImage(SecondBackdropImage));
    EXPECT_TRUE(DrewImage(SecondTilesImage + Game::TileFirstSolid));
    EXPECT_FALSE(DrewImage(BackgroundImage));
    EXPECT_FALSE(DrewImage(MapchipImage));
}

TEST_F(TownGameTest, AMissingLevelOfTownTwoNamesItsFile) {
    std::filesystem::remove(std::filesystem::path("Resource") / "level" / "02.fmf");
    ::testing::internal::CaptureStderr();
    Scene::GamePlay broken(false, InTown(2));
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(theApp->running);
    theApp->exitStatus = 0;
    EXPECT_NE(message.find("Resource/level/02.fmf"), std::string::npos) << message;
    EXPECT_EQ(broken.player, nullptr);
}

TEST_F(TownGameTest, TheTownOfTheDayStartsTheGeneratorWhereItsDateSays) {
    StartWatcher watcher;
    Framework::SceneContext context;
    context.records = &watcher;
    context.game = Framework::DailyChoice({2027, 1, 4});
    Platform::SeedRandom(12345);  // whatever the generator was doing before
    Scene::GamePlay game(false, context);
    ASSERT_NE(game.player, nullptr);
    const Framework::DailyGame day = Framework::DailyGameOf({2027, 1, 4}, 2);
    EXPECT_EQ(game.town, day.town);
    EXPECT_EQ(watcher.start.state, day.start.state);
    EXPECT_EQ(watcher.start.increment, day.start.increment);

    // An ordinary game goes on from wherever the generator is.
    Platform::SeedRandom(12345);
    const Platform::RandomState before = Platform::GetRandomState();
    Scene::GamePlay ordinary(false, [&] {
        Framework::SceneContext plain;
        plain.records = &watcher;
        return plain;
    }());
    EXPECT_EQ(watcher.start.state, before.state);
    EXPECT_EQ(watcher.start.increment, before.increment);
}

}  // namespace
}  // namespace SceneTests
