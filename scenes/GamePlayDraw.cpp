// Drawing of a game: backdrop, camera, world, where drops would land, the figures of hits, the
// town map, messages, time bar and score lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "framework/FrameClock.h"
#include "framework/GameSettings.h"
#include "framework/InputControl.h"
#include "framework/PlayerRecords.h"
#include "framework/ScoreText.h"
#include "framework/Towns.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/EdgeArrow.h"
#include "scenes/GamePlay.h"
#include "scenes/GhostRace.h"
#include "scenes/PlayCamera.h"
#include "scenes/PlayText.h"
#include "scenes/PlayView.h"
#include "world/Bullet.h"
#include "world/DropForecast.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Player.h"
#include "world/Stage.h"
#include "world/effects/Snow.h"

namespace Scene {
namespace {

constexpr int BandHalfHeight = 64;
constexpr int TimeBarWidth = 256;
constexpr int TimeBarTop = 10;
constexpr int TimeBarBottom = 14;
constexpr int ScoreLeft = 8;           // the score lines keep clear of the screen's edge
constexpr int ScoreTop = 6;
constexpr int ScoreBackingWidth = 360; // the two lines, clear of the time bar
constexpr int ScoreBackingAlpha = 190;
constexpr int TimeDetailsWidth = 400; // the time bar's seconds and the own-blast line under it
constexpr int TimeDetailsBottom = 20 + LineHeight + 2;
constexpr int BlastFlashPeriod = 6;    // frames on, frames off
constexpr int BlastShownAfter = 120;   // the time lost stays at the sleigh and the bar this long after
constexpr int MarkEdgeMargin = 14;     // a drop's mark beyond the view waits this far inside its edge
constexpr int MarkArrowSize = 8;

constexpr int BackdropWidth = 512;     // the backdrop picture, drawn at least twice its size
constexpr int BackdropHeight = 384;

unsigned White() { return Platform::MakeColor(255, 255, 255); }

// The time bar's left edge on a picture `w` wide: centred.
int TimeBarLeft(int w) { return (w - TimeBarWidth) / 2; }

// The arrow beside a mark held at the edge, pointing on to its place.
void DrawMarkArrow(const EdgePlace& place, unsigned colour) {
    if (place.dx == 0 && place.dy == 0) return;
    DrawEdgeArrow(place.x + place.dx * 9, place.y + place.dy * 9, place.dx, place.dy, colour, MarkArrowSize);
}

void DrawBand(int w, int h) {
    Platform::DrawRect(0, h / 2 - BandHalfHeight, w, h / 2 + BandHalfHeight, Platform::MakeColor(0, 0, 0), true);
}

}  // namespace

void GamePlay::Draw() {
    if (player == nullptr) return;  // the level failed to load: nothing to show
    HandContextToWorld();
    const PlayView shown = PlayView::Current(context.Settings().screenWidth);
    const int w = shown.width;
    const int h = shown.height;

    Platform::SetBlendMode(Platform::BlendNone, 0);
    // The backdrop covers the whole picture at a whole-number scale (even pixels): twice its
    // size in the classic picture, more in a larger one.
    const int backdropScale = std::max({2, (w + BackdropWidth - 1) / BackdropWidth, (h + BackdropHeight - 1) / BackdropHeight});
    Platform::DrawImageRotated(w / 2, h / 2, static_cast<double>(backdropScale), 0.0,
                               Framework::TownOf(town).backdrop[0].handle, false, false);

    PlaceCamera(shown);
    Game::DrawStage(*stage, w, h);
    for (Game::PersonEntity& person : personPool->items) {
        if (person.active) person.Draw();
    }
    for (Game::BulletEntity& bullet : bulletPool->items) {
        if (bullet.active) bullet.Draw();
    }
    if (ghostRace != nullptr) ghostRace->Draw();  // under the player's sleigh
    player->Draw();
    snowPool->Draw();
    if (!finished) DrawLandings();
    if (inBlast && !finished) DrawBlastAtSleigh();

    int percent = 100;
    const PlayView display = DisplayNow(percent);
    const auto up = [percent](int length) { return length * percent / 100; };
    scanner.Fit(*stage, display.width, display.height);
    FigureView view;
    view.scrollX = Game::ScrollOffset.x;
    view.scrollY = Game::ScrollOffset.y;
    view.width = w;
    view.height = h;
    view.right = context.Settings().showScanner ? up(scanner.Left(display.width)) - 4 : w;
    view.rightBelow = context.Settings().showScanner ? up(scanner.LegendBottom()) + 2 : 0;
    // The score lines and their backing; the time bar with its seconds and the line under it.
    view.keepOut[0] = LayoutBox{up(ScoreLeft - 6), 0, up(ScoreLeft + ScoreBackingWidth), up(ScoreTop + ScoreLines() * LineHeight + 2)};
    const int barLeft = TimeBarLeft(display.width);
    view.keepOut[1] = LayoutBox{up(barLeft - 4), 0, up(barLeft + TimeDetailsWidth), up(TimeDetailsBottom)};
    view.keepOutCount = 2;
    const bool lossAtSleigh = sinceBlast < BlastShownAfter && !finished;
    if (lossAtSleigh) {
        // The time lost, over the sleigh, with its backing and a figure's.
        const LayoutBox loss = BlastLossBox();
        view.keepOut[view.keepOutCount++] = LayoutBox{loss.left - 8, loss.top - 6, loss.right + 8, loss.bottom + 8};
    }
    hitFigures.Draw(view);
    // The display, laid out in its own view and drawn as large as it is (as laid out: 100).
    Platform::SetDrawScale(percent);
    if (context.Settings().showScanner) DrawScanner(shown, display);

    DrawScoreLines();
    DrawMessages(display);
    DrawTimeBar(display);
    const Framework::GameResult& scoreShown = finished ? atTimeUp : tally;  // the results' figures once time is up
    DrawScoreDetails(ScoreLeft, ScoreTop, scoreShown.bonus);
    if (ghostRace != nullptr) DrawGhostLine();
    Platform::SetDrawScale(100);
    if (lossAtSleigh) DrawBlastLossAtSleigh();
    Platform::SetDrawScale(percent);
    if (paused) {
        DrawPauseOverlay(context.Settings().keyBindings, display.fillWidth, display.height, display.panelLeft,
                         context.touchScreen);
    }
    Platform::DrawTextFormat(ScoreLeft, ScoreTop, White(), "Score: %d (+%d)", scoreShown.score,
                             scoreShown.bonus + HitPoints);
    Platform::SetDrawScale(100);
}

PlayView GamePlay::DisplayNow(int& percent) const {
    const Framework::GameSettings& settings = context.Settings();
    const PlayView picture = PlayView::Current(settings.screenWidth);
    percent = DisplayPercent(settings.textSize, Platform::OutputCssPercent(), picture.width, picture.height);
    return DisplayView(picture, percent, settings.screenWidth);
}

Game::BulletEntity GamePlay::DropLauncher() const {
    Game::BulletEntity launcher;  // stands in for the sleigh: only its place and speed count
    launcher.x = player->x;
    launcher.y = player->y;
    const Framework::ButtonState* buttons = input.buttons;
    launcher.speedX = player->facingLeft ? -2 * player->steerSpeed : 2 * player->steerSpeed;
    launcher.speedY = buttons[Framework::Up].down ? -player->steerSpeed
                                                  : (buttons[Framework::Down].down ? player->steerSpeed : 0);
    return launcher;
}

Game::Landing GamePlay::ForecastDrop(Game::BulletKind kind) const {
    return Game::ForecastLanding(*bulletPool, DropLauncher(), kind);
}

Game::Landing GamePlay::ForecastBlast() const { return Game::ForecastBlast(*bulletPool, DropLauncher()); }

// Where a gift dropped on the next frame would first land (a ring) and where a bomb dropped then
// would explode (a cross). A mark beyond the view waits at its edge with an arrow to it.
void GamePlay::DrawLandings() const {
    const PlayView shown = PlayView::Current(context.Settings().screenWidth);
    const int w = shown.width;
    const int h = shown.height;
    const Game::Landing gift = ForecastDrop(Game::Gift);
    const Game::Landing bomb = ForecastBlast();
    const unsigned black = Platform::MakeColor(0, 0, 0);
    if (gift.found) {
        const unsigned blue = Platform::MakeColor(120, 200, 255);
        const EdgePlace place = PlaceAtEdge(gift.x + Game::ScrollOffset.x, gift.y + Game::ScrollOffset.y, w, h, MarkEdgeMargin);
        Platform::DrawCircleShape(place.x, place.y, 8, black, false);
        Platform::DrawCircleShape(place.x, place.y, 7, blue, false);
        Platform::DrawCircleShape(place.x, place.y, 6, blue, false);
        Platform::DrawCircleShape(place.x, place.y, 5, black, false);
        DrawMarkArrow(place, blue);
    }
    if (bomb.found) {
        const unsigned red = Platform::MakeColor(255, 80, 80);
        const EdgePlace place = PlaceAtEdge(bomb.x + Game::ScrollOffset.x, bomb.y + Game::ScrollOffset.y, w, h, MarkEdgeMargin);
        const int x = place.x;
        const int y = place.y;
        Platform::DrawLineSegment(x - 6, y - 6, x + 6, y + 6, black, 4);
        Platform::DrawLineSegment(x - 6, y + 6, x + 6, y - 6, black, 4);
        Platform::DrawLineSegment(x - 5, y - 5, x + 5, y + 5, red, 2);
        Platform::DrawLineSegment(x - 5, y + 5, x + 5, y - 5, red, 2);
        DrawMarkArrow(place, red);
    }
}

// The time the latest stay in a blast cost, as the sleigh shows it: "-3.5 s".
void GamePlay::BlastLossText(char* text, int size) const {
    std::snprintf(text, static_cast<std::size_t>(size), "-%d.%d s", blastLoss / Framework::FramesPerSecond,
                  blastLoss % Framework::FramesPerSecond * 10 / Framework::FramesPerSecond);
}

// Where that text stands: in large type over the sleigh, kept inside the picture.
LayoutBox GamePlay::BlastLossBox() const {
    const PlayView shown = PlayView::Current(context.Settings().screenWidth);
    const int w = shown.width;
    const int h = shown.height;
    char text[32];
    BlastLossText(text, sizeof text);
    const int width = HitFigures::CharWidth * static_cast<int>(std::strlen(text));
    int x = Game::Fixed::ToPixel(player->x) + Game::ScrollOffset.x - width / 2;
    int y = Game::Fixed::ToPixel(player->y) + Game::ScrollOffset.y - 44 - HitFigures::LineHeight / 2;
    x = x < 4 ? 4 : (x > w - 4 - width ? w - 4 - width : x);
    int percent = 100;
    (void)DisplayNow(percent);
    const int top = TimeDetailsBottom * percent / 100;
    y = y < top ? top : (y > h - 4 - HitFigures::LineHeight ? h - 4 - HitFigures::LineHeight : y);
    return LayoutBox{x, y, x + width, y + HitFigures::LineHeight};
}

void GamePlay::DrawBlastLossAtSleigh() const {
    char text[32];
    BlastLossText(text, sizeof text);
    const LayoutBox box = BlastLossBox();
    // On a dark backing, as the hit figures are: it must read over the people it throws.
    Platform::SetBlendMode(Platform::BlendAlpha, 170);
    Platform::DrawRect(box.left - 4, box.top - 2, box.right + 4, box.bottom + 4, Platform::MakeColor(0, 0, 24), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
    const int fontSize = Platform::GetDefaultFontSize();
    Platform::SetDefaultFontSize(HitFigures::FontSize);
    SayOutlined(box.left, box.top, Platform::MakeColor(255, 90, 90), text);
    Platform::SetDefaultFontSize(fontSize);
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

// The map placed in the display's view; the part of the town in sight is the picture's.
void GamePlay::DrawScanner(const PlayView& picture, const PlayView& display) {
    const PlayView& view = display;
    const TownScanner::Snapshot snapshot{personPool.get(), bulletPool.get(), player.get(), &hitFigures,
                                         -Game::ScrollOffset.x, -Game::ScrollOffset.y, picture.width,
                                         picture.height, frameCount};
    scanner.Draw(view.width, snapshot);
    // What the marks mean: before launch, some seconds into a game, in a player's first games,
    // and whenever asked for.
    if (LegendShown()) {
        scanner.DrawLegend(view.width);
    } else if (!finished && !demonstration) {
        scanner.DrawLegendHint(view.width);
    }
}

// A dark backing under the score and the bonus lines (and the ghost's), so stars and roofs
// never show through.
void GamePlay::DrawScoreLines() const {
    Platform::SetBlendMode(Platform::BlendAlpha, ScoreBackingAlpha);
    Platform::DrawRect(ScoreLeft - 6, ScoreTop - 4, ScoreLeft + ScoreBackingWidth, ScoreTop + ScoreLines() * LineHeight + 2,
                       Platform::MakeColor(0, 0, 20), true);
    Platform::SetBlendMode(Platform::BlendNone, 0);
}

int GamePlay::ScoreLines() const { return ghostRace != nullptr ? 3 : 2; }

// Under the bonus: how far ahead of the ghost (or behind it) the player is at this frame, the
// same frame of both games' clocks.
void GamePlay::DrawGhostLine() const {
    const Framework::GameResult& shown = finished ? atTimeUp : tally;
    const int difference = shown.score - ghostRace->Score();
    const unsigned colour = difference > 0 ? Platform::MakeColor(140, 255, 140)
                            : difference < 0 ? Platform::MakeColor(255, 150, 150)
                                             : Platform::MakeColor(200, 215, 255);
    SayF(ScoreLeft, ScoreTop + 2 * LineHeight, colour, Tr("%+d on your best (ghost: %d)"), difference,
         ghostRace->Score());
}

void GamePlay::PlaceCamera(const PlayView& view) {
    CameraFrame frame;
    frame.viewWidth = view.width;
    frame.viewHeight = view.height;
    frame.mapWidth = stage->pixelWidth;
    frame.mapHeight = stage->pixelHeight;
    frame.margin = stage->tileWidth / 4;  // the tile width serves both axes
    frame.sleighX = Game::Fixed::ToPixel(player->x);
    frame.sleighY = Game::Fixed::ToPixel(player->y);
    frame.facingLeft = player->facingLeft;
    frame.frame = frameCount;
    camera.SetLeads(context.Settings().leadCamera);
    Game::ScrollOffset = camera.Place(frame);
}

// The start and results panels: a band across the whole picture, their text laid out 1024
// wide in its middle.
void GamePlay::DrawMessages(const PlayView& view) const {
    const int w = view.width;
    const int h = view.height;
    if (!launched) {
        DrawBand(view.fillWidth, h);
        Platform::SetDrawOrigin(view.panelLeft, 0);
        Platform::DrawTextFormat(MessageLeft, h / 2 - 12, White(), "Dedur Oreruz!");
        DrawStartHelp(context.Settings().keyBindings, w, h, context.touchScreen);
        Platform::SetDrawOrigin(0, 0);
    } else if (finished) {
        DrawBand(view.fillWidth, h);
        Platform::SetDrawOrigin(view.panelLeft, 0);
        Platform::DrawTextFormat(MessageLeft, h / 2 - 48, White(), "Finished!");
        // Frozen at time-up, as the table keeps them (bombs still falling count no more).
        const Framework::GameResult& shown = atTimeUp;
        Platform::DrawTextFormat(ResultsLeft, h / 2 - 30, White(), "Score: %d point(s)", shown.score);
        if (context.game.daily) {
            // The town of the day's game says its day and score, as a shared link's replay shows it.
            char score[24];
            Framework::FormatScore(shown.score, score, sizeof score);
            const Framework::DayDate& day = context.game.day;
            SayF(ResultsLeft, h / 2 - 48, Platform::MakeColor(255, 225, 40), "%04d-%02d-%02d: %s", day.year, day.month,
                 day.day, score);
        }
        Platform::DrawTextFormat(ResultsLeft, h / 2 + 10, White(),
                                 "[Explode]    Single:%3d / Couple:%3d / BrokenHeart:%3d",
                                 shown.explodeCount[Game::Single], shown.explodeCount[Game::Couple],
                                 shown.explodeCount[Game::BrokenHeart]);
        Platform::DrawTextFormat(ResultsLeft, h / 2 + 30, White(),
                                 "[GiftGiving] Single:%3d / Couple:%3d / BrokenHeart:%3d", shown.giftCount[Game::Single],
                                 shown.giftCount[Game::Couple], shown.giftCount[Game::BrokenHeart]);
        if (!demonstration) {
            // A game still being saved (a page saves between frames) shows its rank once known.
            const Framework::PlayerRecords* records = context.records;
            const int shownRank =
                rank == Framework::RankNotKnownYet && records != nullptr ? records->FinishedGameRank() : rank;
            DrawResultsRank(w, h, records != nullptr && records->Keeps(), shownRank,
                            context.touchScreen);
        }
        Platform::SetDrawOrigin(0, 0);
        if (!demonstration) DrawResultsRecords(view);
    }
}

// Green for the time left over red for the time gone.
void GamePlay::DrawTimeBar(const PlayView& view) const {
    const int left = TimeBarLeft(view.width);
    const std::int64_t total = std::int64_t{timeLimit} * Framework::FramesPerSecond;
    const int green = total > 0 ? static_cast<int>(std::int64_t{player->timeLeft} * TimeBarWidth / total) : 0;
    Platform::DrawRect(left, TimeBarTop, left + TimeBarWidth, TimeBarBottom, Platform::MakeColor(255, 0, 0), true);
    Platform::DrawRect(left, TimeBarTop, left + green, TimeBarBottom, Platform::MakeColor(0, 255, 0), true);
    const bool lossShown = !finished && (inBlast || sinceBlast < BlastShownAfter);
    DrawTimeDetails(left, left + TimeBarWidth, player->timeLeft, inBlast && !finished, frameCount,
                    lossShown ? blastLoss : -1);
}

}  // namespace Scene
