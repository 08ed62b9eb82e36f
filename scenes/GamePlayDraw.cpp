// Drawing of a game: backdrop, camera, world, messages, time bar and score line.
#include <cstdint>

#include "framework/Application.h"
#include "framework/PlayerRecords.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "scenes/GamePlay.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/Stage.h"
#include "world/effects/Snow.h"

namespace Scene {
namespace {

constexpr int PlayerBelowCentre = 16;  // the sleigh sits this far below the screen's centre
constexpr int BandHalfHeight = 64;
constexpr int MessageLeft = 64;
constexpr int ResultsLeft = 256;
constexpr int TimeBarWidth = 256;
constexpr int TimeBarTop = 10;
constexpr int TimeBarBottom = 14;

// One axis of the camera: follow the target, but keep a margin of q pixels of the map's edge
// off the screen; a map smaller than the screen is shown from its q-th pixel.
int CameraAxis(int screen, int mapSize, int q, int follow) {
    if (mapSize < screen - q) return -q;
    int offset = follow;
    if (offset > -q) offset = -q;
    if (offset < screen + q - mapSize) offset = screen + q - mapSize;
    return offset;
}

unsigned White() { return Platform::MakeColor(255, 255, 255); }

void DrawBand(int w, int h) {
    Platform::DrawRect(0, h / 2 - BandHalfHeight, w, h / 2 + BandHalfHeight, Platform::MakeColor(0, 0, 0), true);
}

}  // namespace

void GamePlay::Draw() {
    if (player == nullptr) return;  // the level failed to load: nothing to show
    const int w = theApp->screenWidth;
    const int h = theApp->screenHeight;

    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawImageRotated(w / 2, h / 2, 2.0, 0.0, Framework::Rc::background[0].handle, false, false);

    PlaceCamera();
    Game::DrawStage(*stage);
    for (Game::PersonEntity& person : personPool->items) {
        if (person.active) person.Draw();
    }
    for (Game::BulletEntity& bullet : bulletPool->items) {
        if (bullet.active) bullet.Draw();
    }
    player->Draw();
    snowPool->Draw();
    hitFigures.Draw(Game::ScrollOffset.x, Game::ScrollOffset.y);

    DrawMessages();
    DrawTimeBar();
    DrawScoreDetails(bonus, bonus + HitPoints);
    if (paused) DrawPauseOverlay(w, h);
    Platform::DrawTextFormat(0, 0, White(), "Score: %d (+%d)", score, bonus + HitPoints);
}

void GamePlay::PlaceCamera() const {
    const int w = theApp->screenWidth;
    const int h = theApp->screenHeight;
    const int q = stage->tileWidth / 4;  // the tile width serves both axes
    const int px = Game::Fixed::ToPixel(player->x);
    const int py = Game::Fixed::ToPixel(player->y);
    Game::ScrollOffset.x = CameraAxis(w, stage->pixelWidth, q, w / 2 - px);
    Game::ScrollOffset.y = CameraAxis(h, stage->pixelHeight, q, h / 2 - py + PlayerBelowCentre);
}

void GamePlay::DrawMessages() const {
    const int w = theApp->screenWidth;
    const int h = theApp->screenHeight;
    if (!launched) {
        DrawBand(w, h);
        Platform::DrawTextFormat(MessageLeft, h / 2 - 12, White(), "Dedur Oreruz!");
        DrawStartHelp(w, h);
    } else if (finished) {
        DrawBand(w, h);
        Platform::DrawTextFormat(MessageLeft, h / 2 - 48, White(), "Finished!");
        Platform::DrawTextFormat(ResultsLeft, h / 2 - 30, White(), "Score: %d point(s)", score);
        Platform::DrawTextFormat(ResultsLeft, h / 2 + 10, White(),
                                 "[Explode]    Single:%3d / Couple:%3d / BrokenHeart:%3d",
                                 explodeCount[Game::Single], explodeCount[Game::Couple],
                                 explodeCount[Game::BrokenHeart]);
        Platform::DrawTextFormat(ResultsLeft, h / 2 + 30, White(),
                                 "[GiftGiving] Single:%3d / Couple:%3d / BrokenHeart:%3d", giftCount[Game::Single],
                                 giftCount[Game::Couple], giftCount[Game::BrokenHeart]);
        if (!demonstration) DrawResultsRank(w, h, theApp->records != nullptr && theApp->records->Keeps(), rank);
    }
}

// Green for the time left over red for the time gone.
void GamePlay::DrawTimeBar() const {
    const int left = (theApp->screenWidth - TimeBarWidth) / 2;
    const std::int64_t total = std::int64_t{timeLimit} * Framework::FramesPerSecond;
    const int green = total > 0 ? static_cast<int>(std::int64_t{player->timeLeft} * TimeBarWidth / total) : 0;
    Platform::DrawRect(left, TimeBarTop, left + TimeBarWidth, TimeBarBottom, Platform::MakeColor(255, 0, 0), true);
    Platform::DrawRect(left, TimeBarTop, left + green, TimeBarBottom, Platform::MakeColor(0, 255, 0), true);
    DrawTimeDetails(left, left + TimeBarWidth, player->timeLeft, inBlast && !finished, frameCount);
}

}  // namespace Scene
