/*
 * Serialises a level into bytes: a 20-byte header, then the cells in their stored order. The order
 * of the pushes is the file layout.
 */
#include "FmfWriter.h"

namespace LevelC {

namespace {

// Low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> FmfBytes(const Level& level) {
    std::vector<std::uint8_t> out;
    for (char c : {'F', 'M', 'F', '_'}) out.push_back(static_cast<std::uint8_t>(c));
    Put32(out, static_cast<std::uint32_t>(level.cells.size()));
    Put32(out, static_cast<std::uint32_t>(level.columns));
    Put32(out, static_cast<std::uint32_t>(level.rows));
    out.push_back(32);  // chip width
    out.push_back(32);  // chip height
    out.push_back(1);   // layers
    out.push_back(8);   // bits per cell
    out.insert(out.end(), level.cells.begin(), level.cells.end());
    return out;
}

}  // namespace LevelC
