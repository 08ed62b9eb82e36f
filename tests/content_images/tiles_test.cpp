// The map tiles of every town: drawn codes 1..47 only, and every solid tile looks like its
// collision box.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PictureFiles.h"

using namespace ContentTest;

namespace {

// Each town's tile sheet: the first town's, then those of the towns beyond it.
class MapchipTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override { sheet = std::make_unique<Bmp>(ReadBmp(ImagePath(GetParam()))); }
    const Pixel& At(int code, int x, int y) const { return sheet->At((code % 16) * 32 + x, (code / 16) * 32 + y); }
    int Opaque(int code) const {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) n += !At(code, x, y).IsMagenta();
        return n;
    }
    std::unique_ptr<Bmp> sheet;
};

TEST_P(MapchipTest, OnlyCodesOneToFortySevenAreDrawn) {
    ASSERT_EQ(sheet->error, "");
    EXPECT_EQ(Opaque(0), 0);
    for (int code = 1; code <= 47; ++code) EXPECT_GT(Opaque(code), 40) << "code " << code;
    for (int code = 48; code < 256; ++code) ASSERT_EQ(Opaque(code), 0) << "code " << code;
}

struct SolidShape {
    int code;
    Box box;  // the collision box inside the 32 x 32 tile
};

// Boxes of the solid codes for 32 x 32 tiles (slabs hang from the top, steps stand on the
// bottom, pillars are half tiles, 34 is the upper half).
std::vector<SolidShape> SolidShapes() {
    std::vector<SolidShape> shapes = {{16, {0, 0, 32, 32}}, {24, {0, 0, 32, 32}}, {32, {0, 0, 16, 32}},
                                      {33, {16, 0, 16, 32}}, {34, {0, 0, 32, 16}}};
    for (int k = 1; k <= 7; ++k) {
        shapes.push_back({16 + k, {0, 0, 32, 32 - 4 * k}});
        shapes.push_back({24 + k, {0, 4 * k, 32, 32 - 4 * k}});
    }
    return shapes;
}

TEST_P(MapchipTest, SolidTilesDrawOnlyInsideTheirBox) {
    ASSERT_EQ(sheet->error, "");
    for (const SolidShape& s : SolidShapes())
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (!s.box.Contains(x, y)) {
                    ASSERT_TRUE(At(s.code, x, y).IsMagenta()) << "code " << s.code << " at " << x << "," << y;
                }
}

TEST_P(MapchipTest, SolidTilesShowTheSurfaceTheyCollideWith) {
    // The box's top row (what is walked on) is drawn edge to edge, and the box is mostly filled.
    ASSERT_EQ(sheet->error, "");
    for (const SolidShape& s : SolidShapes()) {
        for (int x = s.box.x; x < s.box.x + s.box.w; ++x)
            EXPECT_FALSE(At(s.code, x, s.box.y).IsMagenta()) << "code " << s.code << " top row, x " << x;
        int filled = 0;
        for (int y = s.box.y; y < s.box.y + s.box.h; ++y)
            for (int x = s.box.x; x < s.box.x + s.box.w; ++x) filled += !At(s.code, x, y).IsMagenta();
        EXPECT_GE(filled * 10, s.box.w * s.box.h * 8) << "code " << s.code;
    }
}

TEST_P(MapchipTest, GroundTilesAreWhollyOpaqueSoTheyTile) {
    ASSERT_EQ(sheet->error, "");
    EXPECT_EQ(Opaque(16), 32 * 32);
    EXPECT_EQ(Opaque(24), 32 * 32);
}

TEST_P(MapchipTest, SnowyGroundIsWhiteOnTopOverDarkEarth) {
    ASSERT_EQ(sheet->error, "");
    for (int x = 0; x < 32; ++x) {
        const Pixel& top = At(16, x, 0);
        const Pixel& deep = At(16, x, 28);
        EXPECT_GT(top.r + top.g + top.b, 600) << x;
        EXPECT_LT(deep.r + deep.g + deep.b, 400) << x;
    }
}

INSTANTIATE_TEST_SUITE_P(Towns, MapchipTest, testing::Values("mapchip", "mapchip_02", "mapchip_03", "mapchip_04"),
                         [](const testing::TestParamInfo<const char*>& sheet) { return std::string(sheet.param); });

}  // namespace
