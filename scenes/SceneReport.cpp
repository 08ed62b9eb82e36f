// The --report summary of the scene that is current when the program ends.
#include "scenes/SceneReport.h"

#include "scenes/GamePlay.h"
#include "scenes/GhostRace.h"
#include "scenes/LoadResource.h"
#include "scenes/Title.h"
#include "world/Bullet.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/effects/Snow.h"

namespace Scene {
namespace {

// Walks the pool's whole `items` range and counts the entries whose `active` flag is set, so it
// fits any pool type with that shape.
template <typename Pool>
int CountActive(const Pool* pool) {
    // A pool that doesn't exist counts as 0, so callers need no check of their own.
    if (pool == nullptr) return 0;
    int count = 0;
    for (const auto& item : pool->items) {
        if (item.active) ++count;
    }
    return count;
}

// Must be given a gameplay scene; the caller settles that by its cast. Fields not set here keep
// the defaults from the struct.
SceneReport DescribeGame(const GamePlay& game) {
    SceneReport report;
    report.scene = "gameplay";
    report.hasGame = true;
    // Assigns only the GameResult base part, so `scene` and `hasGame` set above survive.
    static_cast<Framework::GameResult&>(report) = game.tally;
    report.launched = game.launched;
    report.finished = game.finished;
    report.paused = game.paused;
    report.displayPercent = game.DisplayPercentNow();
    report.town = game.town;
    report.daily = game.context.game.daily;
    report.day = game.context.game.day;
    if (game.player != nullptr) {  // absent only when the level failed to load
        const Game::Player& player = *game.player;
        report.timeLeft = player.timeLeft;
        report.playerX = player.x;  // subpixels
        report.playerY = player.y;
        report.playerSpeedX = player.speedX;
        report.playerSpeedY = player.speedY;
        report.playerFacingLeft = player.facingLeft;
    }
    report.bullets = CountActive(game.bulletPool.get());
    report.persons = CountActive(game.personPool.get());
    report.snow = CountActive(game.snowPool.get());
    // `ghostFlew` tells a raced ghost with score 0 from no ghost at all.
    if (game.ghostRace != nullptr) {
        report.ghostFlew = true;
        report.ghostScore = game.ghostRace->Score();
    }
    return report;
}

}  // namespace

// Tries each scene type in turn. A null scene fails every cast and is reported as "none", as is
// any other type. A title playing a demonstration is still "title" with `hasGame` false: its inner
// game isn't described, only flagged by `demo`.
SceneReport DescribeScene(const Framework::SceneBase* scene) {
    if (const auto* game = dynamic_cast<const GamePlay*>(scene)) return DescribeGame(*game);
    SceneReport report;
    if (const auto* title = dynamic_cast<const Title*>(scene)) {
        report.scene = "title";
        report.demo = title->DemoRunning();
    } else if (dynamic_cast<const LoadResource*>(scene) != nullptr) {
        report.scene = "loading";
    }
    return report;
}

}  // namespace Scene
