// Drawing paths that work from copies made once (reduced sprites, glyphs, batched shapes):
// they must put the same pixels on the screen as drawing from scratch would.
#include <string>
#include <vector>

#include "HeadlessVideoFixture.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlText.h"

namespace {

constexpr std::uint32_t kKey = 0xFF00FF;

// A 32 x 32 picture: magenta border of 8 pixels around a 16 x 16 green square.
std::vector<std::uint32_t> FramedSquare() {
    std::vector<std::uint32_t> pixels(32 * 32, kKey);
    for (int y = 8; y < 24; ++y) {
        for (int x = 8; x < 24; ++x) pixels[static_cast<std::size_t>(y * 32 + x)] = 0x00FF00;
    }
    return pixels;
}

class CachedPaths : public HeadlessVideo {
protected:
    // The lit pixels' bounding box: {minX, minY, maxX, maxY}, or all -1 when nothing is lit.
    std::vector<int> LitBox(int x0, int y0, int x1, int y1) const {
        std::vector<int> box{-1, -1, -1, -1};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                if (At(x, y) == 0) continue;
                if (box[0] < 0 || x < box[0]) box[0] = x;
                if (box[1] < 0 || y < box[1]) box[1] = y;
                if (x > box[2]) box[2] = x;
                if (y > box[3]) box[3] = y;
            }
        }
        return box;
    }
};

struct ReducedCase {
    double scale;
    int litSide;  // the green square's side on the screen
};

class ReducedSprite : public CachedPaths, public ::testing::WithParamInterface<ReducedCase> {};

TEST_P(ReducedSprite, IsTheSquareScaledAboutItsCentreWithTheKeyCutOut) {
    const ReducedCase c = GetParam();
    const int handle = AddPicture(32, 32, FramedSquare());
    video->DrawImage(state, 200, 200, c.scale, 0.0, handle, true, false);
    Read();
    const std::vector<int> box = LitBox(150, 150, 250, 250);
    ASSERT_GE(box[0], 0) << "nothing drawn";
    EXPECT_NEAR(box[2] - box[0] + 1, c.litSide, 1);
    EXPECT_NEAR(box[3] - box[1] + 1, c.litSide, 1);
    EXPECT_NEAR((box[0] + box[2] + 1) / 2.0, 200.0, 1.0) << "centred on x";
    EXPECT_NEAR((box[1] + box[3] + 1) / 2.0, 200.0, 1.0) << "centred on y";
    for (int y = box[1]; y <= box[3]; ++y) {
        for (int x = box[0]; x <= box[2]; ++x) EXPECT_EQ(0x00FF00u, At(x, y)) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, ReducedSprite,
                         ::testing::Values(ReducedCase{0.5, 8}, ReducedCase{0.75, 12}, ReducedCase{1.0, 16}));

TEST_F(CachedPaths, ReducedSpriteTakesAdditiveBlending) {
    Fill(0x202020);
    const int handle = AddPicture(32, 32, FramedSquare());
    Platform::DrawState additive;
    additive.blendMode = Platform::BlendAdd;
    additive.blendParam = 255;
    video->DrawImage(additive, 100, 100, 0.5, 0.0, handle, true, false);
    Read();
    EXPECT_EQ(0x20FF20u, At(100, 100)) << "green added to the grey";
    EXPECT_EQ(0x202020u, At(93, 100)) << "the keyed border adds nothing";
}

TEST_F(CachedPaths, TextDrawnTwiceOrChangedLooksTheSame) {
    if (Platform::SdlText::FontPath() == nullptr) GTEST_SKIP() << "no system font installed";
    // The same line drawn after other lines (glyphs from the cache) matches its first drawing.
    video->DrawText(state, 10, 10, "Score: 1230 (+100)", 0xFFFFFF, 16);
    Read();
    const std::vector<std::uint32_t> first = pixels;
    for (int i = 0; i < 20; ++i) video->DrawText(state, 10, 40, ("Score: " + std::to_string(i * 7919)).c_str(), 0xFFFFFF, 16);
    video->Clear();
    video->DrawText(state, 10, 10, "Score: 1230 (+100)", 0xFFFFFF, 16);
    Read();
    EXPECT_EQ(first, pixels);

    // A wider number moves the closing part right, by whole glyph advances.
    video->Clear();
    video->DrawText(state, 10, 10, "1", 0xFFFFFF, 16);
    Read();
    const std::vector<int> one = LitBox(0, 0, 200, 40);
    video->Clear();
    video->DrawText(state, 10, 10, "11", 0xFFFFFF, 16);
    Read();
    const std::vector<int> two = LitBox(0, 0, 200, 40);
    EXPECT_EQ(one[0], two[0]);
    EXPECT_GT(two[2], one[2] + 4);
    EXPECT_EQ(one[1], two[1]);
}

TEST_F(CachedPaths, TextWithCharactersBeyondAsciiAndBrokenUtf8StillDraws) {
    if (Platform::SdlText::FontPath() == nullptr) GTEST_SKIP() << "no system font installed";
    video->DrawText(state, 10, 10, "caf\xC3\xA9 \xE2\x98\x83 \xFF\xC3", 0xFFFFFF, 16);
    Read();
    const std::vector<int> box = LitBox(0, 0, 300, 40);
    ASSERT_GE(box[0], 10);
    EXPECT_GT(box[2] - box[0], 30) << "every character took its place";
}

TEST_F(CachedPaths, LargeOutlinedCircleIsWholeInBatches) {
    // 64 pixels of radius: hundreds of points, drawn in small batches.
    video->DrawCircle(state, 300, 300, 64, 0xFFFFFF, false);
    Read();
    EXPECT_NE(0u, At(364, 300));
    EXPECT_NE(0u, At(236, 300));
    EXPECT_NE(0u, At(300, 364));
    EXPECT_NE(0u, At(300, 236));
    EXPECT_EQ(0u, At(300, 300)) << "an outline only";
    int lit = 0;
    for (int y = 230; y < 370; ++y) {
        for (int x = 230; x < 370; ++x) lit += At(x, y) != 0 ? 1 : 0;
    }
    EXPECT_GT(lit, 300);
    EXPECT_LT(lit, 600);
}

TEST_F(CachedPaths, LargeFilledCircleIsWholeInBatches) {
    video->DrawCircle(state, 300, 300, 40, 0xFFFFFF, true);
    Read();
    int lit = 0;
    for (int y = 250; y < 350; ++y) {
        for (int x = 250; x < 350; ++x) lit += At(x, y) != 0 ? 1 : 0;
    }
    EXPECT_NEAR(lit, 3.14159 * 40.5 * 40.5, 200.0);
}

}  // namespace
