// Picture grids through the platform (recording backend, real image store).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ImageStore.h"
#include "platform/Platform.h"
#include "platform/Recording.h"
#include "support/TestMap.h"
#include "tests/platform/ImageFixtures.h"

namespace {

using PlatformTest::EncodePattern;
using PlatformTest::Encoding;
using PlatformTest::PatternPixel;

// Gives each test a freshly started platform on the recording backend, and helpers that look into
// the image store by handle.
class ImageGrid : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is chosen and its recordings cleared before the platform starts. Tests that
        // count calls, such as those expecting exactly one, rely on this.
        Platform::UseBackend(Platform::BackendKind::Recording);
        Platform::Recording::Reset();
        ASSERT_EQ(Platform::PlatformInit(), 0);
    }
    void TearDown() override { Platform::PlatformEnd(); }

    // Returns a reference, so a missing handle needs something to refer to: the test is marked
    // failed and an empty static cell is handed out, which spares the callers a null check.
    static const Platform::ImageStore::Cell& CellOf(int handle) {
        const Platform::ImageStore::Cell* cell = Platform::Images().Find(handle);
        EXPECT_NE(cell, nullptr) << "handle " << handle;
        static const Platform::ImageStore::Cell none;
        return cell != nullptr ? *cell : none;
    }

    // Every pixel of the cell equals the pattern at its place in the picture.
    static void ExpectPatternCell(int handle, int left, int top) {
        const auto& cell = CellOf(handle);
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                // Pixels are packed row by row at the cell's own width, so a cell cut to 6 columns
                // has 6 pixels a row, not 32. ASSERT stops at the first wrong pixel instead of
                // reporting hundreds.
                ASSERT_EQ(cell.pixels[static_cast<std::size_t>(y * cell.width + x)], PatternPixel(left + x, top + y))
                    << "handle " << handle << " at " << x << "," << y;
            }
        }
    }
};

// A 70 x 50 picture cut into 3 x 2 cells of 32 x 32: the right column and the bottom row are
// cut short at the picture's edge.
TEST_F(ImageGrid, CutsCellsRowByRowAndShortensThoseAtTheEdges) {
    TestSupport::TempFile file(EncodePattern(70, 50, Encoding::Bmp24));
    std::array<int, 6> handles{};
    ASSERT_EQ(Platform::LoadImageGrid(file.CPath(), 6, 3, 2, 32, 32, handles.data()), 0);

    struct Expected { int left, top, width, height; };
    // Cells count along the row first, so index 3 starts the second row. The cut sizes are what
    // remains of the picture: 70 - 64 = 6 columns and 50 - 32 = 18 rows.
    const Expected expected[6] = {{0, 0, 32, 32},  {32, 0, 32, 32},  {64, 0, 6, 32},
                                  {0, 32, 32, 18}, {32, 32, 32, 18}, {64, 32, 6, 18}};
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const auto& cell = CellOf(handles[i]);
        EXPECT_EQ(cell.width, expected[i].width) << "cell " << i;
        EXPECT_EQ(cell.height, expected[i].height) << "cell " << i;
        ExpectPatternCell(handles[i], expected[i].left, expected[i].top);
    }
    // Handles of one grid are consecutive. The check after the failed loads below builds on this
    // numbering.
    for (std::size_t i = 1; i < handles.size(); ++i) EXPECT_EQ(handles[i], handles[i - 1] + 1);
}

TEST_F(ImageGrid, FailsWithoutKeepingAnythingWhenACellStartsOutsideThePicture) {
    TestSupport::TempFile file(EncodePattern(64, 32, Encoding::Bmp24));
    // -7 is neither a handle nor the error result, so finding it afterwards shows that the failed
    // load left the caller's array alone.
    std::array<int, 3> handles = {-7, -7, -7};
    // Third cell of a row of 32-pixel cells starts at x = 64, the picture's width.
    EXPECT_EQ(Platform::LoadImageGrid(file.CPath(), 3, 3, 1, 32, 32, handles.data()), -1);
    EXPECT_EQ(handles, (std::array<int, 3>{-7, -7, -7}));
    // Same for a second row below a 32-pixel-high picture.
    EXPECT_EQ(Platform::LoadImageGrid(file.CPath(), 4, 2, 2, 32, 32, handles.data()), -1);

    std::array<int, 2> ok{};
    ASSERT_EQ(Platform::LoadImageGrid(file.CPath(), 2, 2, 1, 32, 32, ok.data()), 0);
    // Had a failed load kept cells, the last of them would hold the number just before the first
    // good handle.
    EXPECT_EQ(Platform::Images().Find(ok[0] - 1), nullptr) << "a failed load must not have added cells";
}

