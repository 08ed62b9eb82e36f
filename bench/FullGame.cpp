#include "FullGame.h"

#include <unistd.h>

#include "framework/Application.h"
#include "framework/SceneBase.h"
#include "platform/Platform.h"
#include "scenes/GamePlay.h"
#include "scenes/Scenes.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/Stage.h"
#include "world/effects/Snow.h"

namespace Bench {
namespace {

// Pad bits of player 1.
constexpr int PadDown = 0x1;
constexpr int PadLeft = 0x2;
constexpr int PadRight = 0x4;
constexpr int PadUp = 0x8;

constexpr int DropRow = 12;           // tile row refills are dropped from: open sky above the roofs

// One pass of the main loop without its pacing: clear, the scene's frame, present, and the
// hand-over to the next scene. False when the scene ended the program.
bool MainLoopFrame(Framework::Application& app, Framework::InputControl& input, int padMask) {
    Platform::ClearBackBuffer();
    input.Advance(padMask);
    Framework::SceneBase* next = app.currentScene->RunFrame(input);
    if (next == nullptr) return false;
    app.HandOverScene(next);
    Platform::SetDrawBrightness(255, 255, 255);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::PresentFrame();
    app.frameCounter += 1;
    return true;
}

}  // namespace

FullGame::FullGame(const std::string& buildDir) {
    if (::chdir(buildDir.c_str()) != 0) {
        error_ = "cannot work in " + buildDir;
        return;
    }
    Framework::Application& app = Framework::Application::Instance();
    Platform::UseBackend(Platform::BackendKind::Headless);
    Platform::SeedRandom(20251224);
    app.createFirstScene = &Scene::CreateLoadResource;
    app.settingsEnabled = false;  // defaults, whatever Game.ini lies beside the benchmark
    app.framePacing = false;
    app.drawEnabled = true;
    if (app.PreInitLibrary() != 0 || app.InitLibrary() != 0) {
        error_ = "the headless platform did not start";
        return;
    }
    // No music is synthesised behind the measurements (as with Bgm=0 in Game.ini); the
    // effects still play.
    app.bgmEnabled = false;

    // The program's own way into a game: the loading screen, then PLAY on the title, then
    // Button1 to launch, as a player would.
    constexpr int PadButton1 = 0x10;
    for (int frame = 0; frame < 2000 && game_ == nullptr; ++frame) {
        const int mask = frame % 2 == 0 ? PadButton1 : 0;  // fresh presses, every other frame
        if (!app.running || !MainLoopFrame(app, input_, mask)) break;
        auto* game = dynamic_cast<Scene::GamePlay*>(app.currentScene);
        if (game != nullptr && game->launched) game_ = game;
    }
    if (game_ == nullptr) error_ = "the title did not lead to a launched game (Resource/ complete?)";
}

FullGame::~FullGame() {
    Framework::Application& app = Framework::Application::Instance();
    delete app.currentScene;
    app.currentScene = nullptr;
    game_ = nullptr;
    Platform::PlatformEnd();
}

void FullGame::Steer(int frame) {
    int mask = (frame / 90) % 2 == 0 ? PadUp : PadDown;
    if (frame % 400 == 0) mask |= PadLeft;
    if (frame % 400 == 200) mask |= PadRight;
    nextMask_ = mask;
}

void FullGame::Refill(int frame) {
    Game::Stage& stage = *game_->stage;
    const int spawnCount = stage.spawnCount > 0 ? stage.spawnCount : 1;
    auto spawnPixel = [&](int k, int& px, int& py) {
        const Game::SpawnPoint& point = stage.spawnPoints[k % spawnCount];
        px = point.column * stage.tileWidth + stage.tileWidth / 2;
        py = point.row * stage.tileHeight + stage.tileHeight / 2;
    };

    // Persons start again at the spawn points, the two figures alternating, so they pair up.
    Game::PersonPool& persons = *game_->personPool;
    for (int j = 0; j < Game::PersonPool::Size; ++j) {
        if (persons.items[j].active) continue;
        int px = 0, py = 0;
        spawnPixel(nextSpawn_++, px, py);
        persons.items[j].Start(px, py, j % 2 == 1);
    }

    // Bullets are dropped from high up at places spread over the level's width, through the
    // pool's own launches, so they land and go off among the persons on the street; slot i
    // holds kind i % 4 when refilled: a bomb, a bomb whose fuse has run out (it explodes in
    // its next update), a gift, a gift set off into a burst.
    Game::BulletPool& bullets = *game_->bulletPool;
    Game::Player dropper;
    const int columns = stage.columnCount > 2 ? stage.columnCount - 2 : 1;
    for (int i = 0; i < Game::BulletPool::Size; ++i) {
        if (bullets.items[i].active) continue;
        const int column = 1 + (i * 37 + frame * 11) % columns;
        dropper.x = Game::Fixed::FromPixel(column * stage.tileWidth + stage.tileWidth / 2);
        dropper.y = Game::Fixed::FromPixel(DropRow * stage.tileHeight);
        dropper.speedX = (i % 2 == 0 ? 1 : -1) * 1024;
        dropper.speedY = 0;
        const int kind = i % 4;
        if (kind <= Game::Explosion) {
            bullets.LaunchBomb(dropper);  // fills the lowest free slot: this one
        } else {
            bullets.LaunchGift(dropper);
        }
        if (kind == Game::Explosion) bullets.items[i].age = Game::BulletKinds[Game::Bomb].lifetime + 1;
        if (kind == Game::GiftBurst) bullets.Detonate(i);
    }

    // Flakes start again across the map's width, at heights spread over the map.
    Game::Effect::SnowPool& snow = *game_->snowPool;
    const int width = stage.pixelWidth > 0 ? stage.pixelWidth : 1;
    const int height = stage.pixelHeight > 0 ? stage.pixelHeight : 1;
    for (int k = 0; k < Game::Effect::SnowPool::Size; ++k) {
        Game::Effect::SnowEntity& flake = snow.items[k];
        if (flake.active) continue;
        const int size = (k * 7 + frame) % 33;
        flake.Reset();
        flake.x = Game::Fixed::FromPixel((k * 193 + frame * 31) % width);
        flake.y = Game::Fixed::FromPixel((k * 89 + frame * 7) % height - 64);
        flake.speedY = (size + 16) * 16;
        flake.drawScale = (size + 32) / 64.0;
        flake.active = true;
    }

    game_->player->timeLeft = game_->timeLimit * Framework::FramesPerSecond;  // a whole game
    game_->finished = false;
}

PoolCensus FullGame::Census() const {
    PoolCensus census;
    for (const Game::BulletEntity& bullet : game_->bulletPool->items) {
        if (!bullet.active) continue;
        census.bullets += 1;
        if (bullet.kind >= 0 && bullet.kind < 4) census.bulletKinds[bullet.kind] += 1;
    }
    for (const Game::PersonEntity& person : game_->personPool->items) {
        if (!person.active) continue;
        census.persons += 1;
        if (!person.walking) continue;
        census.walking += 1;
        if (person.relation != Game::Single) census.couples += 1;
    }
    for (const Game::Effect::SnowEntity& flake : game_->snowPool->items) {
        if (flake.active) census.flakes += 1;
    }
    return census;
}

void FullGame::LogicFrame() {
    Framework::Application& app = Framework::Application::Instance();
    app.drawEnabled = false;
    input_.Advance(nextMask_);
    game_->RunFrame(input_);
    app.frameCounter += 1;
}

void FullGame::DrawnFrame() {
    Framework::Application& app = Framework::Application::Instance();
    app.drawEnabled = true;
    Platform::ClearBackBuffer();
    input_.Advance(nextMask_);
    game_->RunFrame(input_);
    Platform::SetDrawBrightness(255, 255, 255);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::PresentFrame();
    app.frameCounter += 1;
}

void FullGame::EmptyFrame() {
    Platform::ClearBackBuffer();
    Platform::PresentFrame();
}

}  // namespace Bench
