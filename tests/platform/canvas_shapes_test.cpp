// Shapes and text ink drawn straight into memory: the same blend rules as pictures, lines and
// thick lines pixel by pixel, each pixel once, and nothing written outside the canvas.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/CanvasBlit.h"
#include "platform/CanvasShapes.h"
#include "platform/ImageStore.h"
#include "platform/Platform.h"

namespace {

// Checks filled areas, thin and thick lines and text masks by drawing them into memory and reading
// the pixels back. The fixture keeps a canvas inside a block of guard values; Lit collects the
// pixels that are no longer black, and GuardsIntact tells whether a draw wrote outside. Blending
// is checked mostly by comparison, a fill against a picture of the same colour and a large fill
// against single-pixel fills, while lines are compared with lists of coordinates. Tests that draw
// several times call Fill in between, because Lit cannot tell new pixels from old ones.
constexpr std::uint32_t kOpaque = 0xFF000000u;
constexpr std::uint32_t kGuard = 0x12345678u;  // memory around the canvas, never to be written

// A 24 x 16 canvas inside a larger block, so writes past any edge land on guard pixels.
class CanvasShapes : public ::testing::Test {
protected:
    static constexpr int kWidth = 24;
    static constexpr int kHeight = 16;
    // Leaves columns 24 to 27 of each row as guards. A write to the left of column 0 lands on
    // those of the row above, so no left margin is needed.
    static constexpr int kPitch = 28;
    static constexpr int kMargin = 2;

    // 28 x 20 = 560 pixels. The canvas points into this vector, so it must keep its size after
    // SetUp.
    std::vector<std::uint32_t> block = std::vector<std::uint32_t>(kPitch * (kHeight + 2 * kMargin), kGuard);
    Platform::Canvas canvas;
    Platform::DrawState state;

    void SetUp() override {
        canvas = Platform::Canvas{block.data() + kMargin * kPitch, kPitch, kWidth, kHeight};
        Fill(0);
    }
    void Fill(std::uint32_t colour) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) Pixel(x, y) = kOpaque | colour;
        }
    }
    std::uint32_t& Pixel(int x, int y) { return canvas.pixels[y * kPitch + x]; }
    std::uint32_t At(int x, int y) { return Pixel(x, y) & 0xFFFFFFu; }
    // Scans row by row, so the list is ordered by y, then x. A pixel counts as lit when its colour
    // is not black, which works only over a black canvas and with ink that does not blend to
    // black.
    std::vector<std::pair<int, int>> Lit() {
        std::vector<std::pair<int, int>> lit;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (At(x, y) != 0) lit.emplace_back(x, y);
            }
        }
        return lit;
    }
    bool GuardsIntact() const {
        for (int row = 0; row < kHeight + 2 * kMargin; ++row) {
            for (int x = 0; x < kPitch; ++x) {
                const bool inside = row >= kMargin && row < kMargin + kHeight && x < kWidth;
                if (!inside && block[static_cast<std::size_t>(row * kPitch + x)] != kGuard) return false;
            }
        }
        return true;
    }
};

TEST_F(CanvasShapes, FillsBlendExactlyAsPicturesOfTheSameColour) {
    // One pixel of colour drawn as a 1 x 1 picture and as a fill must come out the same under
    // every blend, opacity and brightness: shapes, text and pictures share one set of rules.
    struct Case {
        int mode, param, brightR, brightG, brightB;
    };
    const Case cases[] = {
        {Platform::BlendNone, 0, 255, 255, 255},   {Platform::BlendNone, 0, 200, 10, 128},
        {Platform::BlendAlpha, 0, 255, 255, 255},  {Platform::BlendAlpha, 77, 255, 255, 255},
        {Platform::BlendAlpha, 200, 90, 255, 30},  {Platform::BlendAlpha, 255, 255, 255, 255},
        {Platform::BlendAdd, 1, 255, 255, 255},    {Platform::BlendAdd, 128, 255, 255, 255},
        {Platform::BlendAdd, 255, 60, 120, 250},
    };
    for (std::uint32_t colour : {0x000000u, 0x3C8FD2u, 0xFFFFFFu}) {
        Platform::ImageStore::Cell cell;
        cell.width = 1;
        cell.height = 1;
        cell.pixels = {kOpaque | colour};
        for (const Case& c : cases) {
            state.blendMode = c.mode;
            state.blendParam = c.param;
            state.brightR = c.brightR;
            state.brightG = c.brightG;
            state.brightB = c.brightB;
            // The three channels of the floor differ, so a blend that swapped or shared channels
            // would change the result.
            Fill(0x6B2A99);
            // A picture is placed by its centre and a fill by its top left corner; for a single
            // pixel both name the pixel itself, here columns 3 and 5 of one row. They are compared
            // with each other, not with fixed numbers.
            Platform::BlitCell(canvas, cell, state, 3, 3, 1.0, 0.0, false, false);
            Platform::FillArea(canvas, state, 5, 3, 1, 1, colour);
            EXPECT_EQ(At(3, 3), At(5, 3)) << "colour " << std::hex << colour << std::dec << " mode " << c.mode
                                          << " param " << c.param;
        }
    }
}