TEST_F(ImageGrid, RejectsMeaninglessGridArguments) {
    TestSupport::TempFile file(EncodePattern(64, 64, Encoding::Bmp24));
    int handles[8] = {};
    struct Case { int total, columns, rows, cellW, cellH; };
    // A zero or negative value in any one argument is refused, as is asking for more cells than
    // the grid has: 5 from 2 x 2. Asking for fewer is not among the errors.
    const Case cases[] = {{0, 1, 1, 32, 32}, {1, 0, 1, 32, 32}, {1, 1, 0, 32, 32}, {1, 1, 1, 0, 32},
                          {1, 1, 1, 32, -1}, {5, 2, 2, 16, 16}, {-1, 1, 1, 8, 8}};
    for (const Case& c : cases) {
        EXPECT_EQ(Platform::LoadImageGrid(file.CPath(), c.total, c.columns, c.rows, c.cellW, c.cellH, handles), -1)
            << c.total << " cells, " << c.columns << " x " << c.rows << " of " << c.cellW << " x " << c.cellH;
    }
    // These two calls have a sound grid, so the null result array and the missing file are the
    // sole reasons to fail.
    EXPECT_EQ(Platform::LoadImageGrid(file.CPath(), 1, 1, 1, 32, 32, nullptr), -1);
    EXPECT_EQ(Platform::LoadImageGrid("no/such/picture.bmp", 1, 1, 1, 32, 32, handles), -1);
}

TEST_F(ImageGrid, DecodesEveryFileFormatToTheSamePixels) {
    struct Case { const char* name; std::vector<std::uint8_t> bytes; bool exact; };
    const Case cases[] = {
        {"BMP 24-bit", EncodePattern(40, 24, Encoding::Bmp24), true},
        {"BMP 32-bit", EncodePattern(40, 24, Encoding::Bmp32), true},
        {"PNG", EncodePattern(40, 24, Encoding::Png), true},
        {"TGA", PlatformTest::MakeTga24(40, 24), true},
        {"JPEG", EncodePattern(40, 24, Encoding::Jpeg), false},
    };
    for (const Case& c : cases) {
        // ExpectPatternCell knows just a handle; the trace adds the format's name to failures
        // reported from inside it.
        SCOPED_TRACE(c.name);
        TestSupport::TempFile file(c.bytes);
        int handle = -1;
        // One 64 x 64 cell over a 40 x 24 picture is cut to the picture's size, so the cell holds
        // the whole picture and nothing more.
        ASSERT_EQ(Platform::LoadImageGrid(file.CPath(), 1, 1, 1, 64, 64, &handle), 0);
        const auto& cell = CellOf(handle);
        ASSERT_EQ(cell.width, 40);
        ASSERT_EQ(cell.height, 24);
        if (c.exact) {
            ExpectPatternCell(handle, 0, 0);
            continue;
        }
        // Lossy: every channel near the pattern.
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 40; ++x) {
                const std::uint32_t got = cell.pixels[static_cast<std::size_t>(y * 40 + x)];
                const std::uint32_t want = PatternPixel(x, y);
                for (int shift : {0, 8, 16}) {
                    // The channels are turned into signed ints before subtracting, since an
                    // unsigned difference would wrap round when the decoded value is the smaller
                    // one.
                    const int a = static_cast<int>((got >> shift) & 255), b = static_cast<int>((want >> shift) & 255);
                    ASSERT_LE(std::abs(a - b), 12) << x << "," << y;
                }
                // JPEG has no alpha channel, so the tolerance does not apply here: the decoder
                // must supply exactly 255.
                ASSERT_EQ(got >> 24, 0xFFu);
            }
        }
    }
}

TEST_F(ImageGrid, PngAlphaIsKept) {
    // Bmp32 and PNG keep the alpha byte of the surface; the pattern is opaque, so make one that is not.
    const std::string path = PlatformTest::ScratchPath("alpha.png");
    // Red at alpha 0x80 keeps its full 0xFF, so a decoder that multiplied colour by alpha would
    // fail here, as would one that forced pixels opaque.
    ASSERT_TRUE(Platform::SdlTestHooks::WriteTestPicture(path, Encoding::Png, 2, 1, {0x80FF0000u, 0x00000000u}));
    int handle = -1;
    ASSERT_EQ(Platform::LoadImageGrid(path.c_str(), 1, 1, 1, 2, 1, &handle), 0);
    // The file can go before the pixels are compared, because the store no longer needs it once
    // the load has returned.
    std::remove(path.c_str());
    EXPECT_EQ(CellOf(handle).pixels, (std::vector<std::uint32_t>{0x80FF0000u, 0x00000000u}));
}

