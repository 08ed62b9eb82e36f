#pragma once
// The level at run time: map, tile size, tile attribute table, spawn points.
#include <cstdint>

#include "world/TileShapes.h"

namespace Framework::LibEx { class FmfMap; }
namespace Framework::Rc { struct ImageCell; }

namespace Game {

struct TileInfo {
    std::int32_t offsetX = 0;       // box centre minus tile centre
    std::int32_t offsetY = 0;
    std::int32_t widthAdjust = 0;   // added to the tile size
    std::int32_t heightAdjust = 0;
    bool solid = false;
};

struct SpawnPoint {
    std::int32_t column = 0;
    std::int32_t row = 0;
};

enum TileCode : std::int32_t {
    TileSpawn = 10,
    TileFirstSolid = 16,
    TileOneWay = 34,
    TilePlayerStart = 240,
    TileOutside = 241,
};

struct Stage {
    Stage() = default;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    std::int32_t tileWidth = 0;
    std::int32_t tileHeight = 0;
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;
    std::int32_t pixelWidth = 0;
    std::int32_t pixelHeight = 0;
    Framework::LibEx::FmfMap* map = nullptr;  // owned
    TileInfo tileInfo[256] = {};  // after a change, call RefreshTileShapes before the next tile query
    std::int32_t outsideCode = 0;
    SpawnPoint spawnPoints[16] = {};
    std::int32_t spawnCount = 0;
    // The tile boxes tile collision reads, made from tileWidth, tileHeight and tileInfo by
    // RefreshTileShapes (SetupStageFromFile rebuilds them on every path).
    TileShapes shapes;
    // The pictures of the tiles, 256 cells (the town's; SetupStage sets them). Null: Rc::mapchip.
    const Framework::Rc::ImageCell* tiles = nullptr;
};

// The stage of the running game; set by the gameplay scene.
extern Stage* CurrentStage;

// World-to-screen offset in pixels, set by the gameplay scene's Draw before world drawing.
struct ScreenOffset {
    int x = 0;
    int y = 0;
};
extern ScreenOffset ScrollOffset;

// The level file of a town (framework/Towns.h), relative to the data folder's parent; town 1's
// is the original level.
const char* LevelPath(int town = 1);

// The town's level with the town's tiles: 0, or -1 when the level file cannot be loaded.
int SetupStage(Stage& stage, int town = 1);
// SetupStage's work with the level path and tile size given (SetupStage passes LevelPath and
// the size of the town's tiles' cell 0). -1 when the file cannot be loaded,
// the tile size is not positive or the map's size in pixels is beyond what positions in 24.8
// fixed point can hold (with a margin); the stage is then left as it was, apart from `map`.
int SetupStageFromFile(Stage& stage, const char* path, int tileWidth, int tileHeight);
void FindPlayerStart(const Stage& stage, int& x, int& y);
// The cells that can reach a picture of viewWidth x viewHeight (the town drawn at ScrollOffset).
int DrawStage(const Stage& stage, int viewWidth, int viewHeight);

}  // namespace Game
