// Pictures on the headless SDL backend: colour key, mirroring, scale and centre, blending,
// brightness, rotation, deleted handles, text and screenshots.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>

#include "HeadlessVideoFixture.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlText.h"

namespace {

// Colours are written 0xRRGGBB.
constexpr std::uint32_t kMagenta = 0xFF00FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// A picture 2 wide centred on 100 covers columns 99 and 100, so its left pixel is read at 99 and
// its right one at 100. The same placement is used by the other two-pixel pictures below.
TEST_F(HeadlessVideo, ColourKeyHidesMagentaOnlyWhenTransparent) {
    const int picture = AddPicture(2, 1, {kMagenta, kRed});
    for (bool transparent : {true, false}) {
        Fill(kGreen);
        video->DrawImage(state, 100, 100, 1.0, 0.0, picture, transparent, false);
        Read();
        EXPECT_EQ(transparent ? kGreen : kMagenta, At(99, 100)) << "transparent " << transparent;
        EXPECT_EQ(kRed, At(100, 100));
    }
}

TEST_F(HeadlessVideo, TransparencyFollowsTheConfiguredKey) {
    const int picture = AddPicture(2, 1, {kBlue, kRed});
    // The key changes after the picture was added, so it has to be taken from the draw state when
    // drawing and cannot be settled when the picture is stored.
    state.colorKey = kBlue;
    Fill(kGreen);
    video->DrawImage(state, 100, 100, 1.0, 0.0, picture, true, false);
    Read();
    EXPECT_EQ(kGreen, At(99, 100));
    EXPECT_EQ(kRed, At(100, 100));
}

// Mirroring swaps the pixels inside the rectangle and leaves the rectangle where it was: columns
// 199 and 200 are lit either way. Neither colour is the key, so both transparency settings must
// give the same result.
TEST_F(HeadlessVideo, FlipMirrorsLeftToRight) {
    const int picture = AddPicture(2, 1, {kRed, kBlue});
    for (bool transparent : {false, true}) {
        video->Clear();
        video->DrawImage(state, 100, 100, 1.0, 0.0, picture, transparent, false);
        video->DrawImage(state, 200, 100, 1.0, 0.0, picture, transparent, true);
        Read();
        EXPECT_EQ(kRed, At(99, 100));
        EXPECT_EQ(kBlue, At(100, 100));
        EXPECT_EQ(kBlue, At(199, 100));
        EXPECT_EQ(kRed, At(200, 100));
    }
}

TEST_F(HeadlessVideo, ScaleTwoStaysCentredOnThePoint) {
    // Four different colours reveal a swapped or mirrored axis, which a single colour would hide.
    const int picture = AddPicture(2, 2, {kRed, kGreen, kBlue, kWhite});
    video->DrawImage(state, 100, 100, 2.0, 0.0, picture, false, false);
    Read();
    // 4 x 4 pixels covering 98..101 in both directions.
    EXPECT_EQ(kRed, At(98, 98));
    EXPECT_EQ(kRed, At(99, 99));
    EXPECT_EQ(kGreen, At(100, 98));
    EXPECT_EQ(kGreen, At(101, 99));
    EXPECT_EQ(kBlue, At(98, 100));
    EXPECT_EQ(kWhite, At(101, 101));
    EXPECT_EQ(0u, At(97, 98));
    EXPECT_EQ(0u, At(102, 98));
    EXPECT_EQ(0u, At(98, 97));
    EXPECT_EQ(0u, At(98, 102));
}

TEST_F(HeadlessVideo, ScaledPicturesCoverTheirSizeAroundThePoint) {
    struct Case {
        double scale;
        int left, right;  // lit columns (and rows) around 100, inclusive
    };
    const int picture = AddPicture(2, 2, {kWhite, kWhite, kWhite, kWhite});
    // The side is 2 * scale and starts at 100 minus half of it: scale 3 gives 6 pixels from 97 to
    // 102. Odd sides fall on half pixels and lean right and down: scale 1.5 gives 3 pixels from
    // 98.5, lit as 99 to 101, and scale 0.5 gives one pixel from 99.5, lit as 100.
    const Case cases[] = {{1.0, 99, 100}, {2.0, 98, 101}, {3.0, 97, 102}, {4.0, 96, 103},
                          {1.5, 99, 101}, {0.5, 100, 100}, {5.0, 95, 104}};
    for (const Case& c : cases) {
        // The mirrored drawing must cover the same pixels, so a flip may not shift the picture by
        // one.
        for (bool flip : {false, true}) {
            video->Clear();
            video->DrawImage(state, 100, 100, c.scale, 0.0, picture, true, flip);
            Read();
            // The starting values lie outside the searched square, so a picture that draws nothing
            // fails the comparisons instead of passing by chance.
            int minX = 1024, maxX = -1, minY = 768, maxY = -1;
            for (int y = 80; y < 120; ++y) {
                for (int x = 80; x < 120; ++x) {
                    if (At(x, y) == 0) continue;
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                    minY = std::min(minY, y);
                    maxY = std::max(maxY, y);
                }
            }
            EXPECT_EQ(c.left, minX) << "scale " << c.scale << " flip " << flip;
            EXPECT_EQ(c.right, maxX) << "scale " << c.scale << " flip " << flip;
            EXPECT_EQ(c.left, minY) << "scale " << c.scale << " flip " << flip;
            EXPECT_EQ(c.right, maxY) << "scale " << c.scale << " flip " << flip;
        }
    }
}

TEST_F(HeadlessVideo, EnlargedMirroredKeyedSprite) {
    // 3 x 1: key, red, blue at scale 2, mirrored: blue blue red red, then the keyed pair shows the floor.
    const int picture = AddPicture(3, 1, {kMagenta, kRed, kBlue});
    // On a green floor a keyed pixel that was wrongly drawn, even as black, would stand out.
    Fill(kGreen);
    video->DrawImage(state, 100, 100, 2.0, 0.0, picture, true, true);
    Read();
    // 3 x 1 at scale 2 is 6 x 2, covering columns 97 to 102 and rows 99 to 100. The checks at 96,
    // 98 and 101 look just outside it.
    EXPECT_EQ(kBlue, At(97, 100));
    EXPECT_EQ(kBlue, At(98, 100));
    EXPECT_EQ(kRed, At(99, 100));
    EXPECT_EQ(kRed, At(100, 100));
    EXPECT_EQ(kGreen, At(101, 100));
    EXPECT_EQ(kGreen, At(102, 100));
    EXPECT_EQ(kGreen, At(96, 100));
    EXPECT_EQ(kBlue, At(97, 99)) << "two rows high: 99 and 100";
    EXPECT_EQ(kGreen, At(97, 98));
    EXPECT_EQ(kGreen, At(97, 101));
}

TEST_F(HeadlessVideo, RotationTurnsClockwise) {
    // 4 x 2: red left half, blue right half. A quarter turn clockwise puts red on top.
    const int picture = AddPicture(4, 2, {kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue});
    // The angle is in radians. At scale 4 the picture is 16 x 8, and after the quarter turn it
    // covers columns 296 to 303 and rows 292 to 307. The samples at rows 293 and 306 sit one pixel
    // inside the ends, and column 306 would be lit only if the picture had not turned.
    video->DrawImage(state, 300, 300, 4.0, std::numbers::pi / 2, picture, false, false);
    Read();
    EXPECT_EQ(kRed, At(300, 293));
    EXPECT_EQ(kBlue, At(300, 306));
    EXPECT_EQ(0u, At(306, 300)) << "now 8 wide, 16 tall";
    EXPECT_EQ(kRed, At(297, 293));
}

// Parameter 128 of 255 keeps 128 of the picture's red and leaves 127 of the floor's blue. The
// tolerance of 2 allows for rounding in the blend.
TEST_F(HeadlessVideo, AlphaBlendMixesByItsParameter) {
    const int picture = AddPicture(1, 1, {kRed});
    state.blendMode = Platform::BlendAlpha;
    state.blendParam = 128;
    Fill(kBlue);
    video->DrawImage(state, 100, 100, 1.0, 0.0, picture, true, false);
    Read();
    EXPECT_NEAR(128, Red(At(100, 100)), 2);
    EXPECT_NEAR(127, Blue(At(100, 100)), 2);
}

TEST_F(HeadlessVideo, AdditiveImageBrightensAndKeepsKeyedPixelsOut) {
    const int flake = AddPicture(2, 1, {kMagenta, 0x808080});
    state.blendMode = Platform::BlendAdd;
    state.blendParam = 255;
    Fill(0x404040);
    // The grey pixel goes from 0x40 to 0xC0 with the first drawing, and the second would reach
    // 0x140, which clamps to 0xFF. If the key were ignored, the magenta pixel would turn its place
    // into 0xFF40FF.
    video->DrawImage(state, 100, 100, 1.0, 0.0, flake, true, false);
    video->DrawImage(state, 100, 100, 1.0, 0.0, flake, true, false);  // overlapping flakes add up
    Read();
    EXPECT_EQ(0x404040u, At(99, 100)) << "keyed pixel adds nothing";
    EXPECT_EQ(0xFFFFFFu, At(100, 100)) << "0x40 + 2 x 0x80 clamps at white";
}

TEST_F(HeadlessVideo, BrightnessRedOnlyLeavesRed) {
    // The sleigh's glow: white picture, brightness (255, 0, 0), added over grey.
    const int picture = AddPicture(1, 1, {kWhite});
    // Brightness scales each channel by its value over 255, so white becomes pure red. Added at
    // 128 over the floor's 0x32, which is 50, red rises to about 178 while green and blue stay at
    // exactly 50.
    state.brightR = 255;
    state.brightG = 0;
    state.brightB = 0;
    video->DrawImage(state, 100, 100, 1.0, 0.0, picture, false, false);
    state.blendMode = Platform::BlendAdd;
    state.blendParam = 128;
    // The floor gets its own default state, because the shared one now carries the red brightness
    // and the additive blend.
    Platform::DrawState grey;
    video->DrawRect(grey, 200, 200, 202, 202, 0x323232, true);
    video->DrawImage(state, 200, 200, 1.0, 0.0, picture, true, false);
    Read();
    EXPECT_EQ(kRed, At(100, 100));
    EXPECT_NEAR(50 + 128, Red(At(200, 200)), 2);
    EXPECT_EQ(50, Green(At(200, 200)));
    EXPECT_EQ(50, Blue(At(200, 200)));
}

TEST_F(HeadlessVideo, UnknownAndDeletedHandlesDrawNothing) {
    const int picture = AddPicture(1, 1, {kWhite});
    video->DrawImage(state, 10, 10, 1.0, 0.0, picture, false, false);
    video->DrawImage(state, 20, 10, 1.0, 0.0, 987654, false, false);
    // The handle keeps its number but no longer names a picture. It was drawn a moment ago, so
    // this also checks that no copy of a deleted picture is still used. What reached the back
    // buffer before the deletion must stay.
    store.DeleteAll();
    video->DrawImage(state, 30, 10, 1.0, 0.0, picture, false, false);
    Read();
    EXPECT_EQ(kWhite, At(10, 10));
    EXPECT_EQ(0u, At(20, 10));
    EXPECT_EQ(0u, At(30, 10));
}

TEST_F(HeadlessVideo, TextIsDrawnSolidWithItsTopLeftAtThePoint) {
    // The font comes from the system, so a machine without one skips the test instead of failing
    // it.
    if (Platform::SdlText::FontPath() == nullptr) GTEST_SKIP() << "no system font installed";
    video->DrawText(state, 300, 400, "PLAY", 0xFFFF00, 16);
    Read();
    int lit = 0, minX = 1024, minY = 768, maxX = -1, maxY = -1;
    for (int y = 0; y < 768; ++y) {
        for (int x = 0; x < 1024; ++x) {
            const std::uint32_t p = At(x, y);
            if (p == 0) continue;
            // Every lit pixel must have the exact text colour; a softened glyph edge would give
            // darker yellows.
            EXPECT_EQ(0xFFFF00u, p) << "no antialiased shades at " << x << "," << y;
            ++lit;
            minX = std::min(minX, x);
            minY = std::min(minY, y);
            maxX = std::max(maxX, x);
            maxY = std::max(maxY, y);
        }
    }
    EXPECT_GT(lit, 40);
    // The small margins, 3 pixels across and 5 down, leave room for the space a font puts around
    // its glyphs. The right limit allows each of the four letters at most the 16 pixels of the
    // line height.
    EXPECT_GE(minX, 300);
    EXPECT_LE(minX, 303);
    EXPECT_GE(minY, 400);
    EXPECT_LE(minY, 405);
    EXPECT_LT(maxY, 416) << "glyphs fit in the 16-pixel line";
    EXPECT_GE(maxY - minY, 8) << "capitals are most of the line high";
    EXPECT_LT(maxX, 300 + 4 * 16);
}

TEST_F(HeadlessVideo, TextTakesBlendAndBrightness) {
    if (Platform::SdlText::FontPath() == nullptr) GTEST_SKIP() << "no system font installed";
    // White at brightness 128 gives 0x80 in each channel.
    state.brightR = 128;
    state.brightG = 128;
    state.brightB = 128;
    video->DrawText(state, 10, 10, "MMMM", 0xFFFFFF, 16);
    Read();
    bool found = false;
    // The search ends at the first lit pixel, which is enough because text is drawn in one solid
    // shade. The flag makes the test fail when nothing was drawn at all.
    for (int y = 10; y < 26 && !found; ++y) {
        for (int x = 10; x < 60 && !found; ++x) {
            if (At(x, y) != 0) {
                EXPECT_EQ(0x808080u, At(x, y));
                found = true;
            }
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(HeadlessVideo, ScreenshotIsAPngOfTheBackBuffer) {
    // The right and bottom edges are not part of the rectangle: columns 0 to 9 are red, and column
    // 10 is the first one left black. The two pixel checks at the end rely on this.
    video->DrawRect(state, 0, 0, 10, 10, kRed, true);
    const std::string path = ::testing::TempDir() + "platsdl_shot.png";
    ASSERT_EQ(0, video->SaveScreenshot(path.c_str()));
    // Binary mode matters because the PNG signature contains line-end bytes that a text stream may
    // translate.
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, 8);
    // The length 8 is given because the buffer has no terminating zero.
    EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(signature, 8));

    Platform::ImageStore readBack;
    int handle = -1;
    // A grid of one by one cell with the full size loads the whole screenshot as a single picture,
    // so a pixel is found at y * 1024 + x.
    ASSERT_EQ(0, readBack.LoadGrid(path.c_str(), 1, 1, 1, 1024, 768, &handle));
    const Platform::ImageStore::Cell* cell = readBack.Find(handle);
    ASSERT_NE(nullptr, cell);
    EXPECT_EQ(1024, cell->width);
    EXPECT_EQ(768, cell->height);
    // The mask drops the top byte and compares only the colour.
    EXPECT_EQ(kRed, cell->pixels[5 * 1024 + 5] & 0xFFFFFFu);
    EXPECT_EQ(0u, cell->pixels[5 * 1024 + 10] & 0xFFFFFFu);
    std::remove(path.c_str());
}

// Zero means success, so a directory that does not exist has to come back as some other value.
TEST_F(HeadlessVideo, ScreenshotToAnUnwritablePathFails) {
    EXPECT_NE(0, video->SaveScreenshot("/nonexistent-dir/shot.png"));
}

}  // namespace
