#pragma once
// A game built in the small test room, and helpers that put persons and bullets exactly where a
// test wants them.
#include <memory>
#include <vector>

#include "scenes/GamePlay.h"
#include "scenes/SceneFixture.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/effects/Snow.h"

namespace SceneTests {

// Persons stand on the room's floor at this height; the sleigh starts far above them.
constexpr int FloorY = 208;
constexpr int StartX = 112;
constexpr int StartY = 80;

// Everything that moves or counts in a game, in one list.
inline std::vector<long long> GameSnapshot(const Scene::GamePlay& game) {
    std::vector<long long> s = {game.tally.score, game.tally.bonus, game.launched, game.finished,
                                game.player->timeLeft, game.player->x, game.player->y, game.player->speedX,
                                game.player->speedY, game.player->facingLeft, game.personPool->spawnTimer};
    for (int i = 0; i < 3; ++i) s.insert(s.end(), {game.tally.explodeCount[i], game.tally.giftCount[i]});
    for (const auto& b : game.bulletPool->items) s.insert(s.end(), {b.active, b.kind, b.x, b.y, b.speedX, b.speedY, b.age});
    for (const auto& p : game.personPool->items) s.insert(s.end(), {p.active, p.relation, p.x, p.y, p.walking, p.age});
    for (const auto& f : game.snowPool->items) s.insert(s.end(), {f.active, f.x, f.y});
    return s;
}

class GamePlayTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        game = std::make_unique<Scene::GamePlay>();
        ASSERT_NE(game->player, nullptr) << "the test room did not load";
        Platform::Recording::ClearCalls();
    }
    void TearDown() override {
        game.reset();
        SceneTest::TearDown();
    }

    // No person appears by itself, so a test sees only the ones it places.
    void StopSpawning() { game->personPool->spawnTimer = 1 << 30; }

    Game::PersonEntity& PlacePerson(int index, int px, int py, Game::PersonRelation relation, bool figure = false) {
        Game::PersonEntity& person = game->personPool->items[index];
        person.Start(px, py, figure);
        person.relation = relation;
        person.facingLeft = false;
        return person;
    }

    // A bullet of the kind, with the size that kind has in play.
    Game::BulletEntity& PlaceBullet(int index, Game::BulletKind kind, int px, int py) {
        Game::BulletEntity& bullet = game->bulletPool->items[index];
        bullet.Reset();
        bullet.x = Game::Fixed::WithPixel(bullet.x, px);
        bullet.y = Game::Fixed::WithPixel(bullet.y, py);
        bullet.Become(kind);
        return bullet;
    }

    void StartPlaying() {
        StopSpawning();
        game->launched = true;
    }

    LevelFolder folder{SmallRoom()};
    std::unique_ptr<Scene::GamePlay> game;
};

}  // namespace SceneTests
