// The one question moving actors ask of the level: does my box, moved by (dx, dy), hit a tile?
#include "world/TileCollision.h"

#include "framework/levelfile/FmfMap.h"
#include "world/Actor.h"
#include "world/Fixed.h"
#include "world/Stage.h"

namespace Game {

namespace {

constexpr unsigned int CodeCount = 256;

// The code at (column, row): outsideCode off the map; false for a cell the map cannot read.
bool CodeAt(const Stage& stage, int column, int row, unsigned int& code) {
    if (column < 0 || column >= stage.columnCount || row < 0 || row >= stage.rowCount) {
        code = static_cast<unsigned int>(stage.outsideCode);
        return true;
    }
    return stage.map != nullptr && stage.map->GetCell(column, row, code);
}

}  // namespace

bool CollideWithTiles(const Actor& actor, std::int32_t dx, std::int32_t dy, std::int32_t* stepUp) {
    const Stage* stage = CurrentStage;
    // No stage (or one without a tile size) has nothing to collide with.
    if (stage == nullptr || stage->tileWidth <= 0 || stage->tileHeight <= 0) return false;
    const int w = stage->tileWidth;
    const int h = stage->tileHeight;

    int boxX = 0;
    int boxY = 0;
    int boxW = 0;
    int boxH = 0;
    actor.GetHitBox(boxX, boxY, boxW, boxH, dx, dy, 0, nullptr, nullptr);

    // The full box size where half would do: the range reaches beyond the box on every side.
    const int firstColumn = (boxX - boxW + w / 2) / w - 1;
    const int lastColumn = (boxX + boxW + w / 2) / w;
    const int firstRow = (boxY - boxH + h / 2) / h - 1;
    const int lastRow = (boxY + boxH + h / 2) / h;

    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            unsigned int code = 0;
            if (!CodeAt(*stage, column, row, code)) continue;
            if (code >= CodeCount) continue;
            const TileInfo& info = stage->tileInfo[code];
            if (!info.solid) continue;
            // One-way tiles stop only a fall that starts at or above their top edge.
            if (code == TileOneWay && !(dy > 0 && Fixed::ToPixel(actor.y) <= row * h)) continue;

            const int tileX = column * w + w / 2 + info.offsetX;
            const int tileY = row * h + h / 2 + info.offsetY;
            const int tileW = w + info.widthAdjust;
            const int tileH = h + info.heightAdjust;
            if (!BoxesOverlap(boxX, boxY, boxW, boxH, tileX, tileY, tileW, tileH)) continue;
            if (stepUp == nullptr) return true;

            // A low enough tile can be climbed: offer the lift instead of blocking.
            const std::int32_t step = actor.StepHeight();
            if (step <= 0) return true;
            if (BoxesOverlap(boxX, boxY - step, boxW, boxH, tileX, tileY, tileW, tileH)) return true;
            *stepUp = -Fixed::FromPixel(step);
        }
    }
    return false;
}

}  // namespace Game
