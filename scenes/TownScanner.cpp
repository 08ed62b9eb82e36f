/*
 * Draws the whole town scaled down into a corner map, with a legend beneath it. Measure, called
 * directly or through Fit, fixes the scale, the map's size, the mark size and the skyline, and the
 * drawing methods only read these, so it has to run before the first drawing. Draw paints from
 * back to front: backing, ground, people, bullets, hits, the view's frame and last the sleigh,
 * which nothing on the map can therefore hide. Positions go from fixed point to town pixels, then
 * through the scale to screen pixels.
 */
#include "scenes/TownScanner.h"

#include <algorithm>

#include "framework/levelfile/FmfMap.h"
#include "platform/Platform.h"
#include "platform/Translate.h"
#include "scenes/HitFigures.h"
#include "world/Bullet.h"
#include "world/Fixed.h"
#include "world/Person.h"
#include "world/Stage.h"

namespace Scene {
namespace {

constexpr int BackingAlpha = 180;
constexpr int HitRingRadius = 4;
constexpr int HitRingBlink = 8;  // frames on, frames off

unsigned Colour(int r, int g, int b) { return Platform::MakeColor(r, g, b); }

// Rounds up, for a of 0 or more and b above 0: CeilDiv(4097, 256) is 17, where plain division
// gives 16 and the town would overrun its map.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

void Fill(int x, int y, int w, int h, unsigned colour) { Platform::DrawRect(x, y, x + w, y + h, colour, true); }

// The person marks, by shape first: a dot, two dots side by side, a hollow square; `u` pixels
// a part.
void DrawPersonMark(int x, int y, std::int32_t relation, int u) {
    // With u = 4 the couple's squares cover x-4 to x-1 and x+2 to x+5; the gap stays 2 pixels at
    // every size.
    const int half = u / 2;
    switch (relation) {
    case Game::Couple:
        Fill(x - u - 1 + half / 2, y - half, u, u, Colour(255, 120, 200));
        Fill(x + 1 + half / 2, y - half, u, u, Colour(255, 120, 200));
        break;
    case Game::BrokenHeart: {
        // With u = 4 the side is 7 and two outlines are drawn, the second a pixel further in, so
        // the border thickens as the mark grows.
        const int side = u + 2 + u / 4;
        const int from = -side / 2;
        for (int ring = 0; ring < u / 4 + 1; ++ring) {
            Platform::DrawRect(x + from + ring, y + from + ring, x + from + side - ring, y + from + side - ring,
                               Colour(255, 170, 60), false);
        }
        break;
    }
    default:
        Fill(x - half, y - half, u, u, Colour(235, 235, 235));
        break;
    }
}

}  // namespace

// Only a new picture size triggers a measurement here; another town at the same size needs Measure
// itself.
void TownScanner::Fit(const Game::Stage& stage, int pictureWidth, int pictureHeight) {
    if (pictureWidth != pictureWidth_ || pictureHeight != pictureHeight_) Measure(stage, pictureWidth, pictureHeight);
}

void TownScanner::Measure(const Game::Stage& stage, int pictureWidth, int pictureHeight) {
    pictureWidth_ = pictureWidth;
    pictureHeight_ = pictureHeight;
    // The upper limit also protects skyline_: the scale is chosen so that width_ never exceeds
    // maxWidth, and so never MaxWidth, the array's length.
    int maxWidth = pictureWidth / WidthShare;
    maxWidth = maxWidth < 16 ? 16 : (maxWidth > MaxWidth ? MaxWidth : maxWidth);
    int maxHeight = pictureHeight * HeightPerPicture / PictureHeightUnit;
    maxHeight = maxHeight < 8 ? 8 : maxHeight;
    // The marks grow in whole steps with the picture beyond the classic size.
    const int grow = pictureWidth * 3 / 4 < pictureHeight ? pictureWidth / 1024 : pictureHeight / PictureHeightUnit;
    // A 2048 x 1536 picture gives grow 2 and marks of 8; 1920 x 1080 gives 1 and keeps them at 4.
    unit_ = MarkSize * (grow > 1 ? grow : 1);
    townWidth_ = stage.pixelWidth;
    townHeight_ = stage.pixelHeight;
    scale_ = 1;
    // One scale serves both directions, the larger of the two needed, so the shape is kept. A town
    // of 4096 x 768 on a 1024 x 768 picture needs 16 for the width and 11 for the height: 16 wins
    // and the map is 256 x 48.
    if (townWidth_ > 0) scale_ = CeilDiv(townWidth_, maxWidth);
    if (townHeight_ > 0 && CeilDiv(townHeight_, maxHeight) > scale_) scale_ = CeilDiv(townHeight_, maxHeight);
    width_ = CeilDiv(townWidth_ > 0 ? townWidth_ : 1, scale_);
    height_ = CeilDiv(townHeight_ > 0 ? townHeight_ : 1, scale_);
    // height_ stands for "no ground in this column". It is set before the early return, so a stage
    // without a map or tile sizes gets an empty outline instead of the previous one.
    for (int column = 0; column < MaxWidth; ++column) skyline_[column] = static_cast<std::int16_t>(height_);
    if (stage.map == nullptr || stage.tileWidth <= 0 || stage.tileHeight <= 0) return;
    for (int mapColumn = 0; mapColumn < width_; ++mapColumn) {
        // A map column can straddle tiles: at scale 16 with tiles 40 wide, column 2 spans town
        // pixels 32 to 47 and so tiles 0 and 1. Ground in either counts.
        const int firstTile = mapColumn * scale_ / stage.tileWidth;
        const int lastTile = ((mapColumn + 1) * scale_ - 1) / stage.tileWidth;
        for (int row = 0; row < stage.rowCount; ++row) {
            bool solid = false;
            for (int tile = firstTile; tile <= lastTile && tile < stage.columnCount; ++tile) {
                unsigned int code = 0;
                if (stage.map->GetCell(tile, row, code) && code < 256 && stage.tileInfo[code].solid) solid = true;
            }
            if (solid) {
                // Rows run from the top, so the first solid one is the surface; anything hollow
                // below it is not shown.
                skyline_[mapColumn] = static_cast<std::int16_t>(row * stage.tileHeight / scale_);
                break;
            }
        }
    }
}

bool TownScanner::Covers(int worldX, int worldY) const {
    return worldX >= 0 && worldX < townWidth_ && worldY >= 0 && worldY < townHeight_;
}

void TownScanner::Draw(int screenWidth, const Snapshot& snapshot) const {
    const int left = Left(screenWidth);
    const int top = Top();
    // A dark backing with a frame, so the sky and the town do not show through.
    Platform::SetBlendMode(Platform::BlendAlpha, BackingAlpha);
    Fill(left - 2, top - 2, width_ + 4, height_ + 4, Colour(0, 0, 20));
    // The blend mode outlasts the call, so it is put back before the opaque drawing that follows.
    Platform::SetBlendMode(Platform::BlendNone, 0);
    Platform::DrawRect(left - 2, top - 2, left + width_ + 2, top + height_ + 2, Colour(150, 150, 170), false);

    // The town's outline: one bar per run of columns whose ground starts at the same row.
    const unsigned ground = Colour(80, 90, 125);
    for (int column = 0; column < width_;) {
        int end = column + 1;
        while (end < width_ && skyline_[end] == skyline_[column]) ++end;
        if (skyline_[column] < height_) Fill(left + column, top + skyline_[column], end - column, height_ - skyline_[column], ground);
        column = end;
    }

    // Town pixels to map pixels, clipped to the map.
    const auto mapX = [&](int worldX) {
        const int x = worldX / scale_;
        // Places outside the town are pinned to the border, not dropped: with width_ 256 and
        // scale_ 16, worldX 5000 gives 312 and lands on column 255.
        return left + (x < 0 ? 0 : (x >= width_ ? width_ - 1 : x));
    };
    const auto mapY = [&](int worldY) {
        const int y = worldY / scale_;
        return top + (y < 0 ? 0 : (y >= height_ ? height_ - 1 : y));
    };

    for (const Game::PersonEntity& person : snapshot.persons->items) {
        if (!person.active || !person.walking) continue;
        DrawPersonMark(mapX(Game::Fixed::ToPixel(person.x)), mapY(Game::Fixed::ToPixel(person.y)), person.relation, unit_);
    }
    for (const Game::BulletEntity& bullet : snapshot.bullets->items) {
        if (!bullet.active) continue;
        const int x = mapX(Game::Fixed::ToPixel(bullet.x));
        const int y = mapY(Game::Fixed::ToPixel(bullet.y));
        switch (bullet.kind) {
        case Game::Bomb: Fill(x - unit_ / 2, y - unit_ / 2, unit_, unit_, Colour(255, 80, 80)); break;
        case Game::Gift: Fill(x - unit_ / 2, y - unit_ / 2, unit_, unit_, Colour(120, 200, 255)); break;
        case Game::Explosion:
            // Half the hit size brought to map scale; the added 1 keeps a small blast visible when
            // the division gives 0.
            Platform::DrawCircleShape(x, y, 1 + Game::BulletKinds[Game::Explosion].hitSize / 2 / scale_, Colour(255, 150, 40), true);
            break;
        case Game::GiftBurst:
            Platform::DrawCircleShape(x, y, 1 + Game::BulletKinds[Game::GiftBurst].hitSize / 2 / scale_, Colour(255, 255, 255), false);
            break;
        default: break;
        }
    }
    // Where people were hit, blinking while their figures show.
    for (int i = 0; i < HitFigures::Capacity; ++i) {
        const HitFigures::Figure& hit = snapshot.hits->At(i);
        // Shown for ages 0 to 7, hidden for 8 to 15, and so on.
        if (!hit.active || (hit.age / HitRingBlink) % 2 == 1) continue;
        Platform::DrawCircleShape(mapX(hit.hitX), mapY(hit.hitY), HitRingRadius * unit_ / MarkSize, Colour(255, 225, 40), false);
    }

    // The view's frame and the sleigh.
    const int frameLeft = mapX(snapshot.viewX);
    const int frameTop = mapY(snapshot.viewY);
    // The view's last pixel is mapped first and 1 added after, as the rectangle's right edge is
    // exclusive: a view from 0, 1024 wide, at scale 16 ends at 64, not 65.
    const int frameRight = mapX(snapshot.viewX + snapshot.viewWidth - 1) + 1;
    const int frameBottom = mapY(snapshot.viewY + snapshot.viewHeight - 1) + 1;
    Platform::DrawRect(frameLeft, frameTop, frameRight, frameBottom, Colour(255, 255, 255), false);
    const int sleighX = mapX(Game::Fixed::ToPixel(snapshot.sleigh->x));
    const int sleighY = mapY(Game::Fixed::ToPixel(snapshot.sleigh->y));
    const int u = unit_;
    // A black rim one pixel wide on each side sets the sleigh off from marks beneath it.
    Fill(sleighX - u / 2 - 1, sleighY - u / 2 - 1, u + 3, u + 2, Colour(0, 0, 0));
    Fill(sleighX - u / 2, sleighY - u / 2, u + 1, u, Colour(255, 60, 60));
}

void TownScanner::DrawLegend(int screenWidth) const {
    // Under the map, and never beyond the picture's right edge: a short map (a low picture) is
    // narrower than the legend's three words.
    constexpr int LegendLastWordRoom = 104;  // "broken heart" and its margin
    // 142 is the last entry of offsets below; the two must change together.
    const int legendWidth = 142 + 8 + unit_ + LegendLastWordRoom;
    const int left = std::min(Left(screenWidth), screenWidth - legendWidth);
    const int top = Bottom() + 6;
    const int step = unit_ / MarkSize;  // the legend grows with the marks
    Platform::SetBlendMode(Platform::BlendAlpha, BackingAlpha);
    Fill(left - 2, top - 2, width_ + 4, LegendHeight(), Colour(0, 0, 20));
    Platform::SetBlendMode(Platform::BlendNone, 0);
    const int y = top + 8 * step;
    const char* names[3] = {TrLater("single"), TrLater("couple"), TrLater("broken heart")};
    // Same order as names and offsets, which share the index.
    const std::int32_t relations[3] = {Game::Single, Game::Couple, Game::BrokenHeart};
    const int offsets[3] = {6, 72, 142};
    for (int i = 0; i < 3; ++i) {
        DrawPersonMark(left + offsets[i] + 3, y, relations[i], unit_);
        Platform::DrawTextEdged(left + offsets[i] + 8 + unit_, y - 9, Tr(names[i]), Colour(220, 220, 220), Colour(0, 0, 0));
    }
}

void TownScanner::DrawLegendHint(int screenWidth) const {
    Platform::DrawTextEdged(Left(screenWidth), Bottom() + 4, Tr("L or click: legend"), Colour(170, 170, 190),
                            Colour(0, 0, 0));
}

}  // namespace Scene
