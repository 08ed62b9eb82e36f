#pragma once
// Level 1 as the build wrote it, read with the game's own FMF reader, and small helpers for
// looking at its cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content_audio/ContentFiles.h"
#include "framework/levelfile/FmfMap.h"

namespace LevelTest {

constexpr unsigned SpawnCode = 10;
constexpr unsigned StartCode = 240;
constexpr unsigned OneWayCode = 34;
constexpr int Tile = 32;

inline std::string LevelOnePath() { return ContentTest::ResourceFile("level/01.fmf").string(); }

inline bool IsSolid(unsigned code) { return code >= 16 && code <= 34; }

struct Cell {
    int column = 0;
    int row = 0;
};

// Every cell of the first layer holding `code`, in reading order.
inline std::vector<Cell> CellsWithCode(const Framework::LibEx::FmfMap& map, unsigned code) {
    std::vector<Cell> found;
    for (int r = 0; r < map.GetMapHeight(); ++r)
        for (int c = 0; c < map.GetMapWidth(); ++c) {
            unsigned value = 0;
            if (map.GetCell(c, r, value) && value == code) found.push_back({c, r});
        }
    return found;
}

inline unsigned CodeAt(const Framework::LibEx::FmfMap& map, int column, int row) {
    unsigned value = 0;
    EXPECT_TRUE(map.GetCell(column, row, value)) << "column " << column << ", row " << row;
    return value;
}

}  // namespace LevelTest
