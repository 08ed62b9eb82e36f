// FMF level reader. Everything read from the file is treated as untrusted: the data block is
// allocated only once the file is known to hold it, and cells are read only inside the block.
#include "framework/levelfile/FmfMap.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/FileBytes.h"

namespace Framework::LibEx {

namespace {

constexpr std::size_t HeaderSize = 20;

std::uint32_t ReadLittle32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void WriteLittle32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Bytes left in the file after the current position, or -1 when the file cannot be measured.
long long BytesRemaining(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (end < 0 || std::fseek(file, here, SEEK_SET) != 0) return -1;
    return static_cast<long long>(end) - here;
}

}  // namespace

FmfMap::~FmfMap() { Release(); }

void FmfMap::Release() {
    delete[] cells;
    cells = nullptr;
}

int FmfMap::Load(const char* path) {
    Release();
    if (path == nullptr) return -1;
    // Only a regular file within the cap: the level is scanned whole when a game starts.
    std::FILE* file = Platform::OpenRegularFile(path, Platform::kMaxLevelFileBytes);
    if (file == nullptr) return -1;

    const auto fail = [&]() {
        std::fclose(file);
        Release();
        return -1;
    };

    // The header fields take whatever part of the header arrives, even when it is short:
    // start from the current fields and lay the bytes read over them.
    unsigned char header[HeaderSize];
    std::memcpy(header, magic, 4);
    WriteLittle32(header + 4, dataSize);
    WriteLittle32(header + 8, static_cast<std::uint32_t>(mapWidth));
    WriteLittle32(header + 12, static_cast<std::uint32_t>(mapHeight));
    header[16] = chipWidth;
    header[17] = chipHeight;
    header[18] = layerCount;
    header[19] = bitsPerCell;
    const std::size_t headerRead = std::fread(header, 1, HeaderSize, file);
    std::memcpy(magic, header, 4);
    dataSize = ReadLittle32(header + 4);
    mapWidth = static_cast<std::int32_t>(ReadLittle32(header + 8));
    mapHeight = static_cast<std::int32_t>(ReadLittle32(header + 12));
    chipWidth = header[16];
    chipHeight = header[17];
    layerCount = header[18];
    bitsPerCell = header[19];
    if (headerRead < HeaderSize) return fail();

    if (std::memcmp(magic, "FMF_", 4) != 0) return fail();

    // A short file cannot hold the block it announces: refuse before allocating for it.
    const long long remaining = BytesRemaining(file);
    if (remaining < 0 || static_cast<unsigned long long>(remaining) < dataSize) return fail();

    // new[] of 0 bytes still gives a distinct, non-null (empty) block.
    cells = new (std::nothrow) std::uint8_t[dataSize];
    if (cells == nullptr) return fail();
    if (std::fread(cells, 1, dataSize, file) != dataSize) return fail();

    std::fclose(file);
    return 0;
}

int FmfMap::GetMapWidth() const { return cells != nullptr ? mapWidth : 0; }

int FmfMap::GetMapHeight() const { return cells != nullptr ? mapHeight : 0; }

std::uint64_t FmfMap::StoredCellCount() const {
    if (cells == nullptr || layerCount == 0) return 0;
    return bitsPerCell == 8 ? dataSize : dataSize / 2;
}

}  // namespace Framework::LibEx
