// How much of the town an output shows, and at what scale; and the --view size reader.
#include <gtest/gtest.h>

#include "platform/ViewRule.h"
#include "platform/sdl/SdlLetterbox.h"

namespace {

using Platform::ViewSize;

// Each row goes through two steps: the view chosen for an output is compared with the table, then
// that view is placed back in the same output, so the size rule and the placing must agree on the
// scale.
TEST(ViewRule, TableOfOutputs) {
    struct Case {
        int outW, outH;
        ViewSize expected;
        int scale;  // the whole-number scale the view is shown at (0: the classic picture)
        const char* why;
    };
    // Where the scale is not 0, the expected size is the output divided by the scale, rounded
    // down: 5120 x 2880 at 2 would need 1440 rows, over the 1280 limit, so it takes 3 and gives
    // 1706 x 960.
    const Case cases[] = {
        {1024, 768, {1024, 768}, 1, "the classic size itself"},
        {1366, 768, {1366, 768}, 1, "a laptop: all of it at 1:1"},
        {1920, 1080, {1920, 1080}, 1, "full HD: the town's whole height at 1:1"},
        {1920, 1200, {1920, 1200}, 1, "1200 rows still fit under the limit"},
        {1280, 1280, {1280, 1280}, 1, "exactly the most rows"},
        {1280, 1281, {1024, 768}, 0, "one row more: 2:1 would show 640 x 640, less than classic"},
        {2560, 1440, {1280, 720}, 2, "larger screens scale up rather than show more rows"},
        {2561, 1441, {1280, 720}, 2, "odd sizes round down"},
        {3840, 2160, {1920, 1080}, 2, "4K"},
        {5120, 2880, {1706, 960}, 3, "5K"},
        {3440, 1440, {1720, 720}, 2, "ultra-wide"},
        {8000, 1000, {4000, 500}, 0, "wider than the town at 1:1, and 2:1 is too low: classic"},
        {1023, 768, {1024, 768}, 0, "narrower than classic: the classic picture, shrunk"},
        {1366, 767, {1024, 768}, 0, "lower than classic"},
        {0, 0, {1024, 768}, 0, "no output"},
        {-5, 900, {1024, 768}, 0, "nonsense"},
    };
    for (const Case& c : cases) {
        const ViewSize view = Platform::ScreenViewForOutput(c.outW, c.outH);
        // Rows with scale 0 are compared with a default ViewSize, not with the size written in the
        // row.
        const ViewSize expected = c.scale == 0 ? ViewSize{} : c.expected;
        EXPECT_EQ(view, expected) << c.outW << " x " << c.outH << ": " << c.why;
        // With scale 0 the products below would be 0, so these rows stop here.
        if (c.scale == 0 || c.outW <= 0) continue;
        // Shown in the output at its whole-number scale, in the middle (what the window does).
        const Platform::ScreenRect place =
            Platform::PlacePicture(c.outW, c.outH, view.width, view.height, Platform::PictureScaling::Auto);
        // The picture may be smaller than the output: 1706 * 3 is 5118 of 5120 columns.
        EXPECT_EQ(place.w, view.width * c.scale) << c.outW << " x " << c.outH;
        EXPECT_EQ(place.h, view.height * c.scale) << c.outW << " x " << c.outH;
    }
}

TEST(ViewRule, ViewSizeText) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // Both ends of the range are pinned: 1 and 16384 pass, 0 and 16385 do not. The last row is
    // refused although its value, 1920, is in range.
    const Case cases[] = {
        {"1920x1080", true, 1920, 1080}, {"1x1", true, 1, 1},         {"16384x16384", true, 16384, 16384},
        {"16385x10", false, 0, 0},       {"0x768", false, 0, 0},      {"1024X768", false, 0, 0},
        {"1024x", false, 0, 0},          {"x768", false, 0, 0},       {"1024x768x", false, 0, 0},
        {"-1024x768", false, 0, 0},      {"1024 x 768", false, 0, 0}, {"", false, 0, 0},
        {"00000001920x1080", false, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0;
        int h = 0;
        EXPECT_EQ(Platform::ParseViewSize(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.w) << c.text;
        EXPECT_EQ(h, c.h) << c.text;
    }
    // Starting from 7 tells an output left alone from one set to 0, which the zeros in the loop
    // cannot.
    int w = 7;
    int h = 7;
    EXPECT_FALSE(Platform::ParseViewSize(nullptr, w, h));
    EXPECT_EQ(w, 7);
}

}  // namespace
