// The level at run time: set-up from the level file, the player's start and drawing.
#include "world/Stage.h"

#include <cstdio>

#include "framework/levelfile/FmfMap.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"

namespace Game {

Stage* CurrentStage = nullptr;
ScreenOffset ScrollOffset;

namespace {

constexpr int LevelNumber = 1;
constexpr int FirstDrawnCode = 1;
constexpr int LastDrawnCode = 47;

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

void FindSpawnPoints(Stage& stage) {
    for (SpawnPoint& point : stage.spawnPoints) point = SpawnPoint{};
    stage.spawnCount = 0;
    const int capacity = static_cast<int>(sizeof stage.spawnPoints / sizeof stage.spawnPoints[0]);
    for (int row = 0; row < stage.rowCount; ++row) {
        for (int column = 0; column < stage.columnCount; ++column) {
            unsigned int code = 0;
            if (!stage.map->GetCell(column, row, code) || code != TileSpawn) continue;
            if (stage.spawnCount < capacity) {
                stage.spawnPoints[stage.spawnCount] = SpawnPoint{column, row};
                ++stage.spawnCount;
            }
        }
    }
}

}  // namespace

Stage::~Stage() { delete map; }

int SetupStageFromFile(Stage& stage, const char* path, int tileWidth, int tileHeight) {
    delete stage.map;
    stage.map = new Framework::LibEx::FmfMap();
    if (stage.map->Load(path) != 0) return -1;
    // Without a tile size every later division by it would fail: refuse the stage instead.
    if (tileWidth <= 0 || tileHeight <= 0) return -1;

    stage.columnCount = stage.map->GetMapWidth();
    stage.rowCount = stage.map->GetMapHeight();
    stage.tileWidth = tileWidth;
    stage.tileHeight = tileHeight;
    stage.pixelWidth = stage.columnCount * stage.tileWidth;
    stage.pixelHeight = stage.rowCount * stage.tileHeight;
    FillTileInfo(stage);
    stage.outsideCode = TileOutside;
    FindSpawnPoints(stage);
    return 0;
}

int SetupStage(Stage& stage) {
    char path[64];
    std::snprintf(path, sizeof path, "Resource/level/%02d.fmf", LevelNumber);
    const Framework::Rc::ImageCell& chip = Framework::Rc::mapchip[0];
    return SetupStageFromFile(stage, path, chip.width, chip.height);
}

void FindPlayerStart(const Stage& stage, int& x, int& y) {
    x = 0;
    y = 0;
    if (stage.map == nullptr) return;
    for (int row = 0; row < stage.rowCount; ++row) {
        for (int column = 0; column < stage.columnCount; ++column) {
            unsigned int code = 0;
            if (!stage.map->GetCell(column, row, code) || code != TilePlayerStart) continue;
            x = column * stage.tileWidth + stage.tileWidth / 2;
            y = row * stage.tileHeight + stage.tileHeight / 2;
            return;
        }
    }
}

int DrawStage(const Stage& stage) {
    if (stage.map == nullptr) return 0;
    const int w = stage.tileWidth;
    const int h = stage.tileHeight;
    for (int row = 0; row < stage.map->GetMapHeight(); ++row) {
        for (int column = 0; column < stage.map->GetMapWidth(); ++column) {
            unsigned int code = 0;
            if (!stage.map->GetCell(column, row, code)) continue;
            if (code < FirstDrawnCode || code > LastDrawnCode) continue;
            Platform::DrawImageRotated(column * w + w / 2 + ScrollOffset.x, row * h + h / 2 + ScrollOffset.y, 1.0, 0.0,
                                       Framework::Rc::mapchip[code].handle, true, false);
        }
    }
    return 0;
}

}  // namespace Game
