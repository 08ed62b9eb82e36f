// Pictures drawn straight into memory: sizes and placement, key, mirror, blends, turns, and
// pictures hanging over every edge of the canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "platform/CanvasBlit.h"
#include "platform/Platform.h"

namespace {

// Checks BlitCell, CoversCanvas and DarkenArea by drawing into a small block of memory and reading
// the pixels back. SetUp points the canvas into the middle rows of a block full of guard values
// and blackens it, MakeCell builds the picture, the draw writes through the canvas, and At reads
// colours back without their alpha byte. Several tests work out the expected colour of each canvas
// pixel with their own integer arithmetic, then ask GuardsIntact whether a write left the canvas.
// googletest builds a new fixture for each test, so only loops within one test have to refill the
// canvas or reset the draw state.
constexpr std::uint32_t kOpaque = 0xFF000000u;
// The colours carry a zero alpha byte, yet cells made from them are expected to draw opaque: alpha
// counts only when a cell's usesAlpha is set, as OwnAlphaCountsOnlyForKeyedDraws does.
constexpr std::uint32_t kKey = 0xFF00FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kGuard = 0x12345678u;  // memory around the canvas, never to be written

// A 16 x 12 canvas inside a larger block, so writes past any edge land on guard pixels.
class CanvasBlit : public ::testing::Test {
protected:
    static constexpr int kWidth = 16;
    static constexpr int kHeight = 12;
    // Four more than the width, so columns 16 to 19 of each row are guards. The left side needs no
    // margin of its own: x = -1 is column 19 of the row above, and kMargin makes sure that row 0
    // has such a row.
    static constexpr int kPitch = 20;
    static constexpr int kMargin = 2;  // rows above and below

    // 20 x 16 = 320 pixels. The canvas keeps a bare pointer into this vector, so the vector must
    // not be resized once SetUp has run.
    std::vector<std::uint32_t> block = std::vector<std::uint32_t>(kPitch * (kHeight + 2 * kMargin), kGuard);
    Platform::Canvas canvas;
    Platform::DrawState state;

    void SetUp() override {
        // Canvas pixel (0, 0) is element 40 of the block, just past two guard rows of 20.
        canvas = Platform::Canvas{block.data() + kMargin * kPitch, kPitch, kWidth, kHeight};
        Fill(0);
    }
    void Fill(std::uint32_t colour) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) Pixel(x, y) = kOpaque | colour;
        }
    }
    std::uint32_t& Pixel(int x, int y) { return canvas.pixels[y * kPitch + x]; }
    // Dropping the alpha byte lets expected values be written as plain 0xRRGGBB; the alpha a draw
    // leaves behind is not compared.
    std::uint32_t At(int x, int y) { return Pixel(x, y) & 0xFFFFFFu; }
    // Rows count from the start of the block here, so canvas row y is block row y + 2. Both the
    // rows above and below and the four columns to the right must still hold kGuard.
    bool GuardsIntact() const {
        for (int row = 0; row < kHeight + 2 * kMargin; ++row) {
            for (int x = 0; x < kPitch; ++x) {
                const bool inside = row >= kMargin && row < kMargin + kHeight && x < kWidth;
                if (!inside && block[static_cast<std::size_t>(row * kPitch + x)] != kGuard) return false;
            }
        }
        return true;
    }
    // Does not check that the vector holds w * h pixels. UnusablePicturesAndScalesDrawNothing
    // relies on this to build a picture that is short of them.
    static Platform::ImageStore::Cell MakeCell(int w, int h, std::vector<std::uint32_t> pixels) {
        Platform::ImageStore::Cell cell;
        cell.width = w;
        cell.height = h;
        cell.pixels = std::move(pixels);
        return cell;
    }
};