TEST(CanvasLargeFills, BlendAsEveryPixelFilledOnItsOwn) {
    // Large blended fills go by table; one pixel at a time they do not. Over a picture with
    // every value in every channel, both must give the same pixels, bit for bit.
    constexpr int kW = 64;
    constexpr int kH = 48;
    std::vector<std::uint32_t> background(kW * kH);
    for (int i = 0; i < kW * kH; ++i) {
        const auto v = static_cast<std::uint32_t>(i);
        // 7 and 13 are odd, so modulo 256 their multiples run through all 256 values before
        // repeating, and the three channels change at different rates. Pixel 40, for example, gets
        // red 280 - 256 = 24, green 520 - 512 = 8 and blue 40.
        background[static_cast<std::size_t>(i)] = kOpaque | (v * 7 & 0xFF) << 16 | (v * 13 & 0xFF) << 8 | (v & 0xFF);
    }
    struct Case {
        int mode, param, brightR, brightG, brightB;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {Platform::BlendAlpha, 0, 255, 255, 255, 0x3C8FD2},   {Platform::BlendAlpha, 1, 255, 255, 255, 0xFFFFFF},
        {Platform::BlendAlpha, 77, 255, 255, 255, 0x102030},  {Platform::BlendAlpha, 128, 255, 255, 255, 0x2A1E14},
        {Platform::BlendAlpha, 200, 90, 255, 30, 0xC08040},   {Platform::BlendAlpha, 254, 255, 255, 255, 0x010101},
        {Platform::BlendAlpha, 255, 255, 255, 255, 0x3C8FD2}, {Platform::BlendAdd, 1, 255, 255, 255, 0xFFFFFF},
        {Platform::BlendAdd, 128, 255, 255, 255, 0x808080},   {Platform::BlendAdd, 255, 60, 120, 250, 0x3C8FD2},
        {Platform::BlendNone, 0, 200, 10, 128, 0x3C8FD2},
    };
    for (const Case& c : cases) {
        Platform::DrawState state;
        state.blendMode = c.mode;
        state.blendParam = c.param;
        state.brightR = c.brightR;
        state.brightG = c.brightG;
        state.brightB = c.brightB;
        std::vector<std::uint32_t> whole = background;
        std::vector<std::uint32_t> single = background;
        const Platform::Canvas wholeCanvas{whole.data(), kW, kW, kH};
        const Platform::Canvas singleCanvas{single.data(), kW, kW, kH};
        // Covers columns 2 to 62 and rows 1 to 47, the same pixels the loops below fill one by
        // one. The fill must be a single call, since its size is what separates the two ways of
        // blending.
        Platform::FillArea(wholeCanvas, state, 2, 1, kW - 3, kH - 1, c.colour);
        for (int y = 1; y < kH; ++y) {
            for (int x = 2; x < kW - 1; ++x) Platform::FillArea(singleCanvas, state, x, y, 1, 1, c.colour);
        }
        // Compares whole pictures, alpha bytes and the border around the area included.
        EXPECT_TRUE(whole == single) << "mode " << c.mode << " param " << c.param << " colour " << std::hex << c.colour;
        EXPECT_EQ(whole[0], background[0]) << "outside the area";
    }
}

