// Where a drop will land: the forecast made before a drop against where the dropped gift or bomb
// really first touched a tile, over a long scripted flight through a varied town.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scenes/GamePlay.h"
#include "scenes/SceneFixture.h"
#include "world/Bullet.h"
#include "world/DropForecast.h"
#include "world/Fixed.h"
#include "world/Player.h"

namespace SceneTests {
namespace {

// Roofs at several heights, a one-way ledge, half tiles, slopes and a gap down to the street.
std::vector<std::string> Town() {
    std::vector<std::string> rows = {
        "################################################",
        "#..P...........................................#",
        "#..............................................#",
        "#..............................................#",
        "#..............................................#",
        "#.......####..........................@@@......#",
        "#..............................................#",
        "#...====..........<>.........====..............#",
        "#..............................................#",
        "#..............1234567..........abcdefg........#",
        "#..............................................#",
        "#..............=====............<......>.......#",
        "#.....g.......#.........gf....d.......#....g...#",
        "#####@@@@##..####@@@@#####..###@@@@#####..####@#",
        "################################################",
    };
    return rows;
}

struct Tracked {
    int index;
    Game::BulletKind kind;
    Game::Landing forecast;
    int frames;  // updates since the drop, the drop's own frame counted
};

// Player 1's pad: launch, then climb and sink in spans, turn now and then, and drop a gift or a
// bomb every 5 frames on frames that hold the same climb or sink as the frame before.
int PadFor(int frame) {
    if (frame == 2) return PadButton1;
    if (frame < 4) return 0;
    const int t = frame - 4;
    const int span = (t / 37) % 3;
    int mask = span == 0 ? PadDown : (span == 1 ? PadUp : 0);
    if (t % 211 == 100) mask |= PadLeft;
    if (t % 211 == 0) mask |= PadRight;
    const bool steady = t % 37 != 0 && t % 211 != 100 && t % 211 != 0;
    if (steady && t % 10 == 3) mask |= PadButton1;
    if (steady && t % 10 == 8) mask |= PadButton2;
    return mask;
}

TEST(DropForecastAlone, AnItemThatFallsOutOfTheTownOrCannotDropHasNoLanding) {
    Game::Stage stage;  // no map: nothing to touch
    stage.pixelWidth = 64;
    stage.pixelHeight = 64;
    Game::Stage* saved = Game::CurrentStage;
    Game::CurrentStage = &stage;
    Game::BulletEntity launcher;
    launcher.x = Game::Fixed::WithPixel(0, 32);
    launcher.y = Game::Fixed::WithPixel(0, 10);
    Game::BulletPool pool;
    const Game::Landing landing = Game::ForecastLanding(pool, launcher, Game::Gift);
    // With every slot taken nothing would drop at all.
    for (Game::BulletEntity& item : pool.items) item.active = true;
    const Game::Landing full = Game::ForecastLanding(pool, launcher, Game::Gift);
    Game::CurrentStage = saved;
    EXPECT_FALSE(landing.found);
    EXPECT_FALSE(full.found);
}

class DropForecastTest : public SceneTest {};

TEST_F(DropForecastTest, EveryForecastIsWhereTheDroppedItemFirstTouchesATile) {
    LevelFolder folder(Town());
    Platform::SeedRandom(3);
    auto game = std::make_unique<Scene::GamePlay>();
    ASSERT_NE(game->player, nullptr);

    std::vector<Tracked> flying;
    int compared[2] = {0, 0};  // gifts, bombs
    int differentPlaces = 0;
    for (int frame = 0; frame < 2400; ++frame) {
        const int mask = PadFor(frame);
        // The forecast as the frame before the drop shows it.
        Game::Landing giftForecast = game->ForecastDrop(Game::Gift);
        Game::Landing bombForecast = game->ForecastDrop(Game::Bomb);
        bool wasActive[Game::BulletPool::Size];
        for (int i = 0; i < Game::BulletPool::Size; ++i) wasActive[i] = game->bulletPool->items[i].active;

        ASSERT_EQ(Frame(*game, mask), game.get());

        for (int i = 0; i < Game::BulletPool::Size; ++i) {
            const Game::BulletEntity& item = game->bulletPool->items[i];
            if (wasActive[i] || !item.active || item.age != 1) continue;
            const auto kind = static_cast<Game::BulletKind>(item.kind);
            flying.push_back({i, kind, kind == Game::Gift ? giftForecast : bombForecast, 0});
        }
        // Follow each item to its first touch; one that bursts, explodes or is destroyed first
        // (by a person or a blast) proves nothing either way.
        for (std::size_t n = 0; n < flying.size();) {
            Tracked& tracked = flying[n];
            tracked.frames += 1;
            const Game::BulletEntity& item = game->bulletPool->items[tracked.index];
            bool done = !item.active || item.kind != tracked.kind;
            if (!done && Game::TouchedTile(item)) {
                ASSERT_TRUE(tracked.forecast.found) << "frame " << frame;
                EXPECT_EQ(tracked.forecast.x, Game::Fixed::ToPixel(item.x)) << "frame " << frame;
                EXPECT_EQ(tracked.forecast.y, Game::Fixed::ToPixel(item.y)) << "frame " << frame;
                EXPECT_EQ(tracked.forecast.frames, tracked.frames) << "frame " << frame;
                compared[tracked.kind == Game::Gift ? 0 : 1] += 1;
                done = true;
            }
            if (done) {
                flying.erase(flying.begin() + static_cast<long>(n));
            } else {
                ++n;
            }
        }
        if (giftForecast.found && bombForecast.found &&
            (giftForecast.x != bombForecast.x || giftForecast.y != bombForecast.y)) {
            differentPlaces += 1;
        }
    }
    EXPECT_GT(compared[0], 60);
    EXPECT_GT(compared[1], 60);
    EXPECT_GT(differentPlaces, 100) << "a gift and a bomb were always forecast to land alike";
}

// Where a bomb explodes: the blast forecast made before each drop of the long flight against the
// place the bomb really explodes, bounces and rolls included. A bomb set off early by another
// blast proves nothing either way.
TEST_F(DropForecastTest, EveryBlastForecastIsWhereTheDroppedBombExplodes) {
    LevelFolder folder(Town());
    Platform::SeedRandom(5);
    auto game = std::make_unique<Scene::GamePlay>();
    ASSERT_NE(game->player, nullptr);

    std::vector<Tracked> flying;
    int compared = 0;
    int movedAfterTouch = 0;  // exploded somewhere else than where they first touched a tile
    for (int frame = 0; frame < 2400; ++frame) {
        const Game::Landing blastForecast = game->ForecastBlast();
        const Game::Landing touchForecast = game->ForecastDrop(Game::Bomb);
        bool wasActive[Game::BulletPool::Size];
        for (int i = 0; i < Game::BulletPool::Size; ++i) wasActive[i] = game->bulletPool->items[i].active;

        ASSERT_EQ(Frame(*game, PadFor(frame)), game.get());

        for (int i = 0; i < Game::BulletPool::Size; ++i) {
            const Game::BulletEntity& item = game->bulletPool->items[i];
            if (wasActive[i] || !item.active || item.age != 1 || item.kind != Game::Bomb) continue;
            flying.push_back({i, Game::Bomb, blastForecast, 0});
            if (touchForecast.found && blastForecast.found &&
                (touchForecast.x != blastForecast.x || touchForecast.y != blastForecast.y)) {
                movedAfterTouch += 1;
            }
        }
        for (std::size_t n = 0; n < flying.size();) {
            Tracked& tracked = flying[n];
            tracked.frames += 1;
            const Game::BulletEntity& item = game->bulletPool->items[tracked.index];
            bool done = !item.active;
            if (!done && item.kind == Game::Explosion) {
                if (tracked.frames == tracked.forecast.frames) {
                    ASSERT_TRUE(tracked.forecast.found) << "frame " << frame;
                    EXPECT_EQ(tracked.forecast.x, Game::Fixed::ToPixel(item.x)) << "frame " << frame;
                    EXPECT_EQ(tracked.forecast.y, Game::Fixed::ToPixel(item.y)) << "frame " << frame;
                    compared += 1;
                } else {
                    EXPECT_LT(tracked.frames, tracked.forecast.frames) << "only another blast makes it explode sooner";
                }
                done = true;
            }
            if (done) {
                flying.erase(flying.begin() + static_cast<long>(n));
            } else {
                ++n;
            }
        }
    }
    EXPECT_GT(compared, 60);
    EXPECT_GT(movedAfterTouch, 30) << "bombs always exploded where they first touched: no bounce was tried";
}

struct BounceCase {
    const char* what;
    std::vector<std::string> rows;  // 'P' the sleigh's place
    int speedX;                     // the sleigh's, 1/256 pixel a frame
    bool movesOn;                   // it explodes away from where it first touched
};

// One bomb at a time, dropped by hand over small towns: rolling along a roof, off a slope, back
// off a wall, over a roof's edge down to the street.
TEST_F(DropForecastTest, ABlastForecastFollowsTheBombsBouncesToItsExplosion) {
    const BounceCase cases[] = {
        {"falls straight onto the street", {"##########", "#...P....#", "#........#", "#........#", "##########"}, 0, false},
        {"rolls along a roof", {"################", "#.P............#", "#..............#", "#..............#", "################"}, 2048, true},
        {"back off a wall", {"##########", "#......P.#", "#........#", "#........#", "##########"}, 2048, true},
        {"down a slope", {"################", "#.P............#", "#..............#", "#..>...........#", "################"}, 512, true},
        {"over a roof's edge to the street", {"##############", "#.P..........#", "#............#", "####.........#", "#............#", "##############"}, 1536, true},
    };
    for (const BounceCase& c : cases) {
        LevelFolder folder(c.rows);
        Platform::SeedRandom(1);
        auto game = std::make_unique<Scene::GamePlay>();
        ASSERT_NE(game->player, nullptr) << c.what;
        Game::BulletEntity launcher;
        launcher.x = game->player->x;
        launcher.y = game->player->y;
        launcher.speedX = c.speedX;
        Game::BulletPool& pool = *game->bulletPool;
        const Game::Landing touch = Game::ForecastLanding(pool, launcher, Game::Bomb);
        const Game::Landing blast = Game::ForecastBlast(pool, launcher);
        ASSERT_TRUE(blast.found) << c.what;

        pool.LaunchBomb(launcher);
        Game::BulletEntity& bomb = pool.items[0];
        int frames = 0;
        while (bomb.active && bomb.kind == Game::Bomb && frames < 1000) {
            bomb.Update();
            frames += 1;
        }
        ASSERT_EQ(bomb.kind, Game::Explosion) << c.what;
        EXPECT_EQ(blast.frames, frames) << c.what;
        EXPECT_EQ(blast.x, Game::Fixed::ToPixel(bomb.x)) << c.what;
        EXPECT_EQ(blast.y, Game::Fixed::ToPixel(bomb.y)) << c.what;
        ASSERT_TRUE(touch.found) << c.what;
        EXPECT_EQ(c.movesOn, touch.x != blast.x || touch.y != blast.y) << c.what << ": touched at " << touch.x << ","
                                                                       << touch.y << ", exploded at " << blast.x << ","
                                                                       << blast.y;
    }
}

TEST_F(DropForecastTest, TheForecastDrawsNoRandomNumberAndChangesNothing) {
    LevelFolder folder(Town());
    Platform::SeedRandom(11);
    auto game = std::make_unique<Scene::GamePlay>();
    ASSERT_NE(game->player, nullptr);
    const int beforeX = game->player->x;
    const int beforeY = game->player->y;
    Platform::SeedRandom(11);
    const int expected = Platform::RandomInt(1000000);
    Platform::SeedRandom(11);
    Platform::Recording::ClearCalls();
    for (int i = 0; i < 5; ++i) {
        game->ForecastDrop(Game::Gift);
        game->ForecastDrop(Game::Bomb);
        game->ForecastBlast();
    }
    EXPECT_EQ(Platform::RandomInt(1000000), expected);
    EXPECT_TRUE(Platform::Recording::CallsNamed("PlaySoundHandle").empty());
    EXPECT_EQ(game->player->x, beforeX);
    EXPECT_EQ(game->player->y, beforeY);
    for (const Game::BulletEntity& item : game->bulletPool->items) EXPECT_FALSE(item.active);
}

}  // namespace
}  // namespace SceneTests