TEST_F(CanvasBlit, EnlargedMirroredKeyedRowIsPlacedAroundThePoint) {
    const auto cell = MakeCell(3, 1, {kKey, kRed, kBlue});
    // The last two arguments are keyed, then mirrored. Mirroring turns key, red, blue into blue,
    // red, key, and doubling about (8, 5) puts the left edge at 8 - 3 = 5 and the top at 5 - 1 =
    // 4.
    Platform::BlitCell(canvas, cell, state, 8, 5, 2.0, 0.0, true, true);
    // 6 x 2 from column 5 and row 4: blue blue red red, then the keyed pair leaves the floor.
    const std::uint32_t row[] = {0, kBlue, kBlue, kRed, kRed, 0, 0, 0};
    for (int x = 4; x < 12; ++x) {
        EXPECT_EQ(row[x - 4], At(x, 4)) << x;
        EXPECT_EQ(row[x - 4], At(x, 5)) << x;
        EXPECT_EQ(0u, At(x, 3)) << x;
        EXPECT_EQ(0u, At(x, 6)) << x;
    }
}

TEST_F(CanvasBlit, DoubledDrawsRepeatEachPixelTwiceAcrossClippedAndMirroredCases) {
    // An odd-sized picture twice its size, hanging over each edge by odd and even amounts:
    // canvas pixel (x, y) shows source pixel ((x - left) / 2, (y - top) / 2), mirrored or not.
    constexpr int kW = 5;
    constexpr int kH = 3;
    std::vector<std::uint32_t> pixels(kW * kH);
    for (int i = 0; i < kW * kH; ++i) pixels[static_cast<std::size_t>(i)] = kOpaque | static_cast<std::uint32_t>(0x101010 * (i + 1));
    // Element 7 is column 2 of row 1, the centre of the 5 x 3 picture, so it stays in place when
    // mirrored. The unkeyed cases must draw it as an ordinary colour.
    pixels[7] = kOpaque | kKey;
    const auto cell = MakeCell(kW, kH, pixels);
    struct Case {
        int x, y;
        bool mirrored, keyed;
    };
    // An odd cut starts in the middle of a pair. At x = 0 the left edge is -5, so canvas column 0
    // has i = 5 and shows only the second half of source column 2. At x = 1 the edge is -4, and
    // column 0 starts a whole pair.
    const Case cases[] = {
        {8, 6, false, false}, {8, 6, true, false}, {1, 2, false, false},  {0, 1, true, false},
        {15, 11, false, true}, {16, 0, true, true}, {3, 3, false, true}, {-3, 5, true, false},
    };
    for (const Case& c : cases) {
        Fill(0x202020);
        Platform::BlitCell(canvas, cell, state, c.x, c.y, 2.0, 0.0, c.keyed, c.mirrored);
        const int left = c.x - kW;  // floor(x - 5 + 0.5)
        const int top = c.y - kH;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                std::uint32_t expected = 0x202020;
                const int i = x - left;
                const int j = y - top;
                // The range test has to come before the halving: integer division rounds towards
                // zero, so i = -1 would give source column 0 and pass for a pixel of the picture.
                if (i >= 0 && j >= 0 && i < 2 * kW && j < 2 * kH) {
                    const int sx = c.mirrored ? kW - 1 - i / 2 : i / 2;
                    const std::uint32_t p = pixels[static_cast<std::size_t>(j / 2 * kW + sx)] & 0xFFFFFFu;
                    if (!(c.keyed && p == kKey)) expected = p;
                }
                EXPECT_EQ(expected, At(x, y)) << "at " << c.x << "," << c.y << (c.mirrored ? " mirrored" : "")
                                              << (c.keyed ? " keyed" : "") << ": pixel " << x << "," << y;
            }
        }
        EXPECT_TRUE(GuardsIntact());
    }
}

