#pragma once
// Writes a level as an FMF file: "FMF_", data size, width, height (little-endian 32-bit),
// chip width and height 32, one layer, 8 bits per cell, then the cells row by row.
#include <cstdint>
#include <vector>

#include "LevelText.h"

namespace LevelC {

std::vector<std::uint8_t> FmfBytes(const Level& level);

}  // namespace LevelC
