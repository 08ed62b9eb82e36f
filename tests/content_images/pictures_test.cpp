// The generated pictures: valid 24-bit BMPs of the image table's sizes, magenta only as a
// hard colour key, and sprites laid out in their cells as the game draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "PictureFiles.h"

using namespace ContentTest;

namespace {

// Reads the built BMPs back and checks their pixels against what the game expects. Two
// parameterised tests run over every manifest entry, and the named tests then look at single
// pictures or small groups for opacity, calm areas, brightness and placement. Sprite cells are
// numbered row by row, so a cell's corner comes from the remainder and quotient by the column
// count, and OpaqueBounds measures what is drawn there. Each test checks the read error before it
// touches pixels.
struct TableRow {
    const char* name;
    int columns, rows, cellW, cellH;
};

// Expanded from the manifest, so a picture added there gets the parameterised tests without a
// change here.
const TableRow ImageTable[] = {
#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) {#name, columns, rows, cellWidth, cellHeight},
#include "content/manifest.def"
};

class EveryPicture : public testing::TestWithParam<TableRow> {};

TEST_P(EveryPicture, IsAValidBmpOfTheTableSize) {
    const TableRow& row = GetParam();
    Bmp bmp = ReadBmp(ImagePath(row.name));
    ASSERT_EQ(bmp.error, "") << row.name;
    // The table holds a grid, not a pixel size: 4 columns of 32 pixels must give a width of 128.
    EXPECT_EQ(bmp.width, row.columns * row.cellW) << row.name;
    EXPECT_EQ(bmp.height, row.rows * row.cellH) << row.name;
}

TEST_P(EveryPicture, HasNoNearMagentaPixels) {
    // The colour key needs hard edges: a pixel is exactly magenta or clearly something else.
    Bmp bmp = ReadBmp(ImagePath(GetParam().name));
    ASSERT_EQ(bmp.error, "");
    for (const Pixel& p : bmp.pixels) {
        // Exact magenta must be skipped first, since it would also meet the near-magenta condition
        // below.
        if (p.IsMagenta()) continue;
        ASSERT_FALSE(p.r > 180 && p.b > 180 && p.g < 90) << GetParam().name << ": " << int(p.r) << "," << int(p.g)
                                                        << "," << int(p.b);
    }
}

// Picture names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ImageTable, EveryPicture, testing::ValuesIn(ImageTable),
                         [](const testing::TestParamInfo<TableRow>& row) { return std::string(row.param.name); });

TEST(Backdrops, AreFullyOpaque) {
    for (const char* name : {"background", "title", "background_02", "background_03", "background_04"}) {
        Bmp bmp = ReadBmp(ImagePath(name));
        ASSERT_EQ(bmp.error, "");
        EXPECT_TRUE(std::none_of(bmp.pixels.begin(), bmp.pixels.end(), [](const Pixel& p) { return p.IsMagenta(); }))
            << name;
    }
}

TEST(Title, MenuCornerIsCalm) {
    // Picture x 50..200, y 240..290 sits under "PLAY"/"EXIT": few hard edges there (soft
    // dithering between neighbouring sky colours is calm; a jump of 48+ in a channel is not).
    Bmp bmp = ReadBmp(ImagePath("title"));
    ASSERT_EQ(bmp.error, "");
    int changes = 0, total = 0;
    // x starts at 51 because each pixel is compared with its left neighbour. That makes 50 rows of
    // 149 comparisons, 7450 in total.
    for (int y = 240; y < 290; ++y)
        for (int x = 51; x < 200; ++x, ++total) {
            const Pixel &a = bmp.At(x, y), &b = bmp.At(x - 1, y);
            // The largest channel difference decides, so a jump of 48 in blue alone counts as a
            // hard edge.
            const int jump = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (jump >= 48) ++changes;
        }
    // Fewer than one comparison in twenty may be a jump: with 7450 comparisons, 372 pass and 373
    // fail.
    EXPECT_LT(changes * 20, total) << "busy: " << changes << " of " << total;
}

TEST(Snow, IsBrightInTheMiddleAndBlackAtTheEdges) {
    Bmp bmp = ReadBmp(ImagePath("snow"));
    ASSERT_EQ(bmp.error, "");
    auto level = [&](int x, int y) { const Pixel& p = bmp.At(x, y); return p.r + p.g + p.b; };
    for (const Pixel& p : bmp.pixels) ASSERT_FALSE(p.IsMagenta());
    // With both columns this samples the four corners and the middles of the left and right edges.
    for (int c : {0, 31}) {
        EXPECT_EQ(level(c, 0), 0);
        EXPECT_EQ(level(c, 31), 0);
        EXPECT_EQ(level(c, 16), 0);  // the whole rim adds nothing
    }
    EXPECT_GE(bmp.At(16, 16).r, 230);  // bright core, and red for the sleigh's glow
    // Brightness must fall strictly on the way up from the centre, sampled 6 and 12 pixels above
    // it.
    EXPECT_GT(level(16, 16), level(16, 10));
    EXPECT_GT(level(16, 10), level(16, 4));
}

