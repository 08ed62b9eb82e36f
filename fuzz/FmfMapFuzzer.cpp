// libFuzzer harness for the FMF level reader: any byte string is written to a file and loaded.
// The reader must never crash or read outside its block, must accept exactly the files that
// hold a header with the right signature and the whole announced block, and must report the
// cells exactly as they are stored.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/levelfile/FmfMap.h"

namespace {

// In memory-backed /dev/shm when there is one: a file is written for every input.
const std::string& ScratchPath() {
    static const std::string path = std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
                                    "/tinselwick-fmf-fuzz-" + std::to_string(::getpid()) + ".fmf";
    return path;
}

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "FMF reader check failed: %s\n", what);
        std::abort();
    }
}

std::uint32_t Little32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

// The cell as stored in the input, or false when the block does not hold it.
bool ExpectedCell(const std::uint8_t* data, std::size_t size, int x, int y, unsigned int& value) {
    const std::uint32_t dataSize = Little32(data + 4);
    const auto width = static_cast<std::int32_t>(Little32(data + 8));
    const auto height = static_cast<std::int32_t>(Little32(data + 12));
    if (data[18] == 0 || x >= width || y >= height) return false;
    const unsigned long long index = static_cast<unsigned long long>(y) * static_cast<unsigned long long>(width) + x;
    const unsigned long long cellBytes = data[19] == 8 ? 1 : 2;
    if ((index + 1) * cellBytes > dataSize) return false;
    const std::uint8_t* cell = data + 20 + index * cellBytes;
    Check(cell + cellBytes <= data + size, "expected cell inside the input");
    value = cellBytes == 1 ? cell[0] : static_cast<unsigned int>(cell[0] | (cell[1] << 8));
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(ScratchPath().c_str(), "wb");
    if (file == nullptr) return 0;
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::fclose(file);
        return 0;
    }
    std::fclose(file);

    Framework::LibEx::FmfMap map;
    const bool shouldLoad =
        size >= 20 && std::memcmp(data, "FMF_", 4) == 0 && size - 20 >= static_cast<std::size_t>(Little32(data + 4));
    const int result = map.Load(ScratchPath().c_str());
    std::remove(ScratchPath().c_str());  // libFuzzer may end without running destructors
    Check(result == (shouldLoad ? 0 : -1), "load result matches the file");
    if (result != 0) {
        Check(map.cells == nullptr, "no block after a failed load");
        Check(map.GetMapWidth() == 0 && map.GetMapHeight() == 0, "failed map reads as 0 x 0");
        unsigned int value = 0;
        Check(!map.GetCell(0, 0, value), "failed map has no readable cell");
        return 0;
    }
    Check(map.cells != nullptr, "loaded map has a block");
    Check(map.GetMapWidth() == static_cast<std::int32_t>(Little32(data + 8)), "width as stored");
    Check(map.GetMapHeight() == static_cast<std::int32_t>(Little32(data + 12)), "height as stored");

    // The first cells, the far corner and its neighbours: every answer as stored.
    const int width = std::max(map.GetMapWidth(), 0);
    const int height = std::max(map.GetMapHeight(), 0);
    auto probe = [&](int x, int y) {
        unsigned int value = 0;
        unsigned int expected = 0;
        const bool readable = map.GetCell(x, y, value);
        Check(readable == ExpectedCell(data, size, x, y, expected), "readability as stored");
        if (readable) Check(value == expected, "cell value as stored");
    };
    for (int y = 0; y < std::min(height, 48); ++y) {
        for (int x = 0; x < std::min(width, 48); ++x) probe(x, y);
    }
    const int edges[] = {0, 1, 2, 0x7FFFFFFF};
    for (int dy : edges) {
        for (int dx : edges) {
            const long long x = static_cast<long long>(width) - dx;
            const long long y = static_cast<long long>(height) - dy;
            if (x >= 0 && y >= 0 && x <= 0x7FFFFFFF && y <= 0x7FFFFFFF) probe(static_cast<int>(x), static_cast<int>(y));
        }
    }

    // Loading a missing file afterwards empties the map.
    Check(map.Load("/nonexistent/tinselwick.fmf") == -1 && map.GetMapWidth() == 0, "reload failure empties");
    return 0;
}