TEST_F(CanvasBlit, OwnSizeDrawsMatchTheSourceAcrossClippedAndMirroredCases) {
    // 5 x 2, every pixel its own colour but one keyed; drawn at its own size with the left or
    // right part off the canvas, mirrored or not, keyed or not.
    std::vector<std::uint32_t> pixels;
    // The keyed pixel is column 3 of the first row. Mirrored it moves to column 1, so a draw that
    // looked for the key at the unmirrored place would leave the hole in the wrong column.
    for (std::uint32_t i = 0; i < 10; ++i) pixels.push_back(i == 3 ? kKey : 0x101010u * (i + 1));
    const auto cell = MakeCell(5, 2, pixels);
    struct Case { int x; bool keyed; bool mirrored; };
    // The left edges are 6, 6, -1, -2, 13 and 12. The last two put two columns and one column past
    // the right edge, column 15 being the last on the canvas.
    const Case cases[] = {{8, false, false}, {8, true, true}, {1, false, true}, {0, true, false},
                          {kWidth - 1, false, false}, {kWidth - 2, true, true}};
    for (const Case& c : cases) {
        Fill(0);
        Platform::BlitCell(canvas, cell, state, c.x, 5, 1.0, 0.0, c.keyed, c.mirrored);
        const int left = c.x - 2;  // a 5-wide picture centred on x
        // The picture fills rows 4 and 5, since 5 - 2 / 2 = 4. Rows 3, 6 and 7 are read as well,
        // to show that nothing spills above or below it.
        for (int y = 3; y <= 7; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const int sx = x - left;
                const int sy = y - 4;
                std::uint32_t expected = 0;
                if (sx >= 0 && sx < 5 && sy >= 0 && sy < 2) {
                    const std::uint32_t source = pixels[static_cast<std::size_t>(sy * 5 + (c.mirrored ? 4 - sx : sx))];
                    expected = c.keyed && source == kKey ? 0 : source;
                }
                EXPECT_EQ(expected, At(x, y)) << "x " << c.x << " keyed " << c.keyed << " mirrored " << c.mirrored
                                              << " at " << x << "," << y;
            }
        }
    }
    EXPECT_TRUE(GuardsIntact());
}

TEST_F(CanvasBlit, WholeNumberEnlargementsRepeatEachPixelExactlyKTimes) {
    // A 5 x 2 picture of distinct colours; every target pixel (x, y) of a k-fold enlargement
    // with its corner at (left, top) shows source pixel ((x - left) / k, (y - top) / k), also
    // where the left or right edge cuts a run, keyed or not, blended or not.
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 10; ++i) pixels.push_back(0x101010u * static_cast<std::uint32_t>(i + 1));
    const Platform::ImageStore::Cell cell = MakeCell(5, 2, pixels);
    struct Case {
        int k;
        int x;         // the centre given to the draw
        bool keyed;
        int blend;     // Platform::BlendNone or BlendAlpha (param 255: the same colours)
    };
    // Some edges cut a run part-way. For k = 3 at x = 0 the left edge is floor(0 - 7.5 + 0.5) =
    // -7, so canvas column 0 shows source column 7 / 3 = 2, one pixel into its run. For k = 4 at x
    // = 13 the edge is 3, and canvas column 15 is the first and only visible pixel of source
    // column 3. No pixel has the key colour, so the keyed case expects a full picture.
    const Case cases[] = {
        {2, 8, false, Platform::BlendNone}, {3, 8, false, Platform::BlendNone}, {3, 0, false, Platform::BlendNone},
        {4, 13, false, Platform::BlendNone}, {3, 2, true, Platform::BlendNone}, {2, 3, false, Platform::BlendAlpha},
    };
    for (const Case& c : cases) {
        Fill(0);
        // The state outlives one pass of the loop, so it starts from the defaults before the
        // case's blend is set.
        state = Platform::DrawState{};
        state.blendMode = c.blend;
        state.blendParam = 255;
        Platform::BlitCell(canvas, cell, state, c.x, 4, c.k, 0.0, c.keyed, false);
        const int left = static_cast<int>(std::floor(c.x - 5.0 * c.k / 2.0 + 0.5));
        const int top = static_cast<int>(std::floor(4 - 2.0 * c.k / 2.0 + 0.5));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool inside = x >= left && x < left + 5 * c.k && y >= top && y < top + 2 * c.k;
                const std::uint32_t expected =
                    inside ? pixels[static_cast<std::size_t>((y - top) / c.k * 5 + (x - left) / c.k)] : 0u;
                ASSERT_EQ(At(x, y), expected) << "k " << c.k << " at " << c.x << ", pixel " << x << ", " << y;
            }
        }
        EXPECT_TRUE(GuardsIntact()) << "k " << c.k;
    }
}

