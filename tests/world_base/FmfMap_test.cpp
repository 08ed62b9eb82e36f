// The level reader: header checks, cell widths, short and hostile files.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "framework/levelfile/FmfMap.h"
#include "support/TestMap.h"

using Framework::LibEx::FmfMap;
using TestSupport::FmfBytes;
using TestSupport::FmfHeader;
using TestSupport::TempFile;

// The largest block requested through the nothrow array form of new, which the reader uses
// for its data block: lets a test see that a lying header did not cause a huge allocation.
namespace {
// A high-water mark that never falls by itself, so a test must set it to 0 just before the load it
// measures.
std::size_t largestNothrowArray = 0;
}
// Replaces the global operator for the whole test program, so it has to stand outside any
// namespace. Failure is reported as null, as this form requires. A request for 0 bytes becomes 1
// because malloc(0) may return null, and an empty data block is expected to give a non-null cells
// pointer.
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (size > largestNothrowArray) largestNothrowArray = size;
    return std::malloc(size == 0 ? 1 : size);
}
// Frees with std::free, so the array forms of new that hand out these blocks must take them from
// malloc.
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
// Replaced along with the nothrow form so that ordinary arrays also match the std::free above;
// this one has to throw instead of returning null.
void* operator new[](std::size_t size) {
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

namespace {

// dataSize is whatever the caller claims and is not derived from the dimensions, so a test can
// build a header that disagrees with its file. Fields not set here keep the defaults of FmfHeader.
FmfHeader Header(std::int32_t width, std::int32_t height, std::uint32_t dataSize, std::uint8_t bits = 8,
                 std::uint8_t layers = 1) {
    FmfHeader header;
    header.mapWidth = width;
    header.mapHeight = height;
    header.dataSize = dataSize;
    header.bitsPerCell = bits;
    header.layerCount = layers;
    return header;
}

bool Readable(const FmfMap& map, int x, int y) {
    unsigned int value = 0;
    return map.GetCell(x, y, value);
}

unsigned int CellOf(const FmfMap& map, int x, int y) {
    // No 8-bit cell can hold 12345, so a read that reports success without storing a value fails
    // the caller's comparison.
    unsigned int value = 12345;
    EXPECT_TRUE(map.GetCell(x, y, value)) << "cell " << x << ", " << y;
    return value;
}

TEST(FmfMap, NewMapHasNoCellsAndReadsAsEmpty) {
    FmfMap map;
    EXPECT_EQ(map.cells, nullptr);
    EXPECT_EQ(map.GetMapWidth(), 0);
    EXPECT_EQ(map.GetMapHeight(), 0);
    EXPECT_FALSE(Readable(map, 0, 0));
}

// Cell (x, y) is at index y * width + x: (0, 1) is index 3 and holds 4. The value 250 also shows
// that bytes above 127 are not sign-extended.
TEST(FmfMap, ReadsEightBitCellsRowByRow) {
    const TempFile file(FmfBytes(Header(3, 2, 6), {1, 2, 3, 4, 5, 250}));
    FmfMap map;
    ASSERT_EQ(map.Load(file.CPath()), 0);
    EXPECT_EQ(map.GetMapWidth(), 3);
    EXPECT_EQ(map.GetMapHeight(), 2);
    EXPECT_EQ(map.chipWidth, 32);
    EXPECT_EQ(map.layerCount, 1);
    EXPECT_EQ(CellOf(map, 0, 0), 1u);
    EXPECT_EQ(CellOf(map, 2, 0), 3u);
    EXPECT_EQ(CellOf(map, 0, 1), 4u);
    EXPECT_EQ(CellOf(map, 2, 1), 250u);
    EXPECT_FALSE(Readable(map, 3, 0));
    EXPECT_FALSE(Readable(map, 0, 2));
}

TEST(FmfMap, SignatureIsCaseSensitive) {
    // Dimensions and data are valid, so the lower-case letters are the sole reason for the -1.
    FmfHeader header = Header(1, 1, 1);
    header.magic[0] = 'f';
    header.magic[1] = 'm';
    header.magic[2] = 'f';
    const TempFile file(FmfBytes(header, {16}));
    FmfMap map;
    EXPECT_EQ(map.Load(file.CPath()), -1);
    EXPECT_EQ(map.cells, nullptr);
    EXPECT_EQ(map.GetMapWidth(), 0);
    // The header keeps what was read, but the map still reads as 0 x 0.
    EXPECT_EQ(map.mapWidth, 1);
    EXPECT_FALSE(Readable(map, 0, 0));
}

// A non-null cells pointer is what sets a loaded but empty map apart from a failed one, and it
// lets the dimensions read as 7 x 5 instead of 0 x 0.
TEST(FmfMap, HeaderOnlyFileWithEmptyBlockLoads) {
    const TempFile file(FmfBytes(Header(7, 5, 0)));
    FmfMap map;
    ASSERT_EQ(map.Load(file.CPath()), 0);
    EXPECT_NE(map.cells, nullptr);
    EXPECT_EQ(map.GetMapWidth(), 7);
    EXPECT_EQ(map.GetMapHeight(), 5);
    // The empty block holds no cell, so none can be read.
    EXPECT_FALSE(Readable(map, 0, 0));
}

// The block does hold 4 bytes, but with no layers none of them counts as a cell.
TEST(FmfMap, ZeroLayersMakeNoCellReadable) {
    const TempFile file(FmfBytes(Header(2, 2, 4, 8, 0), {1, 2, 3, 4}));
    FmfMap map;
    ASSERT_EQ(map.Load(file.CPath()), 0);
    EXPECT_EQ(map.GetMapWidth(), 2);
    EXPECT_EQ(map.StoredCellCount(), 0u);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_FALSE(Readable(map, x, y));
    }
}

TEST(FmfMap, CellWidthFollowsBitsPerCell) {
    struct Case {
        std::uint8_t bits;
        std::vector<std::uint8_t> data;
        unsigned int first;
        unsigned int second;
    };
    const Case cases[] = {
        {8, {0x0A, 0x00, 0x00, 0x01}, 0x0A, 0x00},     // bytes
        {16, {0x0A, 0x00, 0x00, 0x01}, 10, 256},       // little-endian words
        {4, {0x0A, 0x00, 0x00, 0x01}, 10, 256},        // anything but 8 reads words
        {0, {0xFF, 0xFF, 0x34, 0x12}, 0xFFFF, 0x1234},  // zero-extended
    };
    for (const Case& c : cases) {
        const TempFile file(FmfBytes(Header(2, 1, 4, c.bits), c.data));
        FmfMap map;
        // The cast is needed because a uint8_t would be printed as a character.
        ASSERT_EQ(map.Load(file.CPath()), 0) << "bits " << int(c.bits);
        EXPECT_EQ(CellOf(map, 0, 0), c.first) << "bits " << int(c.bits);
        EXPECT_EQ(CellOf(map, 1, 0), c.second) << "bits " << int(c.bits);
    }
}

// The header claims 2 of the 6 bytes, so loading succeeds, and column 2 must not reach the 99
// stored next.
TEST(FmfMap, BytesAfterTheBlockAreIgnored) {
    const TempFile file(FmfBytes(Header(2, 1, 2), {7, 8, 99, 99, 99, 99}));
    FmfMap map;
    ASSERT_EQ(map.Load(file.CPath()), 0);
    EXPECT_EQ(CellOf(map, 1, 0), 8u);
    EXPECT_FALSE(Readable(map, 2, 0));
}

TEST(FmfMap, FailedFilesLeaveNoMap) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> shortHeader = FmfBytes(Header(2, 2, 4), {1, 2, 3, 4});
    // Ends the file inside the header, although the header was built with valid values.
    shortHeader.resize(19);
    const Case cases[] = {
        {"empty file", {}},
        {"19-byte header", shortHeader},
        {"block one byte short", FmfBytes(Header(2, 2, 4), {1, 2, 3})},
        {"signature with a space", [] {
             // A lambda called on the spot lets a modified header be built inside the initialiser
             // list.
             FmfHeader h = Header(1, 1, 1);
             h.magic[3] = ' ';
             return FmfBytes(h, {1});
         }()},
    };
    for (const Case& c : cases) {
        const TempFile file(c.bytes);
        FmfMap map;
        EXPECT_EQ(map.Load(file.CPath()), -1) << c.name;
        EXPECT_EQ(map.cells, nullptr) << c.name;
        EXPECT_EQ(map.GetMapWidth(), 0) << c.name;
        EXPECT_EQ(map.GetMapHeight(), 0) << c.name;
        EXPECT_FALSE(Readable(map, 0, 0)) << c.name;
    }
    FmfMap map;
    EXPECT_EQ(map.Load("/nonexistent/tinselwick/level.fmf"), -1);
    EXPECT_EQ(map.Load(nullptr), -1);
}

