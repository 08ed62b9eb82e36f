// The per-code tile boxes of a stage, rebuilt whenever its tile size or tile table is set.
#include "world/TileShapes.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "world/Stage.h"

namespace Game {

namespace {

// Returns the shift that stands in for dividing by value, or -1 when no shift can: 64 gives 6, 96
// gives -1 and the query then divides.
int PowerOfTwoShift(std::int64_t value) {
    if (value <= 0 || (value & (value - 1)) != 0) return -1;
    return std::countr_zero(static_cast<std::uint64_t>(value));
}

}  // namespace

// Starts from an empty table, so codes that stop blocking leave no old box behind, and a stage
// without a tile size ends with anyBlocking false, which makes queries return at once.
void RefreshTileShapes(Stage& stage) {
    TileShapes& shapes = stage.shapes;
    shapes = TileShapes{};
    const int w = stage.tileWidth;
    const int h = stage.tileHeight;
    if (w <= 0 || h <= 0) return;  // such a stage is never queried
    shapes.doubledWidthShift = PowerOfTwoShift(2 * std::int64_t{w});
    shapes.doubledHeightShift = PowerOfTwoShift(2 * std::int64_t{h});
    for (int code = 0; code < TileShapes::CodeCount; ++code) {
        const TileInfo& info = stage.tileInfo[code];
        TileShape& shape = shapes.byCode[code];
        const int tileW = w + info.widthAdjust;
        const int tileH = h + info.heightAdjust;
        // A box with a size of 0 or less overlaps nothing.
        if (!info.solid || tileW <= 0 || tileH <= 0) continue;
        // Doubling keeps odd sizes exact. With h = 32, code 17 has offsetY -2 and heightAdjust -4:
        // tileH is 28, centreY2 is 28, so top is 0 and bottom 56, the upper 28 pixels.
        const int centreX2 = 2 * (w / 2 + info.offsetX);
        const int centreY2 = 2 * (h / 2 + info.offsetY);
        shape.left = centreX2 - tileW;
        shape.right = centreX2 + tileW;
        shape.top = centreY2 - tileH;
        shape.bottom = centreY2 + tileH;
        shape.blocking = true;
        shape.oneWay = code == TileOneWay;
        // The first blocking box sets the reach outright; merging it with the initial zeros would
        // count 0 as an edge no box may have.
        if (!shapes.anyBlocking) {
            shapes.reachLeft = shape.left;
            shapes.reachRight = shape.right;
            shapes.reachTop = shape.top;
            shapes.reachBottom = shape.bottom;
            shapes.anyBlocking = true;
        } else {
            shapes.reachLeft = std::min(shapes.reachLeft, shape.left);
            shapes.reachRight = std::max(shapes.reachRight, shape.right);
            shapes.reachTop = std::min(shapes.reachTop, shape.top);
            shapes.reachBottom = std::max(shapes.reachBottom, shape.bottom);
        }
    }
}

}  // namespace Game
