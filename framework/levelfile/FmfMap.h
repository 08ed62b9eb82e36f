#pragma once
// Reader of FMF tile maps: a 20-byte header and a block of cell values (first layer read).
#include <cstdint>

namespace Framework::LibEx {

class FmfMap {
public:
    FmfMap() = default;
    FmfMap(const FmfMap&) = delete;
    FmfMap& operator=(const FmfMap&) = delete;
    virtual ~FmfMap();

    int Load(const char* path);  // 0 on success, -1 on failure (the map then reads as 0 x 0)
    int GetMapWidth() const;
    int GetMapHeight() const;
    // Cell of the first layer at column x, row y; false when it cannot be read.
    bool GetCell(int x, int y, unsigned int& value) const;
    // How many cells of the first layer, in storage order, the data block holds (0 without
    // cells or layers): GetCell can read a cell only when its index is below this.
    std::uint64_t StoredCellCount() const;

    // Header exactly as read.
    char magic[4] = {};
    std::uint32_t dataSize = 0;
    std::int32_t mapWidth = 0;
    std::int32_t mapHeight = 0;
    std::uint8_t chipWidth = 0;
    std::uint8_t chipHeight = 0;
    std::uint8_t layerCount = 0;
    std::uint8_t bitsPerCell = 0;
    std::uint8_t* cells = nullptr;  // owned data block; null while no map is loaded

private:
    void Release();
};

// Inline: tile collision reads a dozen cells per query, several queries per actor and frame.
inline bool FmfMap::GetCell(int x, int y, unsigned int& value) const {
    if (cells == nullptr || layerCount == 0) return false;
    if (x < 0 || y < 0 || x >= mapWidth || y >= mapHeight) return false;
    const unsigned long long index =
        static_cast<unsigned long long>(y) * static_cast<unsigned long long>(mapWidth) + static_cast<unsigned long long>(x);
    // A data block shorter than the layer leaves its missing cells unreadable.
    if (bitsPerCell == 8) {
        if (index >= dataSize) return false;
        value = cells[index];
        return true;
    }
    const unsigned long long offset = index * 2;
    if (offset + 2 > dataSize) return false;
    value = static_cast<unsigned int>(cells[offset]) | (static_cast<unsigned int>(cells[offset + 1]) << 8);
    return true;
}

}  // namespace Framework::LibEx
