/*
 * Gives each test a fresh headless video backend and the picture store it draws from. Tests add
 * pictures to the store, draw them by handle through the backend, then copy the back buffer out
 * and look at single pixels. The copy does not follow later drawing, so it has to be read again
 * after each change.
 */
#pragma once
// A started headless SDL video backend with its own image store, and pixel read-back.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Backend.h"
#include "platform/ImageStore.h"
#include "platform/sdl/SdlBackends.h"
#include "platform/sdl/SdlTestHooks.h"
#include "TestPictures.h"

class HeadlessVideo : public ::testing::Test {
protected:
    void SetUp() override {
        video = Platform::CreateSdlVideo(true);
        ASSERT_EQ(0, video->Init(Platform::VideoConfig{}, store));
    }
    void TearDown() override { video->End(); }

    // One picture cell from 0xRRGGBB pixels; its handle.
    int AddPicture(int cellW, int cellH, const std::vector<std::uint32_t>& cellPixels) {
        const std::vector<std::uint8_t> bmp = TestPictures::Bmp24(cellW, cellH, cellPixels);
        int handle = -1;
        EXPECT_EQ(0, store.LoadGridFromMemory(bmp.data(), bmp.size(), 1, 1, 1, cellW, cellH, &handle));
        return handle;
    }

    // Reads the back buffer; At() then gives 0xRRGGBB of a pixel.
    void Read() { ASSERT_EQ(0, Platform::SdlTestHooks::ReadBackBuffer(*video, pixels, width, height)); }
    // Needs a Read() first and a position inside width x height, as nothing is checked here. The
    // mask drops the top byte so that the result compares directly with a 0xRRGGBB colour.
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * width + x)] & 0xFFFFFFu;
    }
    static int Red(std::uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
    static int Green(std::uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
    static int Blue(std::uint32_t p) { return static_cast<int>(p & 0xFF); }

    // Uses a draw state of its own, so whatever a test has set in state does not affect the fill.
    void Fill(std::uint32_t color) {
        Platform::DrawState opaque;
        video->DrawRect(opaque, 0, 0, 1024, 768, color, true);
    }

    // Declared before video, so it is destroyed after the backend that was started with it.
    Platform::ImageStore store;
    std::unique_ptr<Platform::VideoBackend> video;
    Platform::DrawState state;
    std::vector<std::uint32_t> pixels;
    int width = 0;
    int height = 0;
};
