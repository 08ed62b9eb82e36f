// The level at run time: set-up from the level file, the player's start and drawing.
#include "world/Stage.h"
#include "world/WorldContext.h"

#include <algorithm>
#include <limits>

#include "framework/Towns.h"
#include "framework/levelfile/FmfMap.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"

namespace Game {

Stage* CurrentStage = nullptr;
ScreenOffset ScrollOffset;
WorldContext Context;

namespace {

constexpr int FirstDrawnCode = 1;
constexpr int LastDrawnCode = 47;

// Positions are 24.8 fixed point, so about 8,388,607 pixels either way. A level keeps a margin
// inside that, so that whatever falls or walks off its edges stays representable too; its
// start and spawn points lie inside it.
constexpr std::int64_t MaxLevelPixels = (std::int64_t{1} << 23) - 4096;

void SetSolid(TileInfo& row, int offsetX, int offsetY, int widthAdjust, int heightAdjust) {
    row.offsetX = offsetX;
    row.offsetY = offsetY;
    row.widthAdjust = widthAdjust;
    row.heightAdjust = heightAdjust;
    row.solid = true;
}

// The solid rows, in the order 16, 17, ..., 34, 241; every other code is not solid.
void FillTileInfo(Stage& stage) {
    const int w = stage.tileWidth;
    const int h = stage.tileHeight;
    for (TileInfo& row : stage.tileInfo) row.solid = false;
    SetSolid(stage.tileInfo[16], 0, 0, 0, 0);                    // whole tile
    for (int k = 1; k <= 7; ++k) {                               // upper (8-k)/8 of the tile
        SetSolid(stage.tileInfo[16 + k], 0, -(k * h / 16), 0, -(k * h / 8));
    }
    SetSolid(stage.tileInfo[24], 0, 0, 0, 0);                    // whole tile
    for (int k = 1; k <= 7; ++k) {                               // lower (8-k)/8 of the tile
        SetSolid(stage.tileInfo[24 + k], 0, k * h / 16, 0, -(k * h / 8));
    }
    SetSolid(stage.tileInfo[32], -(w / 4), 0, -(w / 2), 0);      // left half
    SetSolid(stage.tileInfo[33], w / 4, 0, -(w / 2), 0);         // right half
    SetSolid(stage.tileInfo[TileOneWay], 0, -(h / 4), 0, -(h / 2));  // upper half, one-way
    SetSolid(stage.tileInfo[TileOutside], 0, 0, 0, 0);           // whole tile outside the map
}

// Visits the readable cells of the map row by row from the top, each row from the left, until
// visit returns false. Cells the data block does not hold can never be read, so the scan ends
// where the block ends: a level whose header claims a vast map costs no more than its data.
// Only the cells in columns and rows from..to (inclusive, clamped to the map) are visited.
struct CellWindow {
    int firstColumn = 0;
    int lastColumn = std::numeric_limits<int>::max() - 1;
    int firstRow = 0;
    int lastRow = std::numeric_limits<int>::max() - 1;
};

template <typename Visit>
void ForEachReadableCell(const Framework::LibEx::FmfMap& map, Visit visit, const CellWindow& window = {}) {
    const int rows = std::min(map.GetMapHeight(), window.lastRow + 1 > 0 ? window.lastRow + 1 : 0);
    const int columns = map.GetMapWidth();
    if (rows <= 0 || columns <= 0) return;
    const std::uint64_t stored = map.StoredCellCount();
    for (int row = std::max(window.firstRow, 0); row < rows; ++row) {
        const std::uint64_t rowStart = static_cast<std::uint64_t>(row) * static_cast<std::uint64_t>(columns);
        if (rowStart >= stored) return;
        const int storedColumns = static_cast<int>(std::min<std::uint64_t>(
            {static_cast<std::uint64_t>(columns), stored - rowStart,
             static_cast<std::uint64_t>(std::max(window.lastColumn, -1) + 1)}));
        for (int column = std::max(window.firstColumn, 0); column < storedColumns; ++column) {
            unsigned int code = 0;
            if (!map.GetCell(column, row, code)) continue;
            if (!visit(column, row, code)) return;
        }
    }
}

void FindSpawnPoints(Stage& stage) {
    for (SpawnPoint& point : stage.spawnPoints) point = SpawnPoint{};
    stage.spawnCount = 0;
    const int capacity = static_cast<int>(sizeof stage.spawnPoints / sizeof stage.spawnPoints[0]);
    // Code-10 cells after the sixteenth are ignored.
    ForEachReadableCell(*stage.map, [&](int column, int row, unsigned int code) {
        if (code == TileSpawn) {
            stage.spawnPoints[stage.spawnCount] = SpawnPoint{column, row};
            ++stage.spawnCount;
        }
        return stage.spawnCount < capacity;
    });
}

}  // namespace

Stage::~Stage() { delete map; }

namespace {

int LoadStage(Stage& stage, const char* path, int tileWidth, int tileHeight) {
    delete stage.map;
    stage.map = new Framework::LibEx::FmfMap();
    if (stage.map->Load(path) != 0) return -1;
    // Without a tile size every later division by it would fail: refuse the stage instead.
    if (tileWidth <= 0 || tileHeight <= 0) return -1;

    // A level too large for positions in it to be represented is refused as well.
    const std::int64_t pixelWidth = std::int64_t{stage.map->GetMapWidth()} * tileWidth;
    const std::int64_t pixelHeight = std::int64_t{stage.map->GetMapHeight()} * tileHeight;
    const auto representable = [](std::int64_t pixels) { return pixels >= -MaxLevelPixels && pixels <= MaxLevelPixels; };
    if (!representable(pixelWidth) || !representable(pixelHeight)) return -1;

    stage.columnCount = stage.map->GetMapWidth();
    stage.rowCount = stage.map->GetMapHeight();
    stage.tileWidth = tileWidth;
    stage.tileHeight = tileHeight;
    stage.pixelWidth = static_cast<std::int32_t>(pixelWidth);
    stage.pixelHeight = static_cast<std::int32_t>(pixelHeight);
    FillTileInfo(stage);
    stage.outsideCode = TileOutside;
    FindSpawnPoints(stage);
    return 0;
}

}  // namespace

int SetupStageFromFile(Stage& stage, const char* path, int tileWidth, int tileHeight) {
    const int result = LoadStage(stage, path, tileWidth, tileHeight);
    // Whatever the outcome, the tile boxes match the tile size and table the stage now has.
    RefreshTileShapes(stage);
    return result;
}

const char* LevelPath(int town) { return Framework::TownLevelPath(town); }

int SetupStage(Stage& stage, int town) {
    const Framework::Town& chosen = Framework::TownOf(town);
    stage.tiles = chosen.tiles;
    const Framework::Rc::ImageCell& chip = chosen.tiles[0];
    return SetupStageFromFile(stage, chosen.levelPath, chip.width, chip.height);
}

void FindPlayerStart(const Stage& stage, int& x, int& y) {
    x = 0;
    y = 0;
    if (stage.map == nullptr) return;
    ForEachReadableCell(*stage.map, [&](int column, int row, unsigned int code) {
        if (code != TilePlayerStart) return true;
        x = column * stage.tileWidth + stage.tileWidth / 2;
        y = row * stage.tileHeight + stage.tileHeight / 2;
        return false;
    });
}

int DrawStage(const Stage& stage, int viewWidth, int viewHeight) {
    if (stage.map == nullptr) return 0;
    const int w = stage.tileWidth;
    const int h = stage.tileHeight;
    if (w <= 0 || h <= 0) return 0;
    // Only the cells that can reach the screen, with one more all round (the platform clips):
    // the same picture as drawing every cell. Only codes 1..47 have a picture.
    const auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0 && a < 0) ? 1 : 0); };
    const auto clampInt = [](std::int64_t v) {
        return static_cast<int>(std::clamp<std::int64_t>(v, -1, std::numeric_limits<int>::max() - 1));
    };
    const Framework::Rc::ImageCell* tiles = stage.tiles != nullptr ? stage.tiles : Framework::Rc::mapchip;
    CellWindow window;
    window.firstColumn = clampInt(floorDiv(-std::int64_t{ScrollOffset.x} - w, w));
    window.lastColumn = clampInt(floorDiv(std::int64_t{viewWidth} - 1 - ScrollOffset.x, w) + 1);
    window.firstRow = clampInt(floorDiv(-std::int64_t{ScrollOffset.y} - h, h));
    window.lastRow = clampInt(floorDiv(std::int64_t{viewHeight} - 1 - ScrollOffset.y, h) + 1);
    ForEachReadableCell(*stage.map, [&](int column, int row, unsigned int code) {
        if (code >= FirstDrawnCode && code <= LastDrawnCode) {
            Platform::DrawImageRotated(column * w + w / 2 + ScrollOffset.x, row * h + h / 2 + ScrollOffset.y, 1.0,
                                       0.0, tiles[code].handle, true, false);
        }
        return true;
    }, window);
    return 0;
}

}  // namespace Game
