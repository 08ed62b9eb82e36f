// The leading camera: where the sleigh sits in the view, the glide when it turns, the map's
// edges; and the centred camera it replaces when Camera=centred.
#include <gtest/gtest.h>

#include "scenes/PlayCamera.h"

namespace {

using Scene::CameraFrame;
using Scene::PlayCamera;

// A town of 4096 x 1024 pixels with a margin of 8, the sleigh at (x, y).
CameraFrame Frame(int viewW, int viewH, int x, int y, bool facingLeft, int frame) {
    CameraFrame f;
    f.viewWidth = viewW;
    f.viewHeight = viewH;
    f.mapWidth = 4096;
    f.mapHeight = 1024;
    f.margin = 8;
    f.sleighX = x;
    f.sleighY = y;
    f.facingLeft = facingLeft;
    f.frame = frame;
    return f;
}

TEST(PlayCamera, WhereTheSleighSitsInTheView) {
    struct Case {
        const char* what;
        bool leads;
        int viewW, viewH, x, y;
        bool facingLeft;
        int offsetX, offsetY;
    };
    const Case cases[] = {
        // Centred: the sleigh in the middle, 16 pixels below it, the map's edges kept.
        {"centred, classic", false, 1024, 768, 2000, 500, false, 512 - 2000, 384 - 500 + 16},
        {"centred ignores the facing", false, 1024, 768, 2000, 500, true, 512 - 2000, 384 - 500 + 16},
        {"centred at the left stop", false, 1024, 768, 100, 500, false, -8, 384 - 500 + 16},
        {"centred, a view taller than the town", false, 1920, 1080, 2000, 500, false, 960 - 2000, -8},
        // Leading: a quarter of the view's width towards the front; as low as the street allows
        // (the map's bottom 8 pixels off the view), the sleigh at least 72 pixels under the top.
        {"lead right, classic", true, 1024, 768, 2000, 500, false, 512 + 256 - 2000, 768 + 8 - 1024},
        {"lead left, classic", true, 1024, 768, 2000, 500, true, 512 - 256 - 2000, 768 + 8 - 1024},
        {"lead right, 1366", true, 1366, 768, 2000, 500, false, 683 + 341 - 2000, 768 + 8 - 1024},
        {"lead, the sleigh just low enough for the street", true, 1024, 768, 2000, 320, false, 512 + 256 - 2000,
         768 + 8 - 1024},
        {"lead follows a high sleigh up", true, 1024, 768, 2000, 200, false, 512 + 256 - 2000, 72 - 200},
        {"lead stops at the top", true, 1024, 768, 2000, 40, false, 512 + 256 - 2000, -8},
        {"lead right, 1920: the ground on the bottom edge", true, 1920, 1080, 2000, 500, false, 960 + 480 - 2000,
         1080 - 1024},
        {"lead, 1920, a high sleigh: still the ground on the bottom edge", true, 1920, 1080, 2000, 30, false,
         960 + 480 - 2000, 1080 - 1024},
        {"lead stops at the left edge", true, 1024, 768, 300, 500, false, -8, 768 + 8 - 1024},
        {"lead stops at the right edge", true, 1920, 1080, 4000, 500, true, 1920 + 8 - 4096, 1080 - 1024},
    };
    for (const Case& c : cases) {
        PlayCamera camera(c.leads);
        const Game::ScreenOffset offset = camera.Place(Frame(c.viewW, c.viewH, c.x, c.y, c.facingLeft, 10));
        EXPECT_EQ(offset.x, c.offsetX) << c.what;
        EXPECT_EQ(offset.y, c.offsetY) << c.what;
    }
}

TEST(PlayCamera, ATurnGlidesToTheOtherSideInASecond) {
    PlayCamera camera;
    const int x = 2000;
    auto sleighOnScreen = [&](bool facingLeft, int frame) {
        return x + camera.Place(Frame(1920, 1080, x, 500, facingLeft, frame)).x;
    };
    EXPECT_EQ(sleighOnScreen(false, 100), 960 + 480) << "settled on the right at once";
    EXPECT_EQ(sleighOnScreen(false, 130), 960 + 480) << "no turn, no glide";
    // Turned left at frame 131: the sleigh moves over, slowly first, and is across 60 frames on.
    int last = 960 + 480;
    for (int frame = 131; frame <= 191; ++frame) {
        const int now = sleighOnScreen(true, frame);
        EXPECT_LE(now, last) << "frame " << frame;
        last = now;
        if (frame == 131) {
            EXPECT_GT(now, 960 + 470) << "eased: a small step first";
        }
        if (frame == 160) {
            EXPECT_GT(now, 960 - 60) << "about half way half a second on";
            EXPECT_LT(now, 960 + 60);
        }
    }
    EXPECT_EQ(last, 960 - 480) << "all the way over after GlideFrames";
    EXPECT_EQ(sleighOnScreen(true, 250), 960 - 480);
    // Frames not drawn still count: one call 30 frames later is as far as 30 calls.
    PlayCamera skipping;
    skipping.Place(Frame(1920, 1080, x, 500, false, 0));
    PlayCamera every;
    every.Place(Frame(1920, 1080, x, 500, false, 0));
    for (int frame = 1; frame < 30; ++frame) every.Place(Frame(1920, 1080, x, 500, true, frame));
    EXPECT_EQ(skipping.Place(Frame(1920, 1080, x, 500, true, 30)).x, every.Place(Frame(1920, 1080, x, 500, true, 30)).x);
}

TEST(PlayCamera, TheEasedLeadGoesFromSideToSide) {
    struct Case {
        int glide;
        int lead;
    };
    const Case cases[] = {{-60, -480}, {-90, -480}, {0, 0}, {30, 330}, {60, 480}, {75, 480}, {1, 11}};
    for (const Case& c : cases) EXPECT_EQ(PlayCamera::LeadAt(1920, c.glide), c.lead) << c.glide;
}

}  // namespace
