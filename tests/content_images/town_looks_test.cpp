// The looks of the towns beyond the first: each town's tiles have exactly the first town's
// shapes (what is drawn is what collides, in every town) in colours of their own, the lit
// windows stay the same warm yellow everywhere, and every pixel of a town's tiles and backdrop
// comes from the game's palette. The backdrops differ from each other and from the first.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>

#include "PictureFiles.h"

using namespace ContentTest;

namespace {

// The palette every painted picture keeps to (the painters' Palette.h), plus the colour key.
const std::set<std::tuple<int, int, int>>& Palette() {
    static const std::set<std::tuple<int, int, int>> colours = [] {
        const unsigned hex[] = {0x0b1026, 0x141d3f, 0x1f2d5c, 0x2e4380, 0x4a64a8, 0xffffff, 0xe8f0ff, 0xc4d4f0,
                                0x8fa6cc, 0xfff3b0, 0xffd45c, 0xf0a030, 0xb86a1c, 0x8f5a3a, 0x6b3f2a, 0x4a2a1e,
                                0x2a1812, 0xff4040, 0xd01c2c, 0x8c1020, 0x3fae5a, 0x1f7a3c, 0x0f4a26, 0xffd1a8,
                                0xe0a070, 0x5a3a22, 0xe8c060, 0x0a0a14, 0xff00ff};
        std::set<std::tuple<int, int, int>> set;
        for (unsigned h : hex) set.insert({static_cast<int>(h >> 16), static_cast<int>((h >> 8) & 0xff), static_cast<int>(h & 0xff)});
        return set;
    }();
    return colours;
}

bool InPalette(const Pixel& p) { return Palette().count({p.r, p.g, p.b}) > 0; }
bool IsWarmLight(const Pixel& p) {
    return (p.r == 0xff && p.g == 0xf3 && p.b == 0xb0) || (p.r == 0xff && p.g == 0xd4 && p.b == 0x5c) ||
           (p.r == 0xf0 && p.g == 0xa0 && p.b == 0x30);
}

struct Town {
    const char* mapchip;
    const char* background;
};
const Town Towns[] = {{"mapchip_02", "background_02"}, {"mapchip_03", "background_03"}, {"mapchip_04", "background_04"}};

constexpr int WallWithWindowCodes[] = {2, 4, 44};  // brick, planks and plaster with a lit window

class TownLook : public testing::TestWithParam<Town> {
protected:
    void SetUp() override {
        first = ReadBmp(ImagePath("mapchip"));
        tiles = ReadBmp(ImagePath(GetParam().mapchip));
        backdrop = ReadBmp(ImagePath(GetParam().background));
        ASSERT_EQ(first.error, "");
        ASSERT_EQ(tiles.error, "") << GetParam().mapchip;
        ASSERT_EQ(backdrop.error, "") << GetParam().background;
        ASSERT_EQ(tiles.width, first.width);
        ASSERT_EQ(tiles.height, first.height);
    }
    static const Pixel& Cell(const Bmp& sheet, int code, int x, int y) {
        return sheet.At((code % 16) * 32 + x, (code / 16) * 32 + y);
    }
    Bmp first, tiles, backdrop;
};

TEST_P(TownLook, TilesHaveTheFirstTownsShapes) {
    for (int y = 0; y < tiles.height; ++y)
        for (int x = 0; x < tiles.width; ++x)
            ASSERT_EQ(tiles.At(x, y).IsMagenta(), first.At(x, y).IsMagenta()) << "at " << x << "," << y;
}

TEST_P(TownLook, TilesAreColouredDifferently) {
    // Walls and roofs carry a town's look: several of them are repainted.
    int repainted = 0;
    for (int code : {1, 3, 5, 6, 7, 43}) {
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Pixel& a = Cell(first, code, x, y);
                const Pixel& b = Cell(tiles, code, x, y);
                differing += a.r != b.r || a.g != b.g || a.b != b.b;
            }
        repainted += differing > 200;
    }
    EXPECT_GE(repainted, 2);
}

TEST_P(TownLook, WindowsKeepTheirWarmLight) {
    for (int code : WallWithWindowCodes) {
        int lit = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const Pixel& a = Cell(first, code, x, y);
                const Pixel& b = Cell(tiles, code, x, y);
                if (!IsWarmLight(a)) continue;
                lit += 1;
                EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << "code " << code << " at " << x << "," << y;
            }
        EXPECT_GT(lit, 100) << "code " << code << " has no lit window";
    }
}

TEST_P(TownLook, EveryPixelIsFromThePalette) {
    for (const Bmp* picture : {&tiles, &backdrop}) {
        int outside = 0;
        for (const Pixel& p : picture->pixels) outside += !InPalette(p);
        EXPECT_EQ(outside, 0) << (picture == &tiles ? GetParam().mapchip : GetParam().background);
    }
}

INSTANTIATE_TEST_SUITE_P(Towns, TownLook, testing::ValuesIn(Towns),
                         [](const testing::TestParamInfo<Town>& town) { return std::string(town.param.mapchip); });

TEST(TownBackdrops, DifferFromEachOtherAndFromTheFirstTown) {
    const char* names[] = {"background", "background_02", "background_03", "background_04"};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const Bmp a = ReadBmp(ImagePath(names[i])), b = ReadBmp(ImagePath(names[j]));
            ASSERT_EQ(a.error, "");
            ASSERT_EQ(b.error, "");
            ASSERT_EQ(a.pixels.size(), b.pixels.size());
            std::size_t differing = 0;
            for (std::size_t k = 0; k < a.pixels.size(); ++k)
                differing += a.pixels[k].r != b.pixels[k].r || a.pixels[k].g != b.pixels[k].g || a.pixels[k].b != b.pixels[k].b;
            EXPECT_GT(differing * 4, a.pixels.size()) << names[i] << " and " << names[j] << " are much alike";
        }
}

}  // namespace
