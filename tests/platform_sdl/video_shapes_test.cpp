// Rectangles, circles and lines on the headless SDL backend, read back pixel by pixel.
#include <cstdlib>

#include "HeadlessVideoFixture.h"
#include "platform/Platform.h"

namespace {

// The tests draw through the fixture's video backend, call Read() to fetch the finished picture,
// and then check single pixels with At(x, y). Read() has to come after the drawing and before the
// first At(). Colours are 0xRRGGBB and a black pixel counts as not drawn. Opaque shapes must match
// exactly, while blended ones may be off by 2 per channel for rounding.
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST_F(HeadlessVideo, BackBufferIs1024By768AndStartsBlack) {
    Read();
    EXPECT_EQ(1024, width);
    EXPECT_EQ(768, height);
    EXPECT_EQ(0u, At(0, 0));
    EXPECT_EQ(0u, At(1023, 767));
}

TEST_F(HeadlessVideo, FilledRectExcludesRightAndBottomEdges) {
    struct Case {
        int x1, y1, x2, y2;
    };
    // The same area given corner to corner, and with the corners swapped.
    for (const Case& c : {Case{10, 20, 14, 23}, Case{14, 23, 10, 20}}) {
        // Both cases light the same pixels, so without clearing, the second could pass on the
        // picture left by the first.
        video->Clear();
        video->DrawRect(state, c.x1, c.y1, c.x2, c.y2, kWhite, true);
        Read();
        // The area covers columns 10 to 13 and rows 20 to 22. These two checks are its first and
        // last pixel, and the four after them step just outside each side.
        EXPECT_EQ(kWhite, At(10, 20));
        EXPECT_EQ(kWhite, At(13, 22));
        EXPECT_EQ(0u, At(14, 20)) << "right edge is exclusive";
        EXPECT_EQ(0u, At(10, 23)) << "bottom edge is exclusive";
        EXPECT_EQ(0u, At(9, 20));
        EXPECT_EQ(0u, At(10, 19));
    }
}

TEST_F(HeadlessVideo, EmptyRectDrawsNothing) {
    video->DrawRect(state, 10, 10, 10, 20, kWhite, true);
    video->DrawRect(state, 10, 10, 20, 10, kWhite, false);
    Read();
    // Both rects would show on row 10 if they drew anything: the first would start there at x =
    // 10, the second would run along it from 10 to 19.
    for (int x = 8; x < 22; ++x) EXPECT_EQ(0u, At(x, 10));
}

TEST_F(HeadlessVideo, RectsReachingFarOffTheScreen) {
    // The width is 4,000,000,000, more than a 32-bit signed int holds, so x2 - x1 computed in int
    // would overflow.
    video->DrawRect(state, -2000000000, 700, 2000000000, 768, kWhite, false);  // outline: top and bottom rows show
    // Clipped to the screen, this leaves columns and rows 0 to 2.
    video->DrawRect(state, -5, -5, 3, 3, kWhite, true);
    Read();
    EXPECT_EQ(kWhite, At(0, 700));
    EXPECT_EQ(kWhite, At(1023, 700));
    EXPECT_EQ(0u, At(0, 701)) << "the left side is off the screen";
    EXPECT_EQ(0u, At(1023, 750)) << "so is the right one";
    EXPECT_EQ(kWhite, At(500, 767)) << "the bottom row is the screen's last";
    EXPECT_EQ(kWhite, At(0, 0));
    EXPECT_EQ(kWhite, At(2, 2));
    EXPECT_EQ(0u, At(3, 3));
}

TEST_F(HeadlessVideo, OutlineRectIsTheBorderOfTheSameArea) {
    video->DrawRect(state, 10, 10, 16, 15, kWhite, false);
    Read();
    // The filled area would be columns 10 to 15 and rows 10 to 14, so the bottom border lies on
    // row 14 and the right one on column 15.
    for (int x = 10; x < 16; ++x) {
        EXPECT_EQ(kWhite, At(x, 10));
        EXPECT_EQ(kWhite, At(x, 14));
    }
    for (int y = 10; y < 15; ++y) {
        EXPECT_EQ(kWhite, At(10, y));
        EXPECT_EQ(kWhite, At(15, y));
    }
    EXPECT_EQ(0u, At(12, 12)) << "inside stays empty";
    EXPECT_EQ(0u, At(16, 10));
    EXPECT_EQ(0u, At(10, 15));
}

TEST_F(HeadlessVideo, FadeOverlayDarkensByItsOpacity) {
    struct Case {
        int fadeLevel;
        int expected;  // white under a black overlay of opacity 255 - fadeLevel
    };
    for (const Case& c : {Case{0, 0}, Case{64, 64}, Case{128, 128}, Case{200, 200}, Case{255, 255}}) {
        // The overlay darkens what is already there, so each case needs fresh white under it.
        Fill(kWhite);
        Platform::DrawState overlay;
        overlay.blendMode = Platform::BlendAlpha;
        // Fade 64 gives opacity 191, and 255 * (255 - 191) / 255 leaves 64 of the white.
        overlay.blendParam = 255 - c.fadeLevel;
        video->DrawRect(overlay, 0, 0, 1024, 768, 0x000000, true);
        Read();
        for (std::uint32_t p : {At(0, 0), At(512, 384), At(1023, 767)}) {
            EXPECT_NEAR(c.expected, Red(p), 2) << "fade " << c.fadeLevel;
            // A black overlay must not tint: equal channels stay equal, whatever the rounding.
            EXPECT_EQ(Red(p), Blue(p));
        }
    }
}

TEST_F(HeadlessVideo, AdditiveRectAddsLightScaledByItsParameter) {
    struct Case {
        int param;
        int r, g, b;
    };
    // Base (100, 0, 200) plus (50, 60, 70) at the parameter's share; sums clamp at 255.
    for (const Case& c : {Case{255, 150, 60, 255}, Case{128, 125, 30, 235}, Case{0, 100, 0, 200}}) {
        Fill(0x6400C8);
        Platform::DrawState add;
        add.blendMode = Platform::BlendAdd;
        add.blendParam = c.param;
        video->DrawRect(add, 0, 0, 100, 100, 0x323C46, true);  // (50, 60, 70)
        Read();
        const std::uint32_t p = At(50, 50);
        EXPECT_NEAR(c.r, Red(p), 2) << "param " << c.param;
        EXPECT_NEAR(c.g, Green(p), 2) << "param " << c.param;
        EXPECT_NEAR(c.b, Blue(p), 2) << "param " << c.param;
        EXPECT_EQ(0x6400C8u, At(150, 50)) << "outside the rect unchanged";
    }
}

TEST_F(HeadlessVideo, BrightnessMultipliesShapeColours) {
    state.brightR = 255;
    state.brightG = 0;
    state.brightB = 128;
    // White makes each channel equal to its brightness, for example 255 * 128 / 255 = 128.
    video->DrawRect(state, 0, 0, 4, 4, kWhite, true);
    Read();
    EXPECT_EQ(255, Red(At(1, 1)));
    EXPECT_EQ(0, Green(At(1, 1)));
    EXPECT_EQ(128, Blue(At(1, 1)));
}

TEST_F(HeadlessVideo, CircleOutlineHasItsRadius) {
    video->DrawCircle(state, 200, 200, 10, kWhite, false);
    Read();
    EXPECT_EQ(kWhite, At(210, 200));
    EXPECT_EQ(kWhite, At(190, 200));
    EXPECT_EQ(kWhite, At(200, 210));
    EXPECT_EQ(kWhite, At(200, 190));
    // With 211 and 209 both black, the ring is one pixel thick where it crosses the axis.
    EXPECT_EQ(0u, At(211, 200));
    EXPECT_EQ(0u, At(209, 200));
    EXPECT_EQ(0u, At(200, 200)) << "an outline leaves the middle empty";
}

TEST_F(HeadlessVideo, FilledCircleCoversItsInsideOnly) {
    video->DrawCircle(state, 200, 200, 10, kWhite, true);
    Read();
    int lit = 0;
    for (int y = 185; y <= 215; ++y) {
        for (int x = 185; x <= 215; ++x) {
            const int dx = x - 200, dy = y - 200;
            // Pixels between 9 and 11 from the centre may be lit or not, which leaves the rounding
            // of the edge open. Nearer ones must be lit and farther ones black.
            if (At(x, y) != 0) {
                ++lit;
                EXPECT_LE(dx * dx + dy * dy, 11 * 11) << x << "," << y;
            } else {
                EXPECT_GT(dx * dx + dy * dy, 9 * 9) << x << "," << y;
            }
        }
    }
    // The count limits how the open edge band may be filled: 274 to 354 lit pixels pass.
    EXPECT_NEAR(314, lit, 40);  // about pi r^2
}

TEST_F(HeadlessVideo, LinesOfThicknessOneAndMore) {
    video->DrawLine(state, 10, 50, 40, 50, kWhite, 1);
    video->DrawLine(state, 10, 100, 40, 100, kWhite, 5);
    Read();
    // Both end points belong to a line, so x = 40 is lit, unlike the right edge of a rect.
    for (int x = 10; x <= 40; ++x) EXPECT_EQ(kWhite, At(x, 50));
    EXPECT_EQ(0u, At(20, 49));
    EXPECT_EQ(0u, At(20, 51));
    // Counts the lit rows in one column. Five are asked for and one more or less is accepted, with
    // no rule on which side it falls.
    int thick = 0;
    for (int y = 90; y < 110; ++y) thick += At(25, y) != 0 ? 1 : 0;
    EXPECT_GE(thick, 4);
    EXPECT_LE(thick, 6);
}

}  // namespace
