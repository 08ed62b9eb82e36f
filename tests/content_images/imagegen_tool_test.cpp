// The picture tool itself: it names the file and line of a bad source and fails, it paints the
// same bytes on every run, and its PNG previews (packed by zlib) hold the very pixels painted.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/ImageDecode.h"

namespace {

namespace fs = std::filesystem;

// Runs the picture tool as a child process and judges it by its exit code, its messages and the
// files it writes. A test makes its own scratch directory, writes a source there or points the
// tool at the project's image sources, calls RunTool, and removes the directory at the end. The
// parameterised cases each feed in one broken source, while the later tests cover a good source, a
// missing cell, repeatable painting and the PNG previews.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The command goes through the shell, so callers must quote paths inside args themselves; 2>&1
// folds error messages into output. exitCode stays -1 if the pipe cannot be opened or a signal
// ends the tool, so that matches neither an expected 0 nor 1.
RunResult RunTool(const std::string& args) {
    RunResult r;
    std::string command = std::string("\"") + TW_IMAGEGEN + "\" " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    // fgets takes at most 255 characters at a time; a longer line arrives in pieces that the loop
    // joins again.
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) r.output += buffer.data();
    // pclose waits for the child and returns a wait status, not the exit code, so the value must
    // be unpacked with the W macros.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The process id keeps test processes running side by side apart, and the name separates tests
// within one process. Clearing first drops leftovers from an earlier process that had the same id.
fs::path ScratchDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("tinselwick_imagegen_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Binary mode keeps every byte as it is, which the byte-for-byte comparison needs. A file that
// cannot be opened yields an empty string.
std::string Slurp(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Builds pixel rows in the source format: Rows(2, 3, 'K') gives KKK twice, each row ended by a
// newline.
std::string Rows(int count, int width, char pixel) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::string(static_cast<std::size_t>(width), pixel) + "\n";
    return text;
}

const char* const GoodHeader =
    "size 4 2\n"
    "cell-size 2 2\n"
    "colour . transparent\n"
    "colour K #0a0a14\n";

// fileName is part of the case: names such as player2.txt and person.txt are held to a fixed size,
// while tiny.txt is free-standing.
struct BadSource {
    const char* label;
    const char* fileName;
    std::string text;
    const char* expected;  // must appear in the tool's message
};

class BadSourceTest : public testing::TestWithParam<BadSource> {};

TEST_P(BadSourceTest, ToolFailsNamingFileAndLine) {
    const BadSource& bad = GetParam();
    fs::path dir = ScratchDir(bad.label);
    fs::path file = dir / bad.fileName;
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // closed before the tool reads it.
    std::ofstream(file) << bad.text;
    RunResult r = RunTool("--check \"" + file.string() + "\"");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(bad.expected), std::string::npos) << r.output;
    fs::remove_all(dir);
}

// Lines count from 1: in unknown_colour the header fills 1 to 4, the cell line is 5, and the row
// with Q is 7. A missing row is reported at its cell's line, an extra one at the surplus row
// itself. The labels become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, BadSourceTest,
    testing::Values(
        BadSource{"unknown_colour", "tiny.txt", std::string(GoodHeader) + "cell 0\nK.\n.Q\n",
                  "tiny.txt:7: unknown colour character 'Q'"},
        BadSource{"short_row", "tiny.txt", std::string(GoodHeader) + "cell 0\nK.\n.\n",
                  "tiny.txt:7: row has 1 pixels, a cell is 2 wide"},
        BadSource{"missing_row", "tiny.txt", std::string(GoodHeader) + "cell 0\nK.\ncell 1\nKK\nKK\n",
                  "tiny.txt:5: cell 0 has 1 rows, a cell is 2 high"},
        BadSource{"extra_row", "tiny.txt", std::string(GoodHeader) + "cell 0\nK.\n.K\nKK\n",
                  "tiny.txt:8: cell 0 has more than 2 rows"},
        BadSource{"bad_hex", "tiny.txt", "cell-size 2 2\ncolour K #0a0g14\n", "tiny.txt:2: bad hex colour"},
        BadSource{"magenta_colour", "tiny.txt", "cell-size 2 2\ncolour M #ff00ff\n",
                  "tiny.txt:2: magenta is the colour key"},
        BadSource{"unknown_base", "tiny.txt", std::string(GoodHeader) + "cell 1 over 7\n",
                  "tiny.txt:5: cell 1 is drawn over unknown cell '7'"},
        BadSource{"wrong_cell_size", "player2.txt", "size 32 16\ncell-size 16 8\n",
                  "player2.txt:1: wrong cell size 16x8, this picture needs 16x16"},
        BadSource{"wrong_picture_size", "person.txt", std::string(GoodHeader) + "cell 0\nKK\nKK\n",
                  "person.txt:1: picture is 4x2, it must be 128x64"},
        BadSource{"cell_outside_the_sheet", "player2.txt",
                  "size 32 16\ncell-size 16 16\ncolour K #0a0a14\ncell 2 over 9\n",
                  "player2.txt:4: cell 2 is drawn over unknown cell '9'"},
        BadSource{"cell_number_too_big", "bullet.txt",
                  "size 128 64\ncell-size 32 32\ncolour . transparent\ncell 8\n" + Rows(32, 32, '.'),
                  "bullet.txt:4: cell '8' is not a cell number 0..7"}),
    [](const testing::TestParamInfo<BadSource>& source) { return std::string(source.param.label); });

