// The one question moving actors ask of the level: does my box, moved by (dx, dy), hit a tile?
#include "world/TileCollision.h"

#include <algorithm>
#include <bit>

#include "framework/levelfile/FmfMap.h"
#include "world/Actor.h"
#include "world/Fixed.h"
#include "world/Stage.h"

namespace Game {

namespace {

constexpr unsigned int CodeCount = 256;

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

// The cells of the map's first layer as the map's own GetCell reads them, found once per query
// instead of once per cell: a cell is readable when it lies within the map's width and height
// and its index is below the number of cells the data block holds.
class CellReader {
public:
    explicit CellReader(const Framework::LibEx::FmfMap* map) {
        if (map == nullptr || map->mapWidth <= 0 || map->mapHeight <= 0) return;
        stored = map->StoredCellCount();
        if (stored == 0) return;
        cells = map->cells;
        width = map->mapWidth;
        height = map->mapHeight;
        wide = map->bitsPerCell != 8;
    }

    // Sets the row to read from; the readable columns of that row are 0 .. ReadableColumns()-1.
    void SelectRow(int row) {
        readableColumns = 0;
        if (cells == nullptr || row < 0 || row >= height) return;
        rowStart = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(width);
        if (rowStart >= stored) return;
        readableColumns = static_cast<int>(std::min<std::uint64_t>(static_cast<std::uint64_t>(width), stored - rowStart));
    }
    int ReadableColumns() const { return readableColumns; }

    // The code at a readable column of the selected row.
    unsigned int Code(int column) const {
        const std::uint64_t index = rowStart + static_cast<std::uint64_t>(column);
        if (!wide) return cells[index];
        return static_cast<unsigned int>(cells[2 * index]) | (static_cast<unsigned int>(cells[2 * index + 1]) << 8);
    }

private:
    const std::uint8_t* cells = nullptr;
    std::uint64_t stored = 0;
    int width = 0;
    int height = 0;
    bool wide = false;
    std::uint64_t rowStart = 0;
    int readableColumns = 0;
};

}  // namespace

bool CollideWithTiles(const Actor& actor, std::int32_t dx, std::int32_t dy, std::int32_t* stepUp) {
    const Stage* stage = CurrentStage;
    // No stage (or one without a tile size) has nothing to collide with.
    if (stage == nullptr || stage->tileWidth <= 0 || stage->tileHeight <= 0) return false;
    const int w = stage->tileWidth;
    const int h = stage->tileHeight;
    const TileDivisor byWidth(w);
    const TileDivisor byHeight(h);

    int boxX = 0;
    int boxY = 0;
    int boxW = 0;
    int boxH = 0;
    actor.GetHitBox(boxX, boxY, boxW, boxH, dx, dy, 0, nullptr, nullptr);
    // A box of size 0 overlaps nothing: no tile can block it, and none offers a step.
    if (boxW <= 0 || boxH <= 0) return false;

    // The full box size where half would do: the range reaches beyond the box on every side.
    const int firstColumn = byWidth.Divide(boxX - boxW + w / 2) - 1;
    const int lastColumn = byWidth.Divide(boxX + boxW + w / 2);
    const int firstRow = byHeight.Divide(boxY - boxH + h / 2) - 1;
    const int lastRow = byHeight.Divide(boxY + boxH + h / 2);

    // The actor's box and the tiles' boxes as doubled edges (2 * centre -/+ size): the strict
    // overlap test of BoxesOverlap is then four comparisons.
    const int boxLeft = 2 * boxX - boxW;
    const int boxRight = 2 * boxX + boxW;
    const int boxTop = 2 * boxY - boxH;
    const int boxBottom = 2 * boxY + boxH;

    // One-way tiles stop only a fall that starts at or above their top edge.
    const bool falling = dy > 0;
    const int actorPixelY = Fixed::ToPixel(actor.y);
    auto passable = [&](unsigned int code, int row) { return code == TileOneWay && !(falling && actorPixelY <= row * h); };

    // A solid tile's box, vertically: false when the actor's box cannot overlap it.
    struct Span {
        int low;
        int high;
    };
    auto rowSpan = [&](const TileInfo& info, int row, Span& span) {
        const int tileH = h + info.heightAdjust;
        const int tileY2 = 2 * (row * h + h / 2 + info.offsetY);
        span = {tileY2 - tileH, tileY2 + tileH};
        return tileH > 0 && w + info.widthAdjust > 0 && boxBottom > span.low && boxTop < span.high;
    };
    // A tile whose row span overlaps the actor's box: true when it blocks. Overlapping across as
    // well, it blocks unless the actor may climb it: then the lift is offered instead.
    auto blocks = [&](const TileInfo& info, int column, const Span& rows) {
        const int tileW = w + info.widthAdjust;
        const int tileX2 = 2 * (column * w + w / 2 + info.offsetX);
        if (!(boxRight > tileX2 - tileW && boxLeft < tileX2 + tileW)) return false;
        if (stepUp == nullptr) return true;
        const std::int32_t step = actor.StepHeight();
        if (step <= 0) return true;
        // The box raised by the step, tested against this one tile.
        if (boxBottom - 2 * step > rows.low && boxTop - 2 * step < rows.high) return true;
        *stepUp = -Fixed::FromPixel(step);
        return false;
    };

    // Off the map every cell has the outside code: one tile shape for the whole run of cells.
    const unsigned int outside = static_cast<unsigned int>(stage->outsideCode);
    const bool outsideSolid = outside < CodeCount && stage->tileInfo[outside].solid;
    auto outsideRun = [&](int row, int from, int to) {  // columns from..to of the row, all off the map
        if (!outsideSolid || from > to || passable(outside, row)) return false;
        const TileInfo& info = stage->tileInfo[outside];
        Span rows{};
        if (!rowSpan(info, row, rows)) return false;
        for (int column = from; column <= to; ++column) {
            if (blocks(info, column, rows)) return true;
        }
        return false;
    };

    CellReader reader(stage->map);
    const int columnCount = stage->columnCount;
    // Rows ascending, and within a row the columns ascending: left of the map, on it, right of it.
    for (int row = firstRow; row <= lastRow; ++row) {
        if (row < 0 || row >= stage->rowCount) {
            if (outsideRun(row, firstColumn, lastColumn)) return true;
            continue;
        }
        if (firstColumn < 0 && outsideRun(row, firstColumn, std::min(lastColumn, -1))) return true;
        const int insideFrom = std::max(firstColumn, 0);
        const int insideTo = std::min(lastColumn, columnCount - 1);
        if (insideFrom <= insideTo) {
            reader.SelectRow(row);
            // Cells the map cannot read are skipped.
            const int readableTo = std::min(insideTo, reader.ReadableColumns() - 1);
            for (int column = insideFrom; column <= readableTo; ++column) {
                const unsigned int code = reader.Code(column);
                if (code >= CodeCount) continue;
                const TileInfo& info = stage->tileInfo[code];
                if (!info.solid || passable(code, row)) continue;
                Span rows{};
                if (rowSpan(info, row, rows) && blocks(info, column, rows)) return true;
            }
        }
        const int rightFrom = std::max({firstColumn, columnCount, 0});
        if (rightFrom <= lastColumn && outsideRun(row, rightFrom, lastColumn)) return true;
    }
    return false;
}

}  // namespace Game