TEST_F(CanvasShapes, FillIsClippedToTheCanvas) {
    Platform::FillArea(canvas, state, -5, -5, 8, 8, 0xFFFFFF);
    // Column 22 plus a width of INT_MAX does not fit an int, so the right and bottom ends must be
    // clipped without forming that sum as an int.
    Platform::FillArea(canvas, state, kWidth - 2, kHeight - 2, INT_MAX, INT_MAX, 0x00FF00);
    Platform::FillArea(canvas, state, INT_MIN, 5, INT_MAX, 2, 0x0000FF);  // ends at -1: nothing
    EXPECT_EQ(0xFFFFFFu, At(0, 0));
    EXPECT_EQ(0xFFFFFFu, At(2, 2));
    EXPECT_EQ(0u, At(3, 3));
    EXPECT_EQ(0x00FF00u, At(kWidth - 1, kHeight - 1));
    EXPECT_EQ(0u, At(0, 5));
    EXPECT_TRUE(GuardsIntact());
}

TEST_F(CanvasShapes, ThinLinesStepAlongTheirLongerAxisBothEndsIncluded) {
    struct Case {
        int x1, y1, x2, y2;
        std::vector<std::pair<int, int>> pixels;  // row by row, left to right
    };
    // The shorter axis is rounded to the nearest pixel. From (1, 1) to (6, 3) y grows by 2 / 5 a
    // column: 1, 1.4, 1.8, 2.2, 2.6, 3 becomes 1, 1, 2, 2, 3, 3. From (2, 1) to (3, 4) the line is
    // steeper than it is wide, so it takes one pixel a row instead. Equal ends still give one
    // pixel.
    const Case cases[] = {
        {1, 1, 6, 3, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},
        {6, 3, 1, 1, {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}}},  // backwards: the same rule from the other end
        {2, 1, 3, 4, {{2, 1}, {2, 2}, {3, 3}, {3, 4}}},
        {4, 4, 4, 4, {{4, 4}}},
        {0, 2, 3, 2, {{0, 2}, {1, 2}, {2, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        Fill(0);
        Platform::DrawThinLine(canvas, state, c.x1, c.y1, c.x2, c.y2, 0xFFFFFF);
        std::vector<std::pair<int, int>> expected = c.pixels;
        std::vector<std::pair<int, int>> lit = Lit();
        // Lit lists pixels by row, whereas the built-in order of pairs would compare x first, so
        // the expected list needs its own comparison.
        std::sort(expected.begin(), expected.end(), [](auto a, auto b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
        EXPECT_EQ(expected, lit) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST_F(CanvasShapes, LinesReachingFarOffTheCanvasAreCutToIt) {
    // The distance between these ends is 4294967295, twice what an int holds, and stepping along
    // it pixel by pixel would take billions of steps.
    Platform::DrawThinLine(canvas, state, INT_MIN, 4, INT_MAX, 4, 0xFFFFFF);
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(0xFFFFFFu, At(x, 4)) << x;
    Fill(0);
    Platform::DrawThinLine(canvas, state, -2000000000, -2000000000, 2000000000, 2000000000, 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, At(0, 0));
    EXPECT_EQ(0xFFFFFFu, At(10, 10));
    // The diagonal meets the canvas where x = y, and the 16 rows end it at (15, 15) although there
    // are more columns.
    EXPECT_EQ(0xFFFFFFu, At(kHeight - 1, kHeight - 1));
    Fill(0);
    // The columns cross the canvas but the rows run from -3 to -1, so cutting by columns alone
    // would not be enough.
    Platform::DrawThinLine(canvas, state, -50, -3, 100, -1, 0xFFFFFF);  // above the canvas
    EXPECT_TRUE(Lit().empty());
    EXPECT_TRUE(GuardsIntact());
}

TEST_F(CanvasShapes, BlendedLinesDrawEachPixelOnce) {
    // Half-transparent white over black: a pixel drawn twice would come out lighter.
    state.blendMode = Platform::BlendAlpha;
    state.blendParam = 128;
    for (int thickness : {1, 4}) {
        Fill(0);
        if (thickness == 1) {
            Platform::DrawThinLine(canvas, state, 1, 1, 20, 9, 0xFFFFFF);
        } else {
            Platform::DrawThickLine(canvas, state, 2, 14, 21, 3, thickness, 0xFFFFFF);
        }
        const std::vector<std::pair<int, int>> lit = Lit();
        // The thin line takes 19 steps along x and so has exactly 20 pixels; the thick one has
        // more. Stopping here also keeps lit[0] from being read when nothing was drawn.
        ASSERT_GE(lit.size(), 20u) << "thickness " << thickness;
        const std::uint32_t first = At(lit[0].first, lit[0].second);
        // One coat of white at opacity 128 gives 128 in each channel, and a second would lift it
        // to about 191. All lit pixels must match the first, which also rules out softened edges.
        for (auto [x, y] : lit) EXPECT_EQ(first, At(x, y)) << x << "," << y << " thickness " << thickness;
    }
}

TEST_F(CanvasShapes, ThickLinesAreAsWideAsAsked) {
    struct Case {
        int thickness;
        int across;  // lit pixels across the middle of a horizontal line
    };
    for (const Case& c : {Case{2, 2}, Case{3, 3}, Case{5, 5}, Case{6, 6}}) {
        Fill(0);
        Platform::DrawThickLine(canvas, state, 3, 8, 20, 8, c.thickness, 0xFFFFFF);
        int across = 0;
        // Counts lit rows in column 10, well away from both ends. Only the number is checked,
        // since an even thickness cannot lie evenly about row 8.
        for (int y = 0; y < kHeight; ++y) across += At(10, y) != 0 ? 1 : 0;
        EXPECT_EQ(c.across, across) << "thickness " << c.thickness;
        EXPECT_EQ(0u, At(2, 8)) << "nothing before the start";
        // The ends are cut square at columns 3 and 20: thickness must not lengthen the line.
        EXPECT_EQ(0u, At(21, 8)) << "nothing after the end";
    }
    Fill(0);
    // The ends lie about 2^31 columns apart, so the square of the length needs far more than 32
    // bits. The line is nearly level and crosses the canvas near the middle of its height, so some
    // of it must be visible.
    Platform::DrawThickLine(canvas, state, INT_MIN / 2, 0, INT_MAX / 2, kHeight - 1, 7, 0xFFFFFF);
    EXPECT_FALSE(Lit().empty());
    EXPECT_TRUE(GuardsIntact());
}

TEST_F(CanvasShapes, MaskInkTakesColourBlendAndBrightnessAndTheRestShowsThrough) {
    // One byte a pixel, row by row, with nonzero meaning ink. BlitMask places the top left corner
    // at the given point, so at (4, 5) the ink of the second row falls on (5, 6).
    const std::vector<std::uint8_t> mask = {
        1, 0, 1,
        0, 1, 0,
    };
    Fill(0x202020);
    Platform::BlitMask(canvas, state, mask.data(), 3, 2, 4, 5, 0xFFFF00);
    EXPECT_EQ(0xFFFF00u, At(4, 5));
    EXPECT_EQ(0x202020u, At(5, 5)) << "no ink: untouched";
    EXPECT_EQ(0xFFFF00u, At(5, 6));

    state.blendMode = Platform::BlendAdd;
    state.blendParam = 255;
    state.brightR = 128;
    Platform::BlitMask(canvas, state, mask.data(), 3, 2, 10, 5, 0xFF0000);
    // Brightness acts on the ink before it is added: red 255 becomes 128 (0x80), and 0x80 + 0x20 =
    // 0xA0. Green and blue of the ink are zero, so the floor's 0x20 stays.
    EXPECT_EQ(0xA02020u, At(10, 5)) << "red at half brightness added to the grey";

    state.blendParam = 0;
    Platform::BlitMask(canvas, state, mask.data(), 3, 2, 14, 5, 0xFFFFFF);
    EXPECT_EQ(0x202020u, At(14, 5)) << "no opacity, no ink";

    // Without this reset the half red brightness and zero opacity set above would also apply to
    // the clipping draws.
    state = Platform::DrawState{};
    Platform::BlitMask(canvas, state, mask.data(), 3, 2, -1, -1, 0xFFFFFF);
    // Only the first two bytes of the mask's top row fit on the canvas here, and the first of them
    // is ink.
    Platform::BlitMask(canvas, state, mask.data(), 3, 2, kWidth - 2, kHeight - 1, 0xFFFFFF);
    EXPECT_EQ(0xFFFFFFu, At(0, 0)) << "the middle of the mask's second row";
    EXPECT_EQ(0xFFFFFFu, At(kWidth - 2, kHeight - 1));
    EXPECT_TRUE(GuardsIntact());
}

}  // namespace
