// Stage set-up from the level file, the tile attribute table, spawn points, start and drawing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "framework/Application.h"
#include "framework/levelfile/FmfMap.h"
#include "framework/resources/Resources.h"
#include "platform/Platform.h"
#include "platform/Recording.h"
#include "support/TestMap.h"
#include "world/Fixed.h"
#include "world/Stage.h"
#include "world/WorldContext.h"

using Game::Stage;
using TestSupport::TestStage;

namespace {

// Runs SetupStage in a scratch directory holding Resource/level/01.fmf, with mapchip cell 0
// of the given size; puts the working directory and the cell back afterwards.
class LevelDirectory : public ::testing::Test {
protected:
    // The global cell and the working directory are saved before anything changes, because
    // TearDown has nothing else to restore them from. The test's own name is part of the directory
    // name, so a level written by one test is not found by the one that needs it missing.
    void SetUp() override {
        savedCell = Framework::Rc::mapchip[0];
        savedDirectory = std::filesystem::current_path();
        directory = std::filesystem::temp_directory_path() /
                    ("tinselwick-level-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory / "Resource" / "level");
        // SetupStage is given no path, so the level is found through the working directory; this
        // has to happen before the test body calls it.
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        // Leave the scratch directory before deleting it: Windows does not remove a directory that
        // is some process's current one.
        std::filesystem::current_path(savedDirectory);
        std::filesystem::remove_all(directory);
        Framework::Rc::mapchip[0] = savedCell;
    }
    void WriteLevel(const std::vector<std::uint8_t>& bytes) {
        // Binary mode matters: the spawn code 10 is also the line feed byte, which text mode on
        // Windows would write as two bytes and so shift every cell after it. The stream closes at
        // the end of the function, so the level is complete on disk before SetupStage reads it.
        std::ofstream out(directory / "Resource" / "level" / "01.fmf", std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // SetupStage takes the tile size from this global cell, so call this before it.
    void SetTileSize(int width, int height) {
        Framework::Rc::mapchip[0].width = width;
        Framework::Rc::mapchip[0].height = height;
    }

    Framework::Rc::ImageCell savedCell;
    std::filesystem::path savedDirectory;
    std::filesystem::path directory;
};

TEST_F(LevelDirectory, SetupStageReadsLevelOneWithTheMapchipTileSize) {
    WriteLevel(TestSupport::FmfFromCodes(TestSupport::CodesOf({"..S..", "P....", "#####"})));
    SetTileSize(32, 32);
    Stage stage;
    ASSERT_EQ(Game::SetupStage(stage), 0);
    ASSERT_NE(stage.map, nullptr);
    EXPECT_EQ(stage.columnCount, 5);
    EXPECT_EQ(stage.rowCount, 3);
    EXPECT_EQ(stage.tileWidth, 32);
    EXPECT_EQ(stage.tileHeight, 32);
    // 5 columns of 32 pixels make 160, 3 rows of 32 make 96.
    EXPECT_EQ(stage.pixelWidth, 160);
    EXPECT_EQ(stage.pixelHeight, 96);
    EXPECT_EQ(stage.outsideCode, 241);
    // Fatal on purpose: with no spawn point found, entry 0 below would hold nothing worth
    // comparing.
    ASSERT_EQ(stage.spawnCount, 1);
    EXPECT_EQ(stage.spawnPoints[0].column, 2);
    EXPECT_EQ(stage.spawnPoints[0].row, 0);
    EXPECT_TRUE(stage.tileInfo[16].solid);
}

// No level is written here, while the tile size is valid, so the failure can only come from the
// file. The tile size staying 0 and code 16 staying non-solid show that a failed set-up fills in
// neither the measures nor the attribute table.
TEST_F(LevelDirectory, MissingLevelFailsButTheStageOwnsAnEmptyMap) {
    SetTileSize(32, 32);
    Stage stage;
    EXPECT_EQ(Game::SetupStage(stage), -1);
    ASSERT_NE(stage.map, nullptr);
    EXPECT_EQ(stage.map->GetMapWidth(), 0);
    EXPECT_EQ(stage.tileWidth, 0);
    EXPECT_EQ(stage.outsideCode, 0);
    EXPECT_FALSE(stage.tileInfo[16].solid);
}

TEST_F(LevelDirectory, MissingMapchipPictureRefusesTheStage) {
    WriteLevel(TestSupport::FmfFromCodes(TestSupport::CodesOf({"S#"})));
    // The level itself is readable and holds a spawn marker, so only the size can cause the
    // refusal. Each pair has at least one side that is zero or negative; one good side is not
    // enough.
    const int sizes[][2] = {{0, 0}, {0, 32}, {32, 0}, {-32, 32}};
    for (const auto& size : sizes) {
        SetTileSize(size[0], size[1]);
        Stage stage;
        EXPECT_EQ(Game::SetupStage(stage), -1) << size[0] << " x " << size[1];
        EXPECT_EQ(stage.tileWidth, 0);
        EXPECT_EQ(stage.spawnCount, 0);
    }
}

// Positions are 24.8 fixed point (about 8,388,607 pixels either way): a level must stay
// 4096 pixels inside that, 8,384,512 pixels (262,016 tiles of 32) at most.
TEST(StageSetup, MapsBeyondTheFixedPointRangeAreRefused) {
    struct Case {
        std::int32_t width, height;
        int result;
        // Rows that leave this out use 32; the 4096 rows show that the limit is on pixels and not
        // on the number of tiles.
        int tileSize = 32;
    };
    // Several products would pass a check made after 32-bit multiplication: 0x04000000 * 32 is
    // 2^31, just past the largest int, and -0x04000001 * 32 wraps to a positive value. At the
    // limit itself, 262016 * 32 and 2047 * 4096 are both exactly 8,384,512 and pass, while 262017
    // * 32 is 32 pixels too many. Negative sizes are bounded in the same way, so -1 by -1 passes
    // and -262017 does not.
    const Case cases[] = {
        {0x7FFFFFFF, 1, -1}, {1, 0x04000000, -1}, {-0x04000001, 1, -1},
        {0x03FFFFFF, 0x03FFFFFF, -1},  // fits 32 bits, but not the positions
        {262017, 1, -1}, {1, 262017, -1}, {-262017, 1, -1}, {2049, 1, -1, 4096},
        {262016, 262016, 0}, {1, 262016, 0}, {2047, 1, 0, 4096}, {-1, -1, 0},  // accepted as read
    };
    for (const Case& c : cases) {
        TestSupport::FmfHeader header;
        header.mapWidth = c.width;
        header.mapHeight = c.height;
        header.layerCount = 0;  // nothing to scan
        const TestSupport::TempFile file(TestSupport::FmfBytes(header));
        Stage stage;
        EXPECT_EQ(Game::SetupStageFromFile(stage, file.CPath(), c.tileSize, c.tileSize), c.result)
            << c.width << " x " << c.height << " tiles of " << c.tileSize;
        if (c.result == 0) {
            // The product is formed only for accepted rows, where it fits an int; for a refused
            // row such as 0x7FFFFFFF * 32 the multiplication in the test would itself overflow.
            EXPECT_EQ(stage.pixelWidth, c.width * c.tileSize);
        } else {
            // A refused map must leave no measures behind, even though its header was read without
            // trouble.
            EXPECT_EQ(stage.pixelWidth, 0);
            EXPECT_EQ(stage.columnCount, 0);
        }
    }
}

TEST(StageSetup, AStartAtTheFarEdgeOfTheLargestLevelFitsAndOneBeyondIsRefused) {
    for (const int columns : {262016, 262017}) {
        std::vector<std::uint8_t> cells(static_cast<std::size_t>(columns), 0);
        // The only start marker sits in the last cell, so the search has to run through the whole
        // row to find it.
        cells.back() = 240;
        TestSupport::FmfHeader header;
        header.mapWidth = columns;
        header.mapHeight = 1;
        header.dataSize = static_cast<std::uint32_t>(columns);
        const TestSupport::TempFile file(TestSupport::FmfBytes(header, cells));
        Stage stage;
        const int result = Game::SetupStageFromFile(stage, file.CPath(), 32, 32);
        if (columns == 262016) {
            ASSERT_EQ(result, 0);
            int x = 0;
            int y = 0;
            Game::FindPlayerStart(stage, x, y);
            // For 262016 columns this is 262015 * 32 + 16 = 8,384,496.
            EXPECT_EQ(x, (columns - 1) * 32 + 16);
            // The round trip through fixed point would not give x back if the shift overflowed.
            // Here 8,384,496 * 256 is 2,146,430,976, still below the 32-bit limit of
            // 2,147,483,647.
            EXPECT_EQ(Game::Fixed::ToPixel(Game::Fixed::FromPixel(x)), x) << "the start as a position";
        } else {
            EXPECT_EQ(result, -1);
        }
    }
}

TEST(StageSetup, VastHeaderCostsOnlyItsData) {
    // 2^36 cells claimed, four stored: the scans end with the data block.
    TestSupport::FmfHeader header;
    header.mapWidth = 262016;
    header.mapHeight = 262016;
    header.dataSize = 4;
    // The four stored bytes are columns 0 to 3 of row 0: a spawn marker at column 2 and a start
    // marker at column 3, whose centre is 3 * 32 + 16 = 112 across and 16 down.
    const TestSupport::TempFile file(TestSupport::FmfBytes(header, {0, 0, 10, 240}));
    Stage stage;
    ASSERT_EQ(Game::SetupStageFromFile(stage, file.CPath(), 32, 32), 0);
    ASSERT_EQ(stage.spawnCount, 1);
    EXPECT_EQ(stage.spawnPoints[0].column, 2);
    int x = 0;
    int y = 0;
    Game::FindPlayerStart(stage, x, y);
    EXPECT_EQ(x, 3 * 32 + 16);
    EXPECT_EQ(y, 16);
}

TEST(StageTileTable, ThirtyTwoPixelTilesGiveTheDesignedBoxes) {
    struct Row {
        int code, offsetX, offsetY, widthAdjust, heightAdjust;
    };
    // Offsets move the centre of the tile's box and adjustments change its full size, so both are
    // needed to keep one edge in place. Code 20: the centre goes from 16 to 8 and the height from
    // 32 to 16, giving pixels 0 to 16, the upper half. Code 31: centre 30 and height 4, giving 28
    // to 32. Code 32 does the same sideways, with pixels 0 to 16 as the left half.
    const Row solidRows[] = {
        {16, 0, 0, 0, 0},     {17, 0, -2, 0, -4},   {18, 0, -4, 0, -8},    {19, 0, -6, 0, -12},
        {20, 0, -8, 0, -16},  {21, 0, -10, 0, -20}, {22, 0, -12, 0, -24},  {23, 0, -14, 0, -28},
        {24, 0, 0, 0, 0},     {25, 0, 2, 0, -4},    {26, 0, 4, 0, -8},     {27, 0, 6, 0, -12},
        {28, 0, 8, 0, -16},   {29, 0, 10, 0, -20},  {30, 0, 12, 0, -24},   {31, 0, 14, 0, -28},
        {32, -8, 0, -16, 0},  {33, 8, 0, -16, 0},   {34, 0, -8, 0, -16},   {241, 0, 0, 0, 0},
    };
    TestStage stage({"."});
    // The total equals the number of rows above. Together with the check that each listed code is
    // solid, it proves that no other code is.
    int solidCount = 0;
    for (int code = 0; code < 256; ++code) solidCount += stage->tileInfo[code].solid ? 1 : 0;
    EXPECT_EQ(solidCount, 20);
    for (const Row& row : solidRows) {
        const Game::TileInfo& info = stage->tileInfo[row.code];
        EXPECT_TRUE(info.solid) << "code " << row.code;
        EXPECT_EQ(info.offsetX, row.offsetX) << "code " << row.code;
        EXPECT_EQ(info.offsetY, row.offsetY) << "code " << row.code;
        EXPECT_EQ(info.widthAdjust, row.widthAdjust) << "code " << row.code;
        EXPECT_EQ(info.heightAdjust, row.heightAdjust) << "code " << row.code;
    }
}

TEST(StageTileTable, OtherTileSizesTruncateTowardZero) {
    // 20 x 12 tiles: k*h/16 and k*h/8 have fractions that must be dropped.
    struct Row {
        int code, offsetX, offsetY, widthAdjust, heightAdjust;
    };
    // The negative rows tell truncation from rounding down: for code 17 the offset -12/16 must be
    // 0, not -1, and the height change -12/8 must be -1, not -2. Codes 32 to 34 use quarters and
    // halves of the tile: 20/4 = 5, 20/2 = 10, 12/4 = 3, 12/2 = 6.
    const Row rows[] = {
        {17, 0, 0, 0, -1},   // 12/16 = 0, 12/8 = 1
        {19, 0, -2, 0, -4},  // 36/16 = 2, 36/8 = 4
        {23, 0, -5, 0, -10}, // 84/16 = 5, 84/8 = 10
        {27, 0, 2, 0, -4},   {31, 0, 5, 0, -10},
        {32, -5, 0, -10, 0}, {33, 5, 0, -10, 0}, {34, 0, -3, 0, -6},
    };
    TestStage stage({"."}, {}, 20, 12);
    for (const Row& row : rows) {
        const Game::TileInfo& info = stage->tileInfo[row.code];
        EXPECT_EQ(info.offsetX, row.offsetX) << "code " << row.code;
        EXPECT_EQ(info.offsetY, row.offsetY) << "code " << row.code;
        EXPECT_EQ(info.widthAdjust, row.widthAdjust) << "code " << row.code;
        EXPECT_EQ(info.heightAdjust, row.heightAdjust) << "code " << row.code;
    }
}

TEST(StageStart, FirstStartTileGivesItsPixelCentre) {
    // Three start tiles compete. The first in row order wins, column 3 of row 5, so the centre is
    // 3 * 32 + 16 = 112 and 5 * 32 + 16 = 176.
    TestStage stage({
        "........",
        "........",
        "........",
        "........",
        "........",
        "...P..P.",
        "......P.",
    });
    int x = -1;
    int y = -1;
    Game::FindPlayerStart(stage.stage, x, y);
    EXPECT_EQ(x, 112);
    EXPECT_EQ(y, 176);
}

TEST(StageStart, NoStartTileLeavesZero) {
    TestStage stage({"S..#", "####"});
    // Starting from -1 shows that FindPlayerStart writes the zeros itself when it finds nothing,
    // so callers need not preset the values.
    int x = -1;
    int y = -1;
    Game::FindPlayerStart(stage.stage, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(StageStart, OddTileSizeHalvesTruncated) {
    TestStage stage({"..", ".P"}, {}, 15, 9);
    int x = 0;
    int y = 0;
    Game::FindPlayerStart(stage.stage, x, y);
    // The start is at column 1, row 1: one whole tile plus half a tile rounded down, 15 / 2 = 7
    // and 9 / 2 = 4.
    EXPECT_EQ(x, 15 + 7);
    EXPECT_EQ(y, 9 + 4);
}

TEST(StageSpawns, FirstSixteenInRowOrderAreKept) {
    // The map holds 6 + 5 + 7 = 18 markers, two more than are kept. The ones dropped are the last
    // in scan order, columns 5 and 6 of row 3.
    TestStage stage({
        "S.S.S.S.S.S",
        "...........",
        ".S.S.S.S.S.",
        "SSSSSSS....",
    });
    ASSERT_EQ(stage->spawnCount, 16);
    const Game::SpawnPoint expected[16] = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}, {10, 0}, {1, 2}, {3, 2},
                                           {5, 2}, {7, 2}, {9, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(stage->spawnPoints[i].column, expected[i].column) << i;
        EXPECT_EQ(stage->spawnPoints[i].row, expected[i].row) << i;
    }
}

TEST(StageSpawns, WideCodesAboveByteRangeAreNoMarkers) {
    // 0x10A, 0x1F0 and 0x101 share their low byte with spawn, start and a drawn tile.
    auto stage = TestStage::FromCodes({{0x10A, 0x1F0, 0x101}, {10, 0, 0}});
    // Only the plain 10 in the second row counts. A scan that cut codes down to a byte would find
    // a second spawn point in row 0, and a start at column 1 there.
    EXPECT_EQ(stage->spawnCount, 1);
    EXPECT_EQ(stage->spawnPoints[0].row, 1);
    int x = -1;
    int y = -1;
    Game::FindPlayerStart(stage.stage, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST(StageSpawns, MapWithoutLayersHasNoMarkers) {
    TestSupport::FmfHeader header;
    header.mapWidth = 2;
    header.mapHeight = 1;
    header.dataSize = 2;
    header.layerCount = 0;
    // The data bytes are a spawn and a start code, so a scan that ignored the layer count would
    // find both. The map's own measures are still taken over.
    const TestSupport::TempFile file(TestSupport::FmfBytes(header, {10, 240}));
    Stage stage;
    ASSERT_EQ(Game::SetupStageFromFile(stage, file.CPath(), 32, 32), 0);
    EXPECT_EQ(stage.columnCount, 2);
    EXPECT_EQ(stage.spawnCount, 0);
    int x = -1;
    int y = -1;
    Game::FindPlayerStart(stage, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

class StageDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::UseBackend(Platform::BackendKind::Recording);
        ASSERT_EQ(Platform::PlatformInit(), 0);
        for (int code = 0; code < 256; ++code) {
            saved[code] = Framework::Rc::mapchip[code];
            // Each picture gets a handle that tells its code, so a recorded draw call shows which
            // tile it drew: handle 1047 is code 47.
            Framework::Rc::mapchip[code].handle = 1000 + code;
        }
        savedOffset = Game::ScrollOffset;
        Game::Context = {1024, 768, false, 0};
    }
    void TearDown() override {
        for (int code = 0; code < 256; ++code) Framework::Rc::mapchip[code] = saved[code];
        Game::ScrollOffset = savedOffset;
        Game::Context = {};
        Platform::PlatformEnd();
    }
    Framework::Rc::ImageCell saved[256];
    Game::ScreenOffset savedOffset;
};

// Cells are drawn only where they can reach the screen: every tile that overlaps it is drawn,
// in the usual order, and none lies more than a tile beyond it.
TEST_F(StageDrawing, OnlyCellsThatCanReachTheScreenAreDrawn) {
    // Every cell holds the drawable code 1, so a cell without a draw call was left out because of
    // its place and not its code. The map is 400 * 32 = 12800 pixels wide and 300 * 32 = 9600
    // high.
    std::vector<std::vector<unsigned int>> codes(300, std::vector<unsigned int>(400, 1));
    auto stage = TestStage::FromCodes(codes);
    // In turn: the map's top left corner, an inside view, one with both edges cutting through
    // tiles, the exact bottom right corner, a map that begins inside the screen, and one scrolled
    // away entirely, its right edge at 12800 - 20000 = -7200.
    const Game::ScreenOffset offsets[] = {{0, 0}, {-5000, -3000}, {-5013, -3007}, {-(400 * 32 - 1024), -(300 * 32 - 768)},
                                          {700, 500}, {-20000, 0}};
    for (const Game::ScreenOffset offset : offsets) {
        Game::ScrollOffset = offset;
        Platform::Recording::ClearCalls();
        Game::DrawStage(stage.stage, 1024, 768);
        const auto calls = Platform::Recording::CallsNamed("DrawImageRotated");
        std::size_t overlapping = 0;
        for (int row = 0; row < 300; ++row) {
            for (int column = 0; column < 400; ++column) {
                const int left = column * 32 + offset.x;
                const int top = row * 32 + offset.y;
                // This counts the visible cells by looking at all of them, independently of how
                // DrawStage picks its range. The comparisons are strict, so a cell that only
                // touches the screen's edge does not count.
                overlapping += left < 1024 && left + 32 > 0 && top < 768 && top + 32 > 0;
            }
        }
        std::size_t drawnOverlapping = 0;
        long long previous = -1;
        for (const auto& call : calls) {
            // Calls carry the centre of the tile; half a tile less gives its left and top edges.
            const long long left = call.ints[0] - 16;
            const long long top = call.ints[1] - 16;
            EXPECT_TRUE(left >= -64 && left < 1024 + 32 && top >= -64 && top < 768 + 32)
                << "a cell far off the screen at " << left << ", " << top;
            drawnOverlapping += left < 1024 && left + 32 > 0 && top < 768 && top + 32 > 0;
            // Turns the position back into row * 400 + column. With offset -5000, a left edge of
            // -8 is column 4992 / 32 = 156. Because the number must strictly rise, no cell can be
            // drawn twice, and the equal counts below then mean that every visible cell was drawn
            // exactly once.
            const long long order = (top - offset.y) / 32 * 400 + (left - offset.x) / 32;
            EXPECT_GT(order, previous) << "rows from the top, each from the left";
            previous = order;
        }
        EXPECT_EQ(drawnOverlapping, overlapping) << offset.x << ", " << offset.y;
    }
}

TEST_F(StageDrawing, DrawsCodesOneToFortySevenCentredWithTheScroll) {
    // Codes 1 and 47 are the ends of the drawn range and 48 is just past it. Code 10 is drawn
    // although it also marks a spawn point, and 0x101 must not pass for code 1.
    auto stage = TestStage::FromCodes({{0, 1, 47, 48}, {240, 10, 0x101, 34}});
    Game::ScrollOffset = {-40, 7};
    Platform::Recording::ClearCalls();
    EXPECT_EQ(Game::DrawStage(stage.stage, 1024, 768), 0);
    const auto calls = Platform::Recording::CallsNamed("DrawImageRotated");
    struct Expected {
        long long x, y, handle;
    };
    const Expected expected[] = {
        {32 + 16 - 40, 16 + 7, 1001},
        {64 + 16 - 40, 16 + 7, 1047},
        {32 + 16 - 40, 48 + 7, 1010},
        {96 + 16 - 40, 48 + 7, 1034},
    };
    // Fatal, because the loop indexes the expected list by call number and must not run past its
    // end.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // ints: x, y, handle, transparent, flip; reals: scale, angle
        EXPECT_EQ(calls[i].ints, (std::vector<long long>{expected[i].x, expected[i].y, expected[i].handle, 1, 0}))
            << "call " << i;
        EXPECT_EQ(calls[i].reals, (std::vector<double>{1.0, 0.0})) << "call " << i;
    }
}

TEST_F(StageDrawing, EmptyStageDrawsNothing) {
    // Two kinds of empty stage are covered: one never set up, and one with a size but no layers,
    // whose data bytes would all be drawable. The calls are cleared once, so the last check covers
    // both.
    Stage unset;
    Platform::Recording::ClearCalls();
    EXPECT_EQ(Game::DrawStage(unset, 1024, 768), 0);
    TestSupport::FmfHeader header;
    header.mapWidth = 3;
    header.mapHeight = 3;
    header.dataSize = 9;
    header.layerCount = 0;
    const TestSupport::TempFile file(TestSupport::FmfBytes(header, std::vector<std::uint8_t>(9, 1)));
    Stage noLayers;
    ASSERT_EQ(Game::SetupStageFromFile(noLayers, file.CPath(), 32, 32), 0);
    EXPECT_EQ(Game::DrawStage(noLayers, 1024, 768), 0);
    EXPECT_TRUE(Platform::Recording::CallsNamed("DrawImageRotated").empty());
}

TEST(TestStageHelper, PublishesTheStageAndRestoresThePreviousOne) {
    Game::Stage* before = Game::CurrentStage;
    {
        TestStage outer({"#"});
        EXPECT_EQ(Game::CurrentStage, &outer.stage);
        {
            TestStage inner({".."});
            EXPECT_EQ(Game::CurrentStage, &inner.stage);
        }
        // Ending the inner stage must bring back the outer one and not just clear the pointer;
        // nested stages therefore have to end in reverse order, as scopes do.
        EXPECT_EQ(Game::CurrentStage, &outer.stage);
    }
    EXPECT_EQ(Game::CurrentStage, before);
    // A character without a tile code and rows of unequal length are both refused by an exception,
    // so a mistyped test map cannot pass as a different level.
    EXPECT_THROW(TestStage({"#?"}), std::invalid_argument);
    EXPECT_THROW(TestStage({"##", "#"}), std::invalid_argument);
}

}  // namespace