TEST_F(CanvasBlit, CoveringTheCanvasIsToldExactly) {
    // A 4 x 3 picture on the 16 x 12 canvas: at 4:1 it is exactly the canvas's size.
    const Platform::ImageStore::Cell cell = MakeCell(4, 3, std::vector<std::uint32_t>(12, kRed));
    struct Case {
        const char* what;
        int x, y;
        double scale, radians;
        bool keyed;
        int blend;
        bool covers;
    };
    // The answer is true only where the draw surely replaces each canvas pixel. At 4:1 about (8,
    // 6) the picture spans columns 0 to 15 and rows 0 to 11; moved to x = 7 it ends at column 14.
    // The blended and turned cases expect false even though opacity 255 hides the floor and the
    // turned 32 x 24 picture is larger than the canvas.
    const Case cases[] = {
        {"exactly the canvas", 8, 6, 4.0, 0.0, false, Platform::BlendNone, true},
        {"larger, centred", 8, 6, 5.0, 0.0, false, Platform::BlendNone, true},
        {"one pixel short on the right", 7, 6, 4.0, 0.0, false, Platform::BlendNone, false},
        {"one pixel short at the top", 8, 7, 4.0, 0.0, false, Platform::BlendNone, false},
        {"keyed: holes may show what was there", 8, 6, 4.0, 0.0, true, Platform::BlendNone, false},
        {"blended", 8, 6, 4.0, 0.0, false, Platform::BlendAlpha, false},
        {"turned", 8, 6, 8.0, 0.1, false, Platform::BlendNone, false},
        {"too small", 8, 6, 3.0, 0.0, false, Platform::BlendNone, false},
        {"too large to be drawn at all", 8, 6, 1e7, 0.0, false, Platform::BlendNone, false},
    };
    for (const Case& c : cases) {
        Platform::DrawState blend;
        blend.blendMode = c.blend;
        blend.blendParam = 255;
        const bool covers = Platform::CoversCanvas(canvas, cell, blend, c.x, c.y, c.scale, c.radians, c.keyed);
        EXPECT_EQ(covers, c.covers) << c.what;
        // Only a true answer makes a promise about the pixels, so only then is the draw tried,
        // over a blue floor where a missed pixel would show.
        if (!covers) continue;
        // And drawing it does write every pixel.
        Fill(kBlue);
        Platform::BlitCell(canvas, cell, blend, c.x, c.y, c.scale, c.radians, c.keyed, false);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) ASSERT_EQ(At(x, y), kRed) << c.what << " at " << x << ", " << y;
        }
    }
}

TEST_F(CanvasBlit, ReductionKeepsEvenlySpacedPixels) {
    // 4 x 1 at half size: source columns 0 and 2.
    const auto cell = MakeCell(4, 1, {kRed, kBlue, kBlue, kRed});
    // The result is two columns wide from column 7. Taking source columns 1 and 3 instead would
    // give blue then red, and averaging would give a mixture, so the two colours tell the rules
    // apart. The half-row height must still show up on row 5.
    Platform::BlitCell(canvas, cell, state, 8, 5, 0.5, 0.0, false, false);
    EXPECT_EQ(kRed, At(7, 5));
    EXPECT_EQ(kBlue, At(8, 5));
    EXPECT_EQ(0u, At(6, 5));
    EXPECT_EQ(0u, At(9, 5));
}

