// Drawing of a game: backdrop, camera, world, where drops would land, the figures of hits, the
// town map, messages, time bar and score lines.
#include <cstdint>

#include "framework/Application.h"
#include "framework/InputControl.h"
#include "framework/PlayerRecords.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "scenes/GamePlay.h"
#include "scenes/PlayText.h"
#include "world/Bullet.h"
#include "world/DropForecast.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/Stage.h"
#include "world/effects/Snow.h"

namespace Scene {
namespace {

constexpr int PlayerBelowCentre = 16;  // the sleigh sits this far below the screen's centre
constexpr int BandHalfHeight = 64;
constexpr int TimeBarWidth = 256;
constexpr int TimeBarTop = 10;
constexpr int TimeBarBottom = 14;
constexpr int ScoreLeft = 8;           // the score lines keep clear of the screen's edge
constexpr int ScoreTop = 6;
constexpr int ScoreBackingWidth = 360; // the two lines, clear of the time bar
constexpr int ScoreBackingAlpha = 190;
constexpr int HudBottom = 48;          // edge figures stay under the score and time lines
constexpr int LegendSeconds = 10;      // the town map explains its marks this long into a game
constexpr int BlastFlashPeriod = 6;    // frames on, frames off
constexpr int BlastShownAfter = 60;    // the time lost stays beside the sleigh this long after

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
    HandContextToWorld();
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
    if (!finished) DrawLandings();
    if (inBlast && !finished) DrawBlastAtSleigh();

    FigureView view;
    view.scrollX = Game::ScrollOffset.x;
    view.scrollY = Game::ScrollOffset.y;
    view.width = w;
    view.height = h;
    view.top = HudBottom;
    view.right = theApp->showScanner ? scanner.Left(w) - 4 : w;
    view.rightBelow = theApp->showScanner ? scanner.Bottom() + 4 : 0;
    hitFigures.Draw(view);
    if (theApp->showScanner) DrawScanner();

    DrawScoreLines();
    DrawMessages();
    DrawTimeBar();
    DrawScoreDetails(ScoreLeft, ScoreTop, tally.bonus);
    if (sinceBlast < BlastShownAfter && !finished) {
        SayOutlinedF(Game::Fixed::ToPixel(player->x) + Game::ScrollOffset.x - 30,
                     Game::Fixed::ToPixel(player->y) + Game::ScrollOffset.y - 44, Platform::MakeColor(255, 90, 90),
                     "-%d.%d s", blastLoss / Framework::FramesPerSecond,
                     blastLoss % Framework::FramesPerSecond * 10 / Framework::FramesPerSecond);
    }
    if (paused) DrawPauseOverlay(w, h);
    Platform::DrawTextFormat(ScoreLeft, ScoreTop, White(), "Score: %d (+%d)", tally.score, tally.bonus + HitPoints);
}

Game::Landing GamePlay::ForecastDrop(Game::BulletKind kind) const {
    Game::BulletEntity launcher;  // stands in for the sleigh: only its place and speed count
    launcher.x = player->x;
    launcher.y = player->y;
    const Framework::ButtonState* buttons = input.buttons;
    launcher.speedX = player->facingLeft ? -2 * player->steerSpeed : 2 * player->steerSpeed;
    launcher.speedY = buttons[Framework::Up].down ? -player->steerSpeed
                                                  : (buttons[Framework::Down].down ? player->steerSpeed : 0);
    return Game::ForecastLanding(*bulletPool, launcher, kind);
}

// Where a gift (a ring) and a bomb (a cross) dropped on the next frame would first touch the
// town.
void GamePlay::DrawLandings() const {
    const Game::Landing gift = ForecastDrop(Game::Gift);
    const Game::Landing bomb = ForecastDrop(Game::Bomb);
    const unsigned black = Platform::MakeColor(0, 0, 0);
    if (gift.found) {
        const int x = gift.x + Game::ScrollOffset.x;
        const int y = gift.y + Game::ScrollOffset.y;
        Platform::DrawCircleShape(x, y, 8, black, false);
        Platform::DrawCircleShape(x, y, 7, Platform::MakeColor(120, 200, 255), false);
        Platform::DrawCircleShape(x, y, 6, Platform::MakeColor(120, 200, 255), false);
        Platform::DrawCircleShape(x, y, 5, black, false);
    }
    if (bomb.found) {
        const int x = bomb.x + Game::ScrollOffset.x;
        const int y = bomb.y + Game::ScrollOffset.y;
        const unsigned red = Platform::MakeColor(255, 80, 80);
        Platform::DrawLineSegment(x - 6, y - 6, x + 6, y + 6, black, 4);
        Platform::DrawLineSegment(x - 6, y + 6, x + 6, y - 6, black, 4);
        Platform::DrawLineSegment(x - 5, y - 5, x + 5, y + 5, red, 2);
        Platform::DrawLineSegment(x - 5, y + 5, x + 5, y - 5, red, 2);
    }
}

// Caught in one's own blast: the sleigh flashes red under a red ring.
void GamePlay::DrawBlastAtSleigh() const {
    if ((frameCount / BlastFlashPeriod) % 2 != 0) return;
    const int x = Game::Fixed::ToPixel(player->x) + Game::ScrollOffset.x;
    const int y = Game::Fixed::ToPixel(player->y) + Game::ScrollOffset.y;
    Platform::SetBlendMode(Platform::BlendAdd, 200);
    Platform::DrawCircleShape(x, y, 26, Platform::MakeColor(255, 0, 0), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawCircleShape(x, y, 30, Platform::MakeColor(255, 60, 60), false);
    Platform::DrawCircleShape(x, y, 31, Platform::MakeColor(255, 60, 60), false);
}

void GamePlay::DrawScanner() {
    const TownScanner::Snapshot snapshot{personPool.get(), bulletPool.get(), player.get(), &hitFigures,
                                         -Game::ScrollOffset.x, -Game::ScrollOffset.y, theApp->screenWidth,
                                         theApp->screenHeight, frameCount};
    scanner.Draw(theApp->screenWidth, snapshot);
    // Until the game is some seconds old, what the marks mean.
    if (!launched || (player->age < LegendSeconds * Framework::FramesPerSecond && !finished)) {
        scanner.DrawLegend(theApp->screenWidth);
    }
}

// A dark backing under the score and the bonus lines, so stars and roofs never show through.
void GamePlay::DrawScoreLines() const {
    Platform::SetBlendMode(Platform::BlendAlpha, ScoreBackingAlpha);
    Platform::DrawRect(ScoreLeft - 6, ScoreTop - 4, ScoreLeft + ScoreBackingWidth, ScoreTop + 2 * LineHeight + 2,
                       Platform::MakeColor(0, 0, 20), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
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
        Platform::DrawTextFormat(ResultsLeft, h / 2 - 30, White(), "Score: %d point(s)", tally.score);
        Platform::DrawTextFormat(ResultsLeft, h / 2 + 10, White(),
                                 "[Explode]    Single:%3d / Couple:%3d / BrokenHeart:%3d",
                                 tally.explodeCount[Game::Single], tally.explodeCount[Game::Couple],
                                 tally.explodeCount[Game::BrokenHeart]);
        Platform::DrawTextFormat(ResultsLeft, h / 2 + 30, White(),
                                 "[GiftGiving] Single:%3d / Couple:%3d / BrokenHeart:%3d", tally.giftCount[Game::Single],
                                 tally.giftCount[Game::Couple], tally.giftCount[Game::BrokenHeart]);
        if (!demonstration) DrawResultsRank(w, h, context.records != nullptr && context.records->Keeps(), rank);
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