// The header claims almost 4 GiB while 4 bytes follow, so the reader must notice the shortage
// before it requests the full size.
TEST(FmfMap, HugeDataSizeInShortFileFailsWithoutAllocatingIt) {
    const TempFile file(FmfBytes(Header(4, 4, 0xFFFFFFF0u), {1, 2, 3, 4}));
    FmfMap map;
    // Reset after the file has been built, so that earlier requests do not count.
    largestNothrowArray = 0;
    EXPECT_EQ(map.Load(file.CPath()), -1);
    EXPECT_EQ(map.cells, nullptr);
    // The limit of 1 MiB leaves room for modest buffers. It sees requests through the nothrow
    // array form alone, so the check relies on the reader using that form.
    EXPECT_LT(largestNothrowArray, std::size_t{1} << 20);
}

// The same object is reused throughout: the second load must leave nothing of the 2 x 1 map, and
// the failed third one must clear the 1 x 3 map too.
TEST(FmfMap, LoadingAgainReplacesTheMapAndAFailureEmptiesIt) {
    const TempFile first(FmfBytes(Header(2, 1, 2), {1, 2}));
    const TempFile second(FmfBytes(Header(1, 3, 3), {5, 6, 7}));
    FmfMap map;
    ASSERT_EQ(map.Load(first.CPath()), 0);
    ASSERT_EQ(map.Load(second.CPath()), 0);
    EXPECT_EQ(map.GetMapWidth(), 1);
    EXPECT_EQ(map.GetMapHeight(), 3);
    EXPECT_EQ(CellOf(map, 0, 2), 7u);

    EXPECT_EQ(map.Load("/nonexistent/tinselwick/level.fmf"), -1);
    EXPECT_EQ(map.GetMapWidth(), 0);
    EXPECT_EQ(map.GetMapHeight(), 0);
    EXPECT_FALSE(Readable(map, 0, 0));
}