TEST_F(CanvasBlit, BlendsFollowTheirIntegerRules) {
    struct Case {
        const char* name;
        int mode, param;
        int r, g, b;  // brightness
        std::uint32_t floor, picture, expected;
    };
    // Results are whole numbers with fractions dropped. Alpha 128 gives red 255 * 128 / 255 = 128
    // (0x80) and leaves blue 255 * 127 / 255 = 127 (0x7F). Additive at half adds 254 * 128 / 255 =
    // 127 to 16, which is 143 (0x8F). Brightness 128 turns 0x80 into 128 * 128 / 255 = 64 (0x40).
    const Case cases[] = {
        {"opaque copy", Platform::BlendNone, 0, 255, 255, 255, 0x404040, 0x808080, 0x808080},
        {"alpha half", Platform::BlendAlpha, 128, 255, 255, 255, 0x0000FF, 0xFF0000, 0x80007F},
        {"alpha zero draws nothing", Platform::BlendAlpha, 0, 255, 255, 255, 0x0000FF, 0xFF0000, 0x0000FF},
        {"additive clamps at white", Platform::BlendAdd, 255, 255, 255, 255, 0xC0C0C0, 0x808080, 0xFFFFFF},
        {"additive at half", Platform::BlendAdd, 128, 255, 255, 255, 0x101010, 0xFEFEFE, 0x8F8F8F},
        {"brightness red only", Platform::BlendNone, 0, 255, 0, 0, 0, 0xFFFFFF, 0xFF0000},
        {"brightness halves", Platform::BlendNone, 0, 128, 128, 128, 0, 0xFF80FF, 0x804080},
    };
    for (const Case& c : cases) {
        Fill(c.floor);
        auto picture = MakeCell(1, 1, {c.picture});
        state.blendMode = c.mode;
        state.blendParam = c.param;
        state.brightR = c.r;
        state.brightG = c.g;
        state.brightB = c.b;
        // The draw is keyed, yet the last case's 0xFF80FF must appear: it differs from the key in
        // green alone, and the key has to match exactly. The case sets all five state fields, so
        // nothing carries over from the one before.
        Platform::BlitCell(canvas, picture, state, 5, 5, 1.0, 0.0, true, false);
        EXPECT_EQ(c.expected, At(5, 5)) << c.name;
        EXPECT_EQ(c.floor, At(4, 5)) << c.name;
    }
}

TEST_F(CanvasBlit, OwnAlphaCountsOnlyForKeyedDraws) {
    // The two pixels land on columns 7 and 8. Over black, white with alpha 0x80 becomes 255 * 128
    // / 255 = 128 in each channel.
    auto cell = MakeCell(2, 1, {0x00FF0000u, 0x80FFFFFFu});
    cell.usesAlpha = true;
    Fill(0x000000);
    Platform::BlitCell(canvas, cell, state, 8, 5, 1.0, 0.0, true, false);
    EXPECT_EQ(0u, At(7, 5)) << "alpha 0 leaves the floor";
    EXPECT_EQ(0x808080u, At(8, 5)) << "alpha 128 mixes";
    Platform::BlitCell(canvas, cell, state, 8, 7, 1.0, 0.0, false, false);
    EXPECT_EQ(kRed, At(7, 7)) << "without the key every pixel is opaque";
    EXPECT_EQ(0xFFFFFFu, At(8, 7));
}

