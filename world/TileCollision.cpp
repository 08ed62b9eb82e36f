// The one question moving actors ask of the level: does my box, moved by (dx, dy), hit a tile?
#include "world/TileCollision.h"

#include <algorithm>
#include <bit>

#include "framework/levelfile/FmfMap.h"
#include "world/Actor.h"
#include "world/Fixed.h"
#include "world/Stage.h"
#include "world/TileShapes.h"

namespace Game {

namespace {

// n / d truncated toward zero for d > 0, by a shift when d is a power of two: a query makes
// four of these divisions by the tile size, and moving actors make hundreds of queries a frame.
struct TileDivisor {
    explicit TileDivisor(int d) : divisor(d), shift((d & (d - 1)) == 0 ? std::countr_zero(static_cast<unsigned>(d)) : -1) {}
    int Divide(int n) const {
        if (shift < 0) return n / divisor;
        // An arithmetic shift rounds toward minus infinity; a negative n is first raised by
        // divisor - 1 so that the result rounds toward zero, as the division does.
        return (n + ((n >> 31) & (divisor - 1))) >> shift;
    }
    int divisor;
    int shift;
};

// n / d rounded toward minus infinity, for d > 0; by a shift when one is given.
std::int64_t FloorDivide(std::int64_t n, std::int64_t d, int shift) {
    if (shift >= 0) return n >> shift;
    const std::int64_t quotient = n / d;
    return quotient * d > n ? quotient - 1 : quotient;
}

}  // namespace

bool CollideWithTiles(const Actor& actor, std::int32_t dx, std::int32_t dy, std::int32_t* stepUp) {
    const Stage* stage = CurrentStage;
    // No stage (or one without a tile size) has nothing to collide with.
    if (stage == nullptr || stage->tileWidth <= 0 || stage->tileHeight <= 0) return false;
    const TileShapes& shapes = stage->shapes;
    if (!shapes.anyBlocking) return false;
    const int w = stage->tileWidth;
    const int h = stage->tileHeight;

    int boxX = 0;
    int boxY = 0;
    int boxW = 0;
    int boxH = 0;
    actor.GetHitBox(boxX, boxY, boxW, boxH, dx, dy, 0, nullptr, nullptr);
    // A box of size 0 overlaps nothing: no tile can block it, and none offers a step.
    if (boxW <= 0 || boxH <= 0) return false;

    // The actor's box as doubled edges (2 * centre -/+ size): the strict overlap test of
    // BoxesOverlap against a tile's doubled edges is then four comparisons.
    const int boxLeft = 2 * boxX - boxW;
    const int boxRight = 2 * boxX + boxW;
    const int boxTop = 2 * boxY - boxH;
    const int boxBottom = 2 * boxY + boxH;

    // The cells looked at: a range reaching beyond the box on every side (the full box size
    // where half would do), cut down to the cells whose tile box can reach the actor's at all.
    const TileDivisor byWidth(w);
    const TileDivisor byHeight(h);
    const std::int64_t firstColumn = std::max<std::int64_t>(
        byWidth.Divide(boxX - boxW + w / 2) - 1,
        FloorDivide(std::int64_t{boxLeft} - shapes.reachRight, 2 * std::int64_t{w}, shapes.doubledWidthShift) + 1);
    const std::int64_t lastColumn = std::min<std::int64_t>(
        byWidth.Divide(boxX + boxW + w / 2),
        FloorDivide(std::int64_t{boxRight} - shapes.reachLeft - 1, 2 * std::int64_t{w}, shapes.doubledWidthShift));
    const std::int64_t firstRow = std::max<std::int64_t>(
        byHeight.Divide(boxY - boxH + h / 2) - 1,
        FloorDivide(std::int64_t{boxTop} - shapes.reachBottom, 2 * std::int64_t{h}, shapes.doubledHeightShift) + 1);
    const std::int64_t lastRow = std::min<std::int64_t>(
        byHeight.Divide(boxY + boxH + h / 2),
        FloorDivide(std::int64_t{boxBottom} - shapes.reachTop - 1, 2 * std::int64_t{h}, shapes.doubledHeightShift));
    // Both ends now lie within the first range, itself of int values.
    if (firstColumn > lastColumn || firstRow > lastRow) return false;
    const int fromColumn = static_cast<int>(firstColumn);
    const int toColumn = static_cast<int>(lastColumn);

    // One-way tiles stop only a fall that starts at or above their top edge.
    const bool falling = dy > 0;
    const int actorPixelY = Fixed::ToPixel(actor.y);
    const std::int32_t step = stepUp != nullptr ? actor.StepHeight() : 0;

    // The tile of the given shape in the cell at these doubled corner coordinates: true when it
    // blocks. Overlapping the actor's box, it blocks unless the actor may climb it: then the lift
    // is offered instead.
    auto blocks = [&](const TileShape& shape, int cellX2, int cellY2) {
        const int tileTop = cellY2 + shape.top;
        const int tileBottom = cellY2 + shape.bottom;
        if (!(boxBottom > tileTop && boxTop < tileBottom)) return false;
        if (!(boxRight > cellX2 + shape.left && boxLeft < cellX2 + shape.right)) return false;
        if (step <= 0) return true;
        // The box raised by the step, tested against this one tile.
        if (boxBottom - 2 * step > tileTop && boxTop - 2 * step < tileBottom) return true;
        *stepUp = -Fixed::FromPixel(step);
        return false;
    };

    // Off the map every cell has the outside code: one tile shape for the whole run of cells.
    const unsigned int outsideCode = static_cast<unsigned int>(stage->outsideCode);
    const TileShape* outside = outsideCode < static_cast<unsigned int>(TileShapes::CodeCount) &&
                                       shapes.byCode[outsideCode].blocking
                                   ? &shapes.byCode[outsideCode]
                                   : nullptr;
    auto outsideRun = [&](int row, int from, int to) {  // columns from..to of the row, all off the map
        if (outside == nullptr || from > to) return false;
        if (outside->oneWay && !(falling && actorPixelY <= row * h)) return false;
        const int cellY2 = 2 * (row * h);
        for (int column = from; column <= to; ++column) {
            if (blocks(*outside, 2 * (column * w), cellY2)) return true;
        }
        return false;
    };

    const Framework::LibEx::FmfMap* map = stage->map;
    const int columnCount = stage->columnCount;
    // Rows ascending, and within a row the columns ascending: left of the map, on it, right of it.
    for (int row = static_cast<int>(firstRow); row <= static_cast<int>(lastRow); ++row) {
        if (row < 0 || row >= stage->rowCount) {
            if (outsideRun(row, fromColumn, toColumn)) return true;
            continue;
        }
        if (fromColumn < 0 && outsideRun(row, fromColumn, std::min(toColumn, -1))) return true;
        const int insideFrom = std::max(fromColumn, 0);
        const int insideTo = std::min(toColumn, columnCount - 1);
        if (map != nullptr) {
            const int cellY2 = 2 * (row * h);
            const bool oneWayPassable = !(falling && actorPixelY <= row * h);
            for (int column = insideFrom; column <= insideTo; ++column) {
                unsigned int code = 0;
                if (!map->GetCell(column, row, code)) continue;  // cells the map cannot read are skipped
                if (code >= static_cast<unsigned int>(TileShapes::CodeCount)) continue;
                const TileShape& shape = shapes.byCode[code];
                if (!shape.blocking || (shape.oneWay && oneWayPassable)) continue;
                if (blocks(shape, 2 * (column * w), cellY2)) return true;
            }
        }
        const int rightFrom = std::max({fromColumn, columnCount, 0});
        if (rightFrom <= toColumn && outsideRun(row, rightFrom, toColumn)) return true;
    }
    return false;
}

}  // namespace Game
