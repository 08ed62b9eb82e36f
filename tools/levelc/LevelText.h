#pragma once
// Reads a level drawn as text (a legend of characters and tile codes, then the map rows)
// and checks it. See content/levels/README.md for the format.
#include <cstdint>
#include <string>
#include <vector>

namespace LevelC {

constexpr int MaxColumns = 1024;
constexpr int MaxRows = 256;
constexpr unsigned PlayerStartCode = 240;
constexpr unsigned SpawnCode = 10;
constexpr int MaxSpawnPoints = 16;  // the game uses the first 16 doors in reading order

struct Level {
    int columns = 0;
    int rows = 0;
    std::vector<std::uint8_t> cells;  // row by row from the top
    std::uint8_t At(int column, int row) const { return cells[static_cast<std::size_t>(row * columns + column)]; }
};

struct Result {
    Level level;
    std::vector<std::string> errors;    // "file:line:column: message"; empty when the level is good
    std::vector<std::string> warnings;  // the level is written anyway
};

Result ParseLevel(const std::string& text, const std::string& sourceName);
Result ReadLevel(const std::string& path);

// Solid codes of the game: 16..34 (34 only from above).
constexpr bool IsSolid(unsigned code) { return code >= 16 && code <= 34; }

}  // namespace LevelC
