// The picture headless draws follows the view: the classic one unless the scene draws a view
// and the player chose the screen's view, then what a window of the output's size shows; it
// changes at the next Clear, drawing stays inside it, and it goes back to the classic size.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HeadlessVideoFixture.h"

namespace {

using Platform::ViewKind;
using Platform::ViewSize;

Platform::VideoConfig Choice(ViewKind kind, bool sceneDrawsView, int outputW, int outputH) {
    Platform::VideoConfig config;
    config.view = kind;
    config.sceneDrawsView = sceneDrawsView;
    config.headlessOutputW = outputW;
    config.headlessOutputH = outputH;
    return config;
}

TEST_F(HeadlessVideo, ThePictureFollowsTheViewFromTheNextClear) {
    struct Case {
        const char* what;
        Platform::VideoConfig choice;
        ViewSize picture;
    };
    const Case cases[] = {
        {"a scene without a view", Choice(ViewKind::Screen, false, 1920, 1080), {1024, 768}},
        {"the game, full HD", Choice(ViewKind::Screen, true, 1920, 1080), {1920, 1080}},
        {"the game, classic chosen", Choice(ViewKind::Classic, true, 1920, 1080), {1024, 768}},
        {"the game, no output named", Choice(ViewKind::Screen, true, 0, 0), {1024, 768}},
        {"the game, 1366 x 768", Choice(ViewKind::Screen, true, 1366, 768), {1366, 768}},
        {"the game, 2560 x 1440 at 2:1", Choice(ViewKind::Screen, true, 2560, 1440), {1280, 720}},
        {"back to a scene without a view", Choice(ViewKind::Screen, false, 2560, 1440), {1024, 768}},
    };
    for (const Case& c : cases) {
        const ViewSize before = video->Picture();
        video->SetView(c.choice);
        EXPECT_EQ(video->Picture(), before) << c.what << ": not before the next frame";
        video->Clear();
        EXPECT_EQ(video->Picture(), c.picture) << c.what;
        // Drawing covers the picture and stops at its edges.
        video->DrawRect(state, -10, -10, 5000, 5000, 0x00FF00, true);
        Read();
        EXPECT_EQ(width, c.picture.width) << c.what;
        EXPECT_EQ(height, c.picture.height) << c.what;
        EXPECT_EQ(At(width - 1, height - 1), 0x00FF00u) << c.what;
        EXPECT_EQ(At(0, 0), 0x00FF00u) << c.what;
        const std::string shot = ::testing::TempDir() + "tw-view-shot.png";
        ASSERT_EQ(video->SaveScreenshot(shot.c_str()), 0) << c.what;
        std::FILE* file = std::fopen(shot.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        unsigned char header[24] = {};
        ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
        std::fclose(file);
        std::remove(shot.c_str());
        const int pngW = (header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19];
        const int pngH = (header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23];
        EXPECT_EQ(pngW, c.picture.width) << c.what << ": the screenshot is the picture";
        EXPECT_EQ(pngH, c.picture.height) << c.what;
    }
}

// A frame's clear is left out only when its first drawing covers the whole picture opaquely;
// otherwise the frame starts black, whatever the last one showed.
TEST_F(HeadlessVideo, AFrameStartsBlackUnlessItsFirstPictureCoversIt) {
    // Red with a magenta (key colour) top-left pixel.
    std::vector<std::uint32_t> picture(12, 0xFF0000);
    picture[0] = 0xFF00FF;
    const int red = AddPicture(4, 3, picture);
    struct Case {
        const char* what;
        double scale;
        bool keyed;
        std::uint32_t corner;  // the picture's top-left pixel after the frame's drawing
    };
    const Case cases[] = {
        {"covering: its own pixels everywhere", 256.0, false, 0xFF00FF},
        {"smaller: black where it does not reach", 100.0, false, 0x000000},
        {"keyed: black through its holes", 256.0, true, 0x000000},
    };
    for (const Case& c : cases) {
        video->DrawRect(state, 0, 0, 1024, 768, 0x00FF00, true);  // the last frame's picture
        video->Clear();
        video->DrawImage(state, 512, 384, c.scale, 0.0, red, c.keyed, false);
        Read();
        EXPECT_EQ(At(0, 0), c.corner) << c.what;
        EXPECT_EQ(At(512, 384), 0xFF0000u) << c.what;
        EXPECT_NE(At(1023, 767), 0x00FF00u) << c.what << ": nothing of the last frame";
    }
    video->DrawRect(state, 0, 0, 1024, 768, 0x00FF00, true);
    video->Clear();
    Read();
    EXPECT_EQ(At(100, 100), 0u) << "nothing drawn: black";
}

}  // namespace