TEST_F(ImageGrid, MemoryGridDoesNotDependOnTheCallersBuffer) {
    // Allocated on the heap so that the buffer can really be freed before the cells are looked at.
    auto* buffer = new std::vector<std::uint8_t>(EncodePattern(16, 16, Encoding::Bmp24));
    std::array<int, 4> handles{};
    ASSERT_EQ(Platform::CreateImageGridFromMemory(buffer->data(), buffer->size(), 4, 2, 2, 8, 8, handles.data()), 0);
    // Overwriting comes before freeing because freed memory often keeps its old contents. A store
    // that held on to the pointer, or put off decoding, would then meet 0xAB bytes.
    std::fill(buffer->begin(), buffer->end(), 0xAB);
    delete buffer;
    ExpectPatternCell(handles[0], 0, 0);
    // The last cell of the 2 x 2 grid starts at 8,8, so the first and last cells together span the
    // picture.
    ExpectPatternCell(handles[3], 8, 8);
    EXPECT_EQ(Platform::Recording::CallsNamed("CreateImageGridFromMemory").size(), 1u);
}

TEST_F(ImageGrid, DeleteAllInvalidatesHandlesAndNeverReusesThem) {
    TestSupport::TempFile file(EncodePattern(16, 8, Encoding::Png));
    std::array<int, 2> first{};
    ASSERT_EQ(Platform::LoadImageGrid(file.CPath(), 2, 2, 1, 8, 8, first.data()), 0);
    EXPECT_NE(first[0], 0) << "handle 0 is kept free so that a zeroed cell names no picture";
    Platform::DeleteAllImages();
    EXPECT_EQ(Platform::Images().Find(first[0]), nullptr);
    EXPECT_EQ(Platform::Images().Find(first[1]), nullptr);

    std::array<int, 2> second{};
    ASSERT_EQ(Platform::LoadImageGrid(file.CPath(), 2, 2, 1, 8, 8, second.data()), 0);
    // Numbering goes on after a delete instead of starting over. An old handle still held
    // somewhere then finds nothing, rather than a different picture.
    EXPECT_GT(second[0], first[1]);
    EXPECT_NE(Platform::Images().Find(second[0]), nullptr);
    EXPECT_EQ(Platform::Images().Find(first[0]), nullptr);
    EXPECT_EQ(Platform::Recording::CallsNamed("DeleteAllImages").size(), 1u);
}

TEST_F(ImageGrid, AFailureLogsOneLineOnlyWhenLoggingIsOn) {
    int handle = -1;
    ::testing::internal::CaptureStderr();
    // Logging is off at this point, so the same missing file that is reported below must leave
    // stderr empty.
    Platform::LoadImageGrid("no/such/picture.bmp", 1, 1, 1, 8, 8, &handle);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    // The picture is 8 pixels wide, so the second of two 8-pixel cells starts at its edge. The
    // loop thus covers two different failures: a file that cannot be opened and one that decodes
    // but does not fit the grid.
    TestSupport::TempFile small(EncodePattern(8, 8, Encoding::Png));
    Platform::SetLogOutput(true);
    for (const char* path : {"no/such/picture.bmp", small.CPath()}) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Platform::LoadImageGrid(path, 2, 2, 1, 8, 8, &handle), -1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        // Counting line ends catches a failure reported twice, once where it arose and again by
        // its caller.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
    }
    // Put back to off, the state the first half of this test expects to find.
    Platform::SetLogOutput(false);
}

TEST_F(ImageGrid, LoadsAreRecordedWithTheirArguments) {
    TestSupport::TempFile file(EncodePattern(8, 8, Encoding::Bmp24));
    int handle = -1;
    Platform::LoadImageGrid(file.CPath(), 1, 1, 1, 8, 8, &handle);
    const auto calls = Platform::Recording::CallsNamed("LoadImageGrid");
    ASSERT_EQ(calls.size(), 1u);
    // The numbers are recorded in argument order: total, columns, rows, cell width, cell height.
    // The path goes into the text field, and the result pointer is not recorded.
    EXPECT_EQ(calls[0].ints, (std::vector<long long>{1, 1, 1, 8, 8}));
    EXPECT_EQ(calls[0].text, file.Path());
}

}  // namespace
