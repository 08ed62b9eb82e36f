// Window mode on SDL's dummy video driver (the test environment sets SDL_VIDEODRIVER=dummy;
// without a usable driver these tests are skipped): the back buffer, presenting, the message
// pump with quit, close, background pause and lost renderer textures, and Alt+Enter.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/ImageStore.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlTestHooks.h"

namespace {

using Platform::SdlTestHooks::WindowEvent;

// Runs the SDL video and input backends together, with a new pair for each test. Drawing goes to
// the back buffer, which PixelAt reads back, while window events are queued first and take effect
// when PumpMessages runs. A result of 0 from the pump means go on, anything else means the game
// should end. Video is initialised before input is created, and input is released before video
// ends.
class WindowVideo : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already chosen. This has to happen before Init, which
        // starts the video driver.
        if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
        video = Platform::CreateSdlVideo(false);
        Platform::VideoConfig config;
        config.vsync = false;
        // The skip leaves SetUp at once, so input stays null. GoogleTest still runs TearDown,
        // where resetting a null pointer does nothing.
        if (video->Init(config, store) != 0) GTEST_SKIP() << "no video driver for a window";
        input = Platform::CreateSdlInput(false);
    }
    void TearDown() override {
        input.reset();
        video->End();
    }
    std::uint32_t PixelAt(int x, int y) {
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        // EXPECT is used because ASSERT returns without a value and so does not compile in a
        // function that returns one. The code therefore goes on after a failure, and the empty
        // check below guards the index.
        EXPECT_EQ(0, Platform::SdlTestHooks::ReadBackBuffer(*video, pixels, w, h));
        EXPECT_EQ(1024, w);
        EXPECT_EQ(768, h);
        // Pixels lie row after row. The mask drops the top byte, so results compare as plain
        // 0xRRGGBB.
        return pixels.empty() ? 0 : pixels[static_cast<std::size_t>(y * w + x)] & 0xFFFFFFu;
    }

    // Members are destroyed in reverse order, so the store handed to Init outlives both backends.
    Platform::ImageStore store;
    std::unique_ptr<Platform::VideoBackend> video;
    std::unique_ptr<Platform::InputBackend> input;
    Platform::DrawState state;
};

TEST_F(WindowVideo, DrawsIntoTheBackBufferAndKeepsItAcrossPresent) {
    video->DrawRect(state, 10, 10, 20, 20, 0x00FF00, true);
    EXPECT_EQ(0x00FF00u, PixelAt(15, 15));
    video->Present();
    // Drawn beside the first rect, not over it, so the old and the new picture can be checked
    // together after presenting.
    video->DrawRect(state, 30, 10, 40, 20, 0xFF0000, true);
    EXPECT_EQ(0x00FF00u, PixelAt(15, 15)) << "presenting leaves the back buffer as it was";
    EXPECT_EQ(0xFF0000u, PixelAt(35, 15));
    video->Clear();
    EXPECT_EQ(0u, PixelAt(15, 15));
}

TEST_F(WindowVideo, QuitAndCloseEndThePump) {
    EXPECT_EQ(0, video->PumpMessages());
    // ASSERT, because without the event in the queue the pump's answer would prove nothing.
    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::Close));
    EXPECT_NE(0, video->PumpMessages());
    EXPECT_NE(0, video->PumpMessages()) << "stays closed";
}

TEST_F(WindowVideo, QuitEventEndsThePump) {
    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::Quit));
    EXPECT_NE(0, video->PumpMessages());
}

TEST_F(WindowVideo, BackgroundWaitsUntilFocusReturns) {
    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::FocusLost));
    // The return of focus is queued before pumping, since this thread could not queue it while the
    // pump waits.
    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::FocusGained));
    EXPECT_EQ(0, video->PumpMessages()) << "focus came back: go on";
    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::FocusLost));
    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::Close));
    EXPECT_NE(0, video->PumpMessages()) << "closed while in the background";
}

TEST_F(WindowVideo, LostRendererTexturesLeaveThePictureAndDrawingGoesOn) {
    // Every frame is drawn into the game's own canvas: a renderer that loses its textures
    // takes nothing of the picture with it, so nothing has to be drawn again.
    video->DrawRect(state, 10, 10, 20, 20, 0x0000FF, true);
    // The two resets are pumped one at a time, so each is shown to leave the picture alone by
    // itself.
    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::TargetsReset));
    EXPECT_EQ(0, video->PumpMessages());
    EXPECT_EQ(0x0000FFu, PixelAt(12, 12)) << "the picture is still there";
    video->Present();

    ASSERT_TRUE(Platform::SdlTestHooks::QueueWindowEvent(*video, WindowEvent::DeviceReset));
    EXPECT_EQ(0, video->PumpMessages());
    EXPECT_EQ(0x0000FFu, PixelAt(12, 12));
    video->Present();  // shows it through a texture made again
    EXPECT_EQ(0, video->PumpMessages()) << "and the game goes on";
    // A new colour on the same spot proves that the canvas takes drawing again and does not merely
    // keep its old content.
    video->DrawRect(state, 10, 10, 20, 20, 0xFFFFFF, true);
    EXPECT_EQ(0xFFFFFFu, PixelAt(12, 12));
}

TEST_F(WindowVideo, AltEnterTogglesFullScreenAndTheKeysStillReachInput) {
    // The starting mode is read, not assumed: one toggle must differ from it and a second must
    // bring it back.
    const bool before = Platform::SdlTestHooks::IsFullScreen(*video);
    ASSERT_TRUE(Platform::SdlTestHooks::QueueAltEnter());
    EXPECT_EQ(0, video->PumpMessages());
    EXPECT_NE(before, Platform::SdlTestHooks::IsFullScreen(*video));
    // Switching the screen mode does not swallow the key: input still reports it after the pump
    // has handled the events.
    EXPECT_TRUE(input->KeyDown(0x1C)) << "the Return tap is latched like any key";
    ASSERT_TRUE(Platform::SdlTestHooks::QueueAltEnter());
    EXPECT_EQ(0, video->PumpMessages());
    EXPECT_EQ(before, Platform::SdlTestHooks::IsFullScreen(*video));
}

TEST(WindowVideoStart, FullScreenFromTheStart) {
    // This test does not use the WindowVideo fixture, because full screen has to be set before
    // Init. It therefore chooses the driver itself.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) setenv("SDL_VIDEODRIVER", "dummy", 0);
    // Declared before video, so it is destroyed after it.
    Platform::ImageStore store;
    auto video = Platform::CreateSdlVideo(false);
    Platform::VideoConfig config;
    config.windowed = false;
    config.hardware = false;
    if (video->Init(config, store) != 0) GTEST_SKIP() << "no video driver for a window";
    EXPECT_TRUE(Platform::SdlTestHooks::IsFullScreen(*video));
    video->Present();
    video->End();
}

}  // namespace