TEST_F(CanvasBlit, QuarterTurnClockwisePutsTheLeftHalfOnTop) {
    const auto cell = MakeCell(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    // Positive angles turn clockwise on a canvas whose y grows downwards. The cosine of pi / 2 in
    // a double is tiny but not zero, so the checks just outside the turned picture would show a
    // row or column gained through rounding.
    Platform::BlitCell(canvas, cell, state, 8, 6, 1.0, std::numbers::pi / 2, false, false);
    // Now 2 wide and 4 tall, columns 7..8 and rows 4..7.
    for (int x = 7; x <= 8; ++x) {
        EXPECT_EQ(kRed, At(x, 4)) << x;
        EXPECT_EQ(kRed, At(x, 5)) << x;
        EXPECT_EQ(kBlue, At(x, 6)) << x;
        EXPECT_EQ(kBlue, At(x, 7)) << x;
        EXPECT_EQ(0u, At(x, 3)) << x;
        EXPECT_EQ(0u, At(x, 8)) << x;
    }
    EXPECT_EQ(0u, At(6, 5));
    EXPECT_EQ(0u, At(9, 5));
}

TEST_F(CanvasBlit, PicturesOverEveryEdgeStayInsideTheCanvas) {
    const auto cell = MakeCell(4, 4, std::vector<std::uint32_t>(16, kRed));
    // The far points test the arithmetic as well as the clipping: half a picture's width added to
    // the largest int would overflow if done in ints.
    const int points[][2] = {{0, 0}, {-3, 5}, {kWidth + 2, 5}, {8, -3}, {8, kHeight + 2}, {kWidth, kHeight},
                             {-100000, 3}, {std::numeric_limits<int>::max(), 3}, {3, std::numeric_limits<int>::min()}};
    for (double angle : {0.0, 0.7}) {
        for (double scale : {1.0, 3.0, 0.5, 1e5}) {
            for (const auto& p : points) Platform::BlitCell(canvas, cell, state, p[0], p[1], scale, angle, false, true);
        }
    }
    EXPECT_TRUE(GuardsIntact());
    // The canvas is not cleared between the draws, so this shows only that at least one reached
    // the corner. The unscaled picture at (0, 0) should, as it spans columns and rows -2 to 1.
    EXPECT_EQ(kRed, At(0, 0)) << "a corner picture still shows its visible part";
}

TEST_F(CanvasBlit, UnusablePicturesAndScalesDrawNothing) {
    const auto empty = MakeCell(0, 0, {});
    // Claims 16 pixels but holds one, so drawing it would read past the end of the vector unless
    // the size is checked first.
    const auto shortOfPixels = MakeCell(4, 4, {kRed});
    const auto fine = MakeCell(1, 1, {kRed});
    Platform::BlitCell(canvas, empty, state, 5, 5, 1.0, 0.0, false, false);
    Platform::BlitCell(canvas, shortOfPixels, state, 5, 5, 1.0, 0.0, false, false);
    Platform::BlitCell(canvas, fine, state, 5, 5, 0.0, 0.0, false, false);
    // NaN makes ordinary comparisons false, so a test such as scale <= 0 does not catch it.
    Platform::BlitCell(canvas, fine, state, 5, 5, std::nan(""), 0.0, false, false);
    Platform::BlitCell(canvas, fine, state, 5, 5, 1.0, std::numeric_limits<double>::infinity(), false, false);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) ASSERT_EQ(0u, At(x, y)) << x << "," << y;
    }
    EXPECT_TRUE(GuardsIntact());
}

TEST_F(CanvasBlit, DarkeningBlendsBlackOverTheClippedArea) {
    Fill(0xFF80FF);
    // 255 * 127 / 255 = 127 (0x7F), and 128 * 127 / 255 = 63.7, cut to 63 (0x3F). Column 3 and row
    // 5 are the first ones outside the area.
    Platform::DarkenArea(canvas, -5, 2, 8, 3, 128);  // columns 0..2, rows 2..4
    EXPECT_EQ(0x7F3F7Fu, At(0, 2));
    EXPECT_EQ(0x7F3F7Fu, At(2, 4));
    EXPECT_EQ(0xFF80FFu, At(3, 2));
    EXPECT_EQ(0xFF80FFu, At(0, 5));
    // Full opacity leaves plain black. The area runs far past the right and bottom edges, so only
    // columns 10 to 15 of rows 10 and 11 may change.
    Platform::DarkenArea(canvas, 10, 10, 1000, 1000, 255);
    EXPECT_EQ(0u, At(kWidth - 1, kHeight - 1));
    EXPECT_TRUE(GuardsIntact());
}

}  // namespace
