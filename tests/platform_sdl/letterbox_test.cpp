// Where the 1024 x 768 back buffer lands in windows of various sizes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/sdl/SdlLetterbox.h"

namespace {

using Platform::LetterboxRect;
using Platform::ScreenRect;

TEST(Letterbox, TableOfWindowSizes) {
    struct Case {
        int outW, outH;
        ScreenRect expected;
        const char* why;
    };
    // A whole multiple is kept when it comes close to the largest fit. In 1100 x 800 the 1:1
    // picture leaves bars of (1100 - 1024) / 2 = 38 and (800 - 768) / 2 = 16. In 1920 x 1080 it
    // would reach only 71 percent of the possible size, so the picture grows to 1440 x 1080 with
    // (1920 - 1440) / 2 = 240 at each side.
    const Case cases[] = {
        {1024, 768, {0, 0, 1024, 768}, "exact fit"},
        {2048, 1536, {0, 0, 2048, 1536}, "exact double"},
        {1100, 800, {38, 16, 1024, 768}, "a little larger: 1:1 in the middle"},
        {2200, 1700, {76, 82, 2048, 1536}, "2:1 with thin bars"},
        {1920, 1080, {240, 0, 1440, 1080}, "1:1 would waste too much: fit height, pillar bars"},
        {3840, 2160, {480, 0, 2880, 2160}, "4K: fit, not 2:1"},
        {1280, 720, {160, 0, 960, 720}, "smaller than the buffer: shrink to the height"},
        {800, 800, {0, 100, 800, 600}, "square: letterbox bars top and bottom"},
        {512, 384, {0, 0, 512, 384}, "half size"},
        {2048, 768, {512, 0, 1024, 768}, "wide: 1:1 with side bars"},
        {0, 768, {0, 0, 0, 0}, "minimised"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, LetterboxRect(c.outW, c.outH, 1024, 768))
            << c.outW << " x " << c.outH << ": " << c.why;
    }
}

// The odd step sizes run through many window sizes that do not divide evenly, where rounding could
// push the picture over an edge.
TEST(Letterbox, KeepsTheAspectAndStaysInside) {
    for (int w = 200; w <= 4000; w += 37) {
        for (int h = 150; h <= 2500; h += 53) {
            const ScreenRect r = LetterboxRect(w, h, 1024, 768);
            ASSERT_GE(r.x, 0);
            ASSERT_GE(r.y, 0);
            ASSERT_LE(r.x + r.w, w);
            ASSERT_LE(r.y + r.h, h);
            // An exact 4:3 picture has w * 3 equal to h * 4. One pixel of rounding in the height
            // shifts the difference by 4, which is the slack allowed.
            ASSERT_LE(std::abs(r.w * 3 - r.h * 4), 4) << w << " x " << h;
            // The picture either touches two opposite window edges or is a whole multiple of 1024
            // wide; no size in between is accepted.
            ASSERT_TRUE(r.w == w || r.h == h || r.w % 1024 == 0) << w << " x " << h;
        }
    }
}

}  // namespace

namespace {

TEST(PictureScaling, WholeStepsAndFillByThePlayersChoice) {
    using Platform::PictureScaling;
    using Platform::PlacePicture;
    struct Case {
        int outW, outH;
        PictureScaling scaling;
        ScreenRect expected;
        const char* why;
    };
    // Auto keeps 1:1 in 1280 x 1024 because that is 80 percent of the largest fit. Fill takes the
    // whole width there: 1280 * 3 / 4 = 960 high, with bars of (1024 - 960) / 2 = 32. WholeSteps
    // never trades bars for a fractional enlargement, but a window below 1:1 still shrinks the
    // picture.
    const Case cases[] = {
        {1280, 1024, PictureScaling::Auto, {128, 128, 1024, 768}, "auto: 1:1 fills enough"},
        {1280, 1024, PictureScaling::Fill, {0, 32, 1280, 960}, "fill: the full width"},
        {1280, 1024, PictureScaling::WholeSteps, {128, 128, 1024, 768}, "whole steps: 1:1"},
        {1920, 1080, PictureScaling::WholeSteps, {448, 156, 1024, 768}, "whole steps: 1:1, wide bars"},
        {1920, 1080, PictureScaling::Fill, {240, 0, 1440, 1080}, "fill: the full height"},
        {2200, 1700, PictureScaling::Fill, {0, 25, 2200, 1650}, "fill past 2:1"},
        {800, 600, PictureScaling::WholeSteps, {0, 0, 800, 600}, "below 1:1 every choice shrinks to fit"},
        {800, 600, PictureScaling::Fill, {0, 0, 800, 600}, "below 1:1, fill"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.expected, PlacePicture(c.outW, c.outH, 1024, 768, c.scaling)) << c.outW << " x " << c.outH << ": " << c.why;
    }
}

}  // namespace
