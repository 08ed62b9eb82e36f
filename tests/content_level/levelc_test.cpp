// The level compiler: a small good level read back with the game's FMF reader, and clear
// file:line:column errors (with no output file) for broken ones.
#include <gtest/gtest.h>

#include <string>

#include "content_audio/ContentFiles.h"
#include "framework/levelfile/FmfMap.h"

namespace {

using ContentTest::Quoted;
using ContentTest::ScratchFolder;

const char* const Legend =
    "# a tiny test level\n"
    "legend\n"
    ".  0   sky\n"
    "=  16  ground\n"
    "S  10  door\n"
    "@  240 start\n"
    "k  1   brick\n"
    "\n"
    "map\n";

// Writes the text as level.txt and has levelc turn it into level.fmf in the same folder. The
// caller keeps the folder, so it can open the result or check that there is none.
ContentTest::ToolRun Compile(const ScratchFolder& folder, const std::string& text) {
    auto source = folder.Write("level.txt", text);
    return ContentTest::Run(Quoted(ContentTest::ToolPath("levelc")) + " " + Quoted(source) + " " +
                            Quoted(folder.path / "level.fmf"));
}

TEST(Levelc, WritesTheMapCellByCellAsTheGameReadsIt) {
    ScratchFolder folder;
    // The size must come out as 4 x 3, which at one byte a cell gives the 12 bytes of data checked
    // below.
    auto run = Compile(folder, std::string(Legend) + "..@.\n.kS.\n====\n\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    Framework::LibEx::FmfMap map;
    ASSERT_EQ(map.Load((folder.path / "level.fmf").c_str()), 0);
    EXPECT_EQ(map.GetMapWidth(), 4);
    EXPECT_EQ(map.GetMapHeight(), 3);  // the blank line after the map is not a row
    EXPECT_EQ(map.chipWidth, 32);
    EXPECT_EQ(map.chipHeight, 32);
    EXPECT_EQ(map.layerCount, 1);
    EXPECT_EQ(map.bitsPerCell, 8);
    EXPECT_EQ(map.dataSize, 12u);
    const unsigned expected[3][4] = {{0, 0, 240, 0}, {0, 1, 10, 0}, {16, 16, 16, 16}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            // 99 is none of the expected codes, so a reader that reported success without storing
            // a value would fail the comparison.
            unsigned value = 99;
            ASSERT_TRUE(map.GetCell(c, r, value));
            EXPECT_EQ(value, expected[r][c]) << "column " << c << ", row " << r;
        }
}

TEST(Levelc, WarnsAboutADoorInTheAirButStillWritesTheLevel) {
    ScratchFolder folder;
    auto run = Compile(folder, std::string(Legend) + "S.@.\n....\n====\n");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("level.txt:10:1: warning: door without solid ground"), std::string::npos) << run.output;
}

struct BadLevel {
    const char* label;
    const char* map;      // rows after the legend; the first row is line 10
    const char* message;  // expected right after the file name
};

// The column points to the first cell that is wrong. A row of 2 where 4 are due is reported at
// column 3, the first missing cell, and a row of 5 at column 5, the first cell too many. A second
// start is reported where it stands and names the first one. Problems without a cell of their own
// fall back to the "map" line.
const BadLevel BadLevels[] = {
    {"unknown_character", "..@.\n.kX.\n====\n", ":11:3: unknown tile character 'X' (not in the legend)"},
    {"ragged_short_row", "..@.\n.k\n====\n", ":11:3: row is 2 cells wide, but the first row (line 10) is 4"},
    {"ragged_long_row", "..@.\n.kS..\n====\n", ":11:5: row is 5 cells wide, but the first row (line 10) is 4"},
    {"two_starts", "..@.\n@.S.\n====\n", ":11:1: second player start; the first is at line 10, column 3"},
    {"no_start", "....\n..S.\n====\n", ":9:1: no player start (a cell with code 240) in the map"},
    {"empty_map", "", ":9:1: the map has no rows"},
};

class LevelcRejects : public ::testing::TestWithParam<BadLevel> {};

// The message must follow the full source path directly, so the position and the wording are
// checked as one string.
TEST_P(LevelcRejects, WithFileLineAndColumnAndNoOutput) {
    ScratchFolder folder;
    auto run = Compile(folder, std::string(Legend) + GetParam().map);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find((folder.path / "level.txt").string() + GetParam().message), std::string::npos)
        << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path / "level.fmf"));
}

INSTANTIATE_TEST_SUITE_P(BadLevels, LevelcRejects, ::testing::ValuesIn(BadLevels),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

// Here the text is a whole source file, not rows added to Legend, so line numbers count from its
// own "legend" line.
struct BadLegend {
    const char* label;
    const char* text;
    const char* message;
};

// In "twice" the two codes differ, 240 and 16: it is the repeated character that is refused. A
// missing "map" line has no place to point to, so that message carries no line or column.
const BadLegend BadLegends[] = {
    {"code_too_big", "legend\n@ 240\nx 300\nmap\n@\n", ":3:1: tile code for 'x' must be a number from 0 to 255"},
    {"twice", "legend\n@ 240\n@ 16\nmap\n@\n", ":3:1: '@' is already in the legend (line 2)"},
    {"two_characters", "legend\n@ 240\nab 16\nmap\n@\n", ":3:1: a legend line is one character"},
    {"no_map", "legend\n@ 240\n", ": no 'map' line"},
};

class LevelcLegendRejects : public ::testing::TestWithParam<BadLegend> {};

TEST_P(LevelcLegendRejects, WithFileLineAndColumn) {
    ScratchFolder folder;
    auto run = Compile(folder, GetParam().text);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find((folder.path / "level.txt").string() + ":"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(GetParam().message), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(BadLegends, LevelcLegendRejects, ::testing::ValuesIn(BadLegends),
                         [](const auto& testCase) { return std::string(testCase.param.label); });

TEST(Levelc, RejectsAMapTooBigForTheGame) {
    ScratchFolder folder;
    // One column more than the 1024 allowed, in a single row. The start in the first cell keeps
    // the missing-start error from being the reason for the refusal.
    std::string wide(1025, '.');
    wide[0] = '@';
    auto run = Compile(folder, std::string(Legend) + wide + "\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find(":9:1: map too big: 1025 x 1 cells, at most 1024 x 256"), std::string::npos) << run.output;
}

}  // namespace
