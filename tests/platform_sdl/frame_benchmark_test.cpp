// A full game-sized frame on the headless software renderer, timed. Disabled by default (a
// measurement, not a check): run with --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*'.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <ctime>

#include "HeadlessVideoFixture.h"
#include "platform/Platform.h"

namespace {

// A square of size x size pixels whose colours change with position and seed: the top left pixel
// for seed 1 is 0x203040 + 0x010203 = 0x213243. With keyedBorder the outer three pixels on each
// side are magenta instead.
std::vector<std::uint32_t> Sprite(int size, int seed, bool keyedBorder) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const bool edge = x < 3 || y < 3 || x >= size - 3 || y >= size - 3;
            pixels[static_cast<std::size_t>(y * size + x)] =
                keyedBorder && edge ? 0xFF00FFu : static_cast<std::uint32_t>(0x203040 + seed * 0x010203 + x * 0x0402 + y);
        }
    }
    return pixels;
}

TEST_F(HeadlessVideo, DISABLED_FrameBenchmark) {
    std::vector<int> tiles;
    for (int i = 0; i < 16; ++i) tiles.push_back(AddPicture(32, 32, Sprite(32, i, i % 2 == 1)));
    const int person = AddPicture(32, 32, Sprite(32, 40, true));
    const int bullet = AddPicture(16, 16, Sprite(16, 50, true));
    const int flake = AddPicture(8, 8, Sprite(8, 60, true));
    // Sprite makes 512 x 512 pixels, of which the BMP takes the first 384 rows. Drawn at scale 2.0
    // the picture measures 1024 x 768, the size of the frame.
    const int background = AddPicture(512, 384, Sprite(512, 70, false));

    // Wall time suffers when other programs share the processors; thread CPU time shows our own cost.
    auto cpuMs = [] {
        timespec t{};
        // This clock counts the calling thread only, so work done on other threads shows up in the
        // wall time but not here.
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    std::vector<double> frameMs;
    std::vector<double> frameCpuMs;
    for (int frame = 0; frame < 300; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = cpuMs();
        Platform::DrawState opaque;
        video->Clear();
        video->DrawImage(opaque, 512, 384, 2.0, 0.0, background, false, false);
        // The whole 100 x 50 map every frame, as the stage draws it: 5000 tiles, about 830 on screen.
        const int scrollX = -(frame * 4) % 2000;
        for (int i = 0; i < 5000; ++i) {
            // Tiles go row by row, 100 to a row: in frame 0, i = 205 is column 5 of row 2, at x =
            // 176 and y = -320, above the screen. Over the 300 frames scrollX runs from 0 down to
            // -1196, so it does not reach the wrap at 2000.
            const int x = (i % 100) * 32 + 16 + scrollX;
            const int y = (i / 100) * 32 + 16 - 400;
            video->DrawImage(opaque, x, y, 1.0, 0.0, tiles[static_cast<std::size_t>(i % 16)], true, false);
        }
        for (int i = 0; i < 64; ++i) {
            // Every seventh sprite gets an angle that grows with the frame, so 10 of the 64 take
            // the rotated path and the others the plain one.
            video->DrawImage(opaque, (i * 97 + frame) % 1024, 500 + (i * 13) % 200, 2.0, i % 7 == 0 ? 0.3 * frame : 0.0,
                             person, true, i % 2 == 0);
        }
        for (int i = 0; i < 64; ++i) {
            video->DrawImage(opaque, (i * 61) % 1024, (i * 37 + frame) % 768, 2.0, 0.0, bullet, true, false);
        }
        Platform::DrawState additive;
        additive.blendMode = Platform::BlendAdd;
        additive.blendParam = 255;
        for (int i = 0; i < 256; ++i) {
            // The scales cycle through 0.5, 0.75 and 1.0, so the additive blending is timed
            // together with shrinking.
            video->DrawImage(additive, (i * 41) % 1024, (i * 29 + frame) % 768, 0.5 + (i % 3) * 0.25, 0.0, flake,
                             true, false);
        }
        video->DrawLine(opaque, 500, 300, 564, 316, 0xFFFFFF, 1);
        char score[64];
        // The text changes while the frames run, the score in each frame and the time every 60:
        // frame 299 shows 29900 and 176.
        std::snprintf(score, sizeof score, "SCORE %8d  TIME %3d", frame * 100, 180 - frame / 60);
        video->DrawText(opaque, 10, 740, score, 0xFFFFFF, 16);
        video->DrawText(opaque, 400, 300, "START!", 0xFFFF00, 16);
        video->DrawText(opaque, 994, 0, "60", 0xFF0000, 16);
        video->DrawRect(opaque, 10, 10, 10 + 5 * (frame % 100), 20, 0x00FF00, true);
        Platform::DrawState fade;
        fade.blendMode = Platform::BlendAlpha;
        fade.blendParam = 64;
        // Blends over every pixel of the frame, so it has to come after all the other drawing.
        video->DrawRect(fade, 0, 0, 1024, 768, 0, true);
        video->Present();
        // Taken after Present, so its cost is included. The wall clock starts before the CPU clock
        // and stops after it, so its span encloses the other.
        frameCpuMs.push_back(cpuMs() - cpuStart);
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    for (auto* times : {&frameMs, &frameCpuMs}) {
        // Sorting turns positions into percentiles: of 300 values, 150, 270 and 297 stand for 50,
        // 90 and 99 percent, and the last is the maximum. These indices have to change along with
        // the number of frames.
        std::sort(times->begin(), times->end());
        std::printf("%s ms: p50 %.2f  p90 %.2f  p99 %.2f  max %.2f\n", times == &frameMs ? "wall" : "cpu ",
                    (*times)[150], (*times)[270], (*times)[297], times->back());
    }
    const std::string path = ::testing::TempDir() + "platsdl_benchmark.png";
    video->SaveScreenshot(path.c_str());
    std::printf("last frame: %s\n", path.c_str());
}

}  // namespace
