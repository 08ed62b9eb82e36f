#pragma once
// Each tile code's collision box, worked out once from the stage's tile size and tile table so
// that a tile query reads ready-made edges instead of recomputing them cell by cell, and visits
// only the cells whose box can reach the actor's.
#include <cstdint>

namespace Game {

struct Stage;

// A tile's box as doubled edges relative to its cell's doubled top-left corner: the tile at
// (column, row) spans 2*column*w + left .. 2*column*w + right across, likewise down.
struct TileShape {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
    bool blocking = false;  // solid, with both sizes above 0; any other tile never collides
    bool oneWay = false;    // passable unless the actor falls onto it from above
};

struct TileShapes {
    static constexpr int CodeCount = 256;
    TileShape byCode[CodeCount] = {};
    bool anyBlocking = false;
    // The furthest any blocking box reaches from its cell (doubled, relative as above): smallest
    // left and top, largest right and bottom. Cells further from the actor's box are skipped.
    std::int32_t reachLeft = 0;
    std::int32_t reachRight = 0;
    std::int32_t reachTop = 0;
    std::int32_t reachBottom = 0;
    // Shift dividing by the doubled tile width or height when that is a power of two, else -1.
    int doubledWidthShift = -1;
    int doubledHeightShift = -1;
};

// Rebuilds stage.shapes from the stage's tileWidth, tileHeight and tileInfo. SetupStageFromFile
// calls it; anything else that changes those fields must call it before the next tile query.
void RefreshTileShapes(Stage& stage);

}  // namespace Game