TEST(Person, FiguresStandOnTheBottomRowWithSymbolsAbove) {
    Bmp bmp = ReadBmp(ImagePath("person"));
    ASSERT_EQ(bmp.error, "");
    for (int cell = 0; cell < 8; ++cell) {
        // Cell 5, for example, is column 1 of row 1, so its corner is at (32, 32).
        Box b = OpaqueBounds(bmp, (cell % 4) * 32, (cell / 4) * 32, 32, 32);
        ASSERT_GT(b.w, 0) << "cell " << cell;
        // The box excludes its bottom edge, so a sum of 32 means that row 31, the last one, has
        // paint.
        EXPECT_EQ(b.y + b.h, 32) << "feet on the bottom row, cell " << cell;
        EXPECT_LE(b.w, 28) << "cell " << cell;
        const int column = cell % 4;
        // Cells 0 and 4 are the singles, whose paint may start no higher than row 7; the other
        // cells must reach row 0 or 1.
        if (column == 0) {
            EXPECT_GE(b.y, 7) << "a single has nothing above the head, cell " << cell;
        } else {
            EXPECT_LE(b.y, 1) << "heart or gift above the head, cell " << cell;
        }
    }
}

TEST(Person, TheTwoFiguresDiffer) {
    Bmp bmp = ReadBmp(ImagePath("person"));
    ASSERT_EQ(bmp.error, "");
    int differing = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Adding 32 to y compares cell 0 with cell 4 directly beneath it.
            const Pixel &a = bmp.At(x, y), &b = bmp.At(x, 32 + y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) ++differing;
        }
    EXPECT_GT(differing, 150);
}

TEST(Bullet, ObjectsSitInTheCellMiddleAtAboutTheHitBoxSize) {
    Bmp bmp = ReadBmp(ImagePath("bullet"));
    ASSERT_EQ(bmp.error, "");
    for (int cell = 0; cell < 8; ++cell) {
        Box b = OpaqueBounds(bmp, (cell % 4) * 32, (cell / 4) * 32, 32, 32);
        // An empty cell has a width of 0 and fails here, so no separate check for emptiness is
        // needed.
        EXPECT_GE(b.w, 12) << "cell " << cell;
        EXPECT_LE(b.w, 18) << "cell " << cell;
        EXPECT_LE(b.y + b.h, 26) << "cell " << cell;
        // Dividing by 2.0 keeps half pixels: a box at x 9 with width 13 has its centre at 15.5,
        // within the allowed 13.5 to 18.5.
        EXPECT_NEAR(b.x + b.w / 2.0, 16.0, 2.5) << "cell " << cell;
        if (cell >= 4) {
            EXPECT_LE(b.h, 18) << "gift, cell " << cell;  // bombs add a fuse and spark
        }
    }
}

TEST(Sprites, EveryCellIsDrawnWithTransparentCorners) {
    // These grids are written out by hand and must match the sheets, or the cell corners below
    // land in the wrong place.
    const TableRow sprites[] = {{"player1", 2, 1, 32, 16}, {"player2", 2, 1, 16, 16}, {"blast", 8, 1, 32, 32},
                                {"bullet", 4, 2, 32, 32},  {"person", 4, 2, 32, 32}};
    for (const TableRow& s : sprites) {
        Bmp bmp = ReadBmp(ImagePath(s.name));
        ASSERT_EQ(bmp.error, "") << s.name;
        for (int cell = 0; cell < s.columns * s.rows; ++cell) {
            const int cx = (cell % s.columns) * s.cellW, cy = (cell / s.columns) * s.cellH;
            EXPECT_GT(OpaqueBounds(bmp, cx, cy, s.cellW, s.cellH).w, 0) << s.name << " cell " << cell;
            // Only the two top corners of each cell are sampled; the bottom ones may be painted,
            // as where figures stand.
            EXPECT_TRUE(bmp.At(cx, cy).IsMagenta()) << s.name << " cell " << cell;
            EXPECT_TRUE(bmp.At(cx + s.cellW - 1, cy).IsMagenta()) << s.name << " cell " << cell;
        }
    }
}

}  // namespace
