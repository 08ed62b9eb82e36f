#include "FullGame.h"

#include <unistd.h>

#include "framework/Application.h"
#include "framework/SceneBase.h"
#include "framework/resources/RcLoader.h"
#include "framework/resources/ResourceTables.h"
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

constexpr int BombFuse = 180;         // a bomb older than this explodes in its next update
constexpr int DropHeight = 40;        // pixels above a spawn point where refills are dropped
constexpr int FullTime = 180 * 60;    // frames of a whole game

// Stands in for the first scene while the benchmark loads the resources itself.
class WaitingScene : public Framework::SceneBase {
public:
    void Draw() override {}
    Framework::SceneBase* Update() override { return this; }
};

}  // namespace

FullGame::FullGame(const std::string& buildDir) {
    if (::chdir(buildDir.c_str()) != 0) {
        error_ = "cannot work in " + buildDir;
        return;
    }
    Framework::Application& app = Framework::Application::Instance();
    Platform::UseBackend(Platform::BackendKind::Headless);
    Platform::SeedRandom(20251224);
    app.settingsEnabled = false;  // defaults, whatever Game.ini lies beside the benchmark
    app.framePacing = false;
    app.drawEnabled = true;
    app.createFirstScene = [] { return static_cast<Framework::SceneBase*>(new WaitingScene()); };
    if (app.PreInitLibrary() != 0 || app.InitLibrary() != 0) {
        error_ = "the headless platform did not start";
        return;
    }
    if (!LoadResources()) return;

    delete app.currentScene;
    app.currentScene = nullptr;
    Framework::SceneBase* scene = Scene::CreateGamePlay();
    game_ = dynamic_cast<Scene::GamePlay*>(scene);
    if (game_ == nullptr || game_->player == nullptr) {
        delete scene;
        game_ = nullptr;
        error_ = "the gameplay scene could not be built (Resource/level/01.fmf)";
        return;
    }
    app.currentScene = game_;
    // Launched without the button, so no music is synthesised behind the measurements.
    game_->launched = true;
}

FullGame::~FullGame() {
    Framework::Application& app = Framework::Application::Instance();
    delete app.currentScene;
    app.currentScene = nullptr;
    game_ = nullptr;
    Platform::PlatformEnd();
}

bool FullGame::LoadResources() {
    namespace Rc = Framework::Rc;
    Rc::RcLoader& loader = Rc::RcLoader::GetInstance();
    loader.imageTable = Rc::ImageTable;
    loader.soundTable = Rc::SoundEffectTable;
    loader.musicTable = Rc::MusicTable;
    loader.imageCount = Rc::ImageTableRows;
    loader.soundCount = Rc::SoundEffectTableRows;
    loader.musicCount = Rc::MusicTableRows;
    for (int i = 0; i < Rc::ImageTableRows; ++i) {
        if (loader.LoadNextImage(-1) == -1) break;
    }
    for (int i = 0; i < Rc::SoundEffectTableRows && !loader.hasError; ++i) loader.LoadNextSound();
    for (int i = 0; i < Rc::MusicTableRows && !loader.hasError; ++i) loader.LoadNextMusic();
    if (loader.hasError) {
        error_ = std::string("resource missing: ") + loader.errorFileName;
        return false;
    }
    return true;
}

void FullGame::Steer(int frame) {
    int mask = (frame / 90) % 2 == 0 ? PadUp : PadDown;
    if (frame % 400 == 0) mask |= PadLeft;
    if (frame % 400 == 200) mask |= PadRight;
    Platform::SetScriptedPadInput(true, mask);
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

    // Bullets are dropped over the spawn points where the persons walk, through the pool's
    // own launches; slot i holds kind i % 4 when refilled: a bomb, a bomb whose fuse has run
    // out (it explodes in its next update), a gift, a gift set off into a burst.
    Game::BulletPool& bullets = *game_->bulletPool;
    Game::Player dropper;
    for (int i = 0; i < Game::BulletPool::Size; ++i) {
        if (bullets.items[i].active) continue;
        int px = 0, py = 0;
        spawnPixel(nextSpawn_++ + frame, px, py);
        dropper.x = Game::Fixed::FromPixel(px + (i % 7) * 6 - 18);
        dropper.y = Game::Fixed::FromPixel(py - DropHeight);
        dropper.speedX = (i % 2 == 0 ? 1 : -1) * 1024;
        dropper.speedY = 0;
        const int kind = i % 4;
        if (kind <= Game::Explosion) {
            bullets.LaunchBomb(dropper);  // fills the lowest free slot: this one
        } else {
            bullets.LaunchGift(dropper);
        }
        if (kind == Game::Explosion) bullets.items[i].age = BombFuse + 1;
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

    game_->player->timeLeft = FullTime;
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
    game_->RunFrame();
    app.frameCounter += 1;
}

void FullGame::DrawnFrame() {
    Framework::Application& app = Framework::Application::Instance();
    app.drawEnabled = true;
    Platform::ClearBackBuffer();
    game_->RunFrame();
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