// Covers both ways to give a cell: cell 0 with rows of its own, and cell 1 drawn over it with a
// swap and no rows.
TEST(ImageTool, AcceptsAGoodFreeStandingFile) {
    fs::path dir = ScratchDir("good");
    std::ofstream(dir / "tiny.txt") << GoodHeader << "cell 0\nK.\n.K\ncell 1 over 0 swap K>.\n";
    RunResult r = RunTool("--check \"" + (dir / "tiny.txt").string() + "\"");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    fs::remove_all(dir);
}

TEST(ImageTool, MissingSpriteCellFailsTheBuild) {
    fs::path dir = ScratchDir("missing_cell");
    {
        // The inner block closes the file before the tool runs. A 32x16 picture with 16x16 cells
        // needs cells 0 and 1, and only 0 is written.
        std::ofstream f(dir / "player2.txt");
        f << "size 32 16\ncell-size 16 16\ncolour K #0a0a14\ncell 0\n" << Rows(16, 16, 'K');
    }
    RunResult r = RunTool("--check \"" + (dir / "player2.txt").string() + "\"");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("player2.txt: cell 1 is missing"), std::string::npos) << r.output;
    fs::remove_all(dir);
}

TEST(ImageTool, PaintsTheSameBytesAsTheBuildDid) {
    fs::path dir = ScratchDir("again");
    RunResult r = RunTool("--src \"" TW_SOURCE_DIR "/content/images\" --out \"" + dir.string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
// Turns each manifest entry into its quoted name and a comma, so the include below fills the
// braces with a list of strings.
#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) #name,
    for (const char* name : {
#include "content/manifest.def"
         }) {
        const std::string file = std::string(name) + ".bmp";
        EXPECT_EQ(Slurp(dir / file), Slurp(fs::path(TW_BINARY_DIR "/Resource/image") / file)) << name;
    }
    fs::remove_all(dir);
}

TEST(ImageTool, PreviewPngsHoldThePaintedPixelsPacked) {
    fs::path dir = ScratchDir("preview");
    RunResult r = RunTool("--src \"" TW_SOURCE_DIR "/content/images\" --out \"" + (dir / "bmp").string() +
                          "\" --preview \"" + (dir / "png").string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    for (const char* name : {"background", "mapchip", "player1", "blast", "person"}) {
        const std::string bmpBytes = Slurp(dir / "bmp" / (std::string(name) + ".bmp"));
        const std::string pngBytes = Slurp(dir / "png" / (std::string(name) + ".png"));
        Platform::DecodedImage bmp, png;
        ASSERT_TRUE(Platform::DecodeImage(bmpBytes.data(), bmpBytes.size(), bmp)) << name;
        ASSERT_TRUE(Platform::DecodeImage(pngBytes.data(), pngBytes.size(), png)) << name << ".png does not decode";
        // Previews are drawn at double size, so each painted pixel becomes a 2x2 block.
        ASSERT_EQ(png.width, 2 * bmp.width) << name;
        ASSERT_EQ(png.height, 2 * bmp.height) << name;
        // Mismatches are counted and reported once per picture rather than once per pixel.
        int wrong = 0;
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) {
                // Halving with integer division finds the source pixel: preview (5, 3) comes from
                // painted (2, 1).
                const auto at = static_cast<std::size_t>(y) * static_cast<std::size_t>(png.width) + static_cast<std::size_t>(x);
                const auto from = static_cast<std::size_t>(y / 2) * static_cast<std::size_t>(bmp.width) +
                                  static_cast<std::size_t>(x / 2);
                // Setting the top byte on both sides leaves only the lower 24 bits to decide, so a
                // difference in the top byte is ignored.
                if ((png.pixels[at] | 0xFF000000u) != (bmp.pixels[from] | 0xFF000000u)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << name << ": pixels of the preview differ from the painted picture";
        // Packed, not stored: the file is well under the bare three bytes a pixel.
        EXPECT_LT(pngBytes.size(), static_cast<std::size_t>(png.width) * static_cast<std::size_t>(png.height) * 3 / 2)
            << name;
    }
    fs::remove_all(dir);
}

}  // namespace