// A block shorter than the layer is accepted; the cells it does not hold cannot be read.
TEST(FmfMap, CellsBeyondAShortBlockAreUnreadable) {
    struct Case {
        std::uint8_t bits;
        std::uint32_t dataSize;
        int readableCells;  // of the 3 x 2 layer, in storage order
    };
    const Case cases[] = {
        {8, 4, 4}, {8, 0, 0}, {8, 6, 6}, {16, 5, 2}, {16, 6, 3}, {16, 1, 0}, {16, 12, 6},
    };
    for (const Case& c : cases) {
        // The file is as long as its header says, which is why these load while a block cut short
        // by the file's end does not.
        std::vector<std::uint8_t> data(c.dataSize, 1);
        const TempFile file(FmfBytes(Header(3, 2, c.dataSize, c.bits), data));
        FmfMap map;
        ASSERT_EQ(map.Load(file.CPath()), 0);
        // Words need two bytes, so an odd last byte is no cell: 5 bytes give 2 cells and 1 byte
        // gives none.
        EXPECT_EQ(map.StoredCellCount(), c.bits == 8 ? c.dataSize : c.dataSize / 2);
        for (int index = 0; index < 6; ++index) {
            EXPECT_EQ(Readable(map, index % 3, index / 3), index < c.readableCells)
                << "bits " << int(c.bits) << " dataSize " << c.dataSize << " cell " << index;
        }
    }
}

TEST(FmfMap, HostileSizesNeverReadOutsideTheBlock) {
    struct Case {
        // The smallest value is written as -0x7FFFFFFF - 1 below, since 0x80000000 does not fit a
        // 32-bit int.
        std::int32_t width;
        std::int32_t height;
    };
    // Negative and enormous sizes: only cells inside the 4-byte block may be read.
    const Case cases[] = {{-1, 5}, {5, -1}, {0x7FFFFFFF, 0x7FFFFFFF}, {-0x7FFFFFFF - 1, 2}, {0x40000000, 4}};
    for (const Case& c : cases) {
        // Two 16-bit cells, 1 and 2, are all the block holds. A size such as 0x40000000 x 4 is
        // 2^32 cells, which would wrap to 0 in 32-bit arithmetic.
        const TempFile file(FmfBytes(Header(c.width, c.height, 4, 16), {1, 0, 2, 0}));
        FmfMap map;
        ASSERT_EQ(map.Load(file.CPath()), 0);
        const int probes[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0x7FFFFFFE, 0}, {0, 0x7FFFFFFE}, {0x7FFFFFFE, 0x7FFFFFFE}};
        for (const auto& p : probes) {
            unsigned int value = 0;
            // A probe may succeed or fail, but a value above 2 cannot have come from the block.
            if (map.GetCell(p[0], p[1], value)) {
                EXPECT_LE(value, 2u);
            }
        }
        unsigned int value = 0;
        // The second word is readable where the dimensions admit column 1 of row 0: true for the
        // two enormous sizes, false for the three with a negative side.
        EXPECT_EQ(map.GetCell(1, 0, value), c.width > 1 && c.height > 0);
        EXPECT_FALSE(map.GetCell(-1, 0, value));
        EXPECT_FALSE(map.GetCell(0, -1, value));
    }
}

}  // namespace
