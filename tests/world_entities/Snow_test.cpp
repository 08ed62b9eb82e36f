// Snow: flake starts, drift, falling through tiles, leaving the map and additive drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EntityFixture.h"
#include "support/TestMap.h"
#include "world/Fixed.h"
#include "world/effects/Snow.h"

namespace EntityTests {
namespace {

using Game::Effect::SnowEntity;
using Game::Effect::SnowPool;
using Game::Fixed::FromPixel;
using Game::Fixed::ToPixel;

// Solid all through: snow does not care.
const std::vector<std::string> Rock = {
    "##########",
    "##########",
    "##########",
};

class SnowTest : public EntityTest {
protected:
    // Fills a chosen slot directly instead of going through the spawn code. Reset goes first
    // because it changes the position and scale; speeds are in fixed units, 256 to a pixel.
    SnowEntity& Flake(int index, int px, int py, int speedX, int speedY) {
        SnowEntity& flake = pool.items[index];
        flake.Reset();
        flake.x = FromPixel(px);
        flake.y = FromPixel(py);
        flake.speedX = speedX;
        flake.speedY = speedY;
        flake.active = true;
        return flake;
    }

    int ActiveCount() const {
        int count = 0;
        for (const SnowEntity& flake : pool.items) count += flake.active ? 1 : 0;
        return count;
    }

    TestSupport::TestStage stage{Rock};
    SnowPool pool;
};

// Makes the pool's random draws by hand, in the pool's own order, then rewinds the generator and
// lets one Update repeat them.
TEST_F(SnowTest, StartDrawsSizeThenXThenYAndMovesInTheSameCall) {
    // RandomInt can return its upper bound, so 0 and 32 are the two ends of the size range; 10
    // gives a speed below the limit.
    for (int wantedSize : {0, 32, 10}) {
        const std::uint64_t seed = FindSeed([wantedSize] { return Platform::RandomInt(32) == wantedSize; });
        // The search has to leave the generator at the start of the found seed: this call uses up
        // the size draw so that the next three line up.
        Platform::RandomInt(32);
        const int px = Platform::RandomInt(stage->pixelWidth);
        const int py = Platform::RandomInt(64);
        const int drift = Platform::RandomInt(16) - 8;
        Platform::SeedRandom(seed);

        SnowPool fresh;
        fresh.spawnBatch = 1;
        fresh.Update();
        const SnowEntity& flake = fresh.items[0];
        ASSERT_TRUE(flake.active);
        // The start speed is (size + 16) * 16: size 0 gives 256 and size 10 gives 416, while size
        // 32 gives 768 and is cut to 512.
        const int speedY = wantedSize == 0 ? 256 : wantedSize == 32 ? 512 : (wantedSize + 16) * 16;
        EXPECT_EQ(flake.speedY, speedY) << "size " << wantedSize;
        EXPECT_EQ(flake.speedX, drift);
        EXPECT_EQ(flake.x, FromPixel(px) + drift);
        // Flakes begin 0 to 64 pixels above the top of the map, hence the minus sign.
        EXPECT_EQ(flake.y, FromPixel(-py) + speedY);
        EXPECT_DOUBLE_EQ(flake.drawScale, (wantedSize + 32) / 64.0);
        EXPECT_EQ(flake.age, 1);
        EXPECT_FALSE(fresh.items[1].active);
        EXPECT_EQ(fresh.spawnTimer, 0);  // reloaded with the interval, 0 here
    }
}

TEST_F(SnowTest, SmallestFlakeIsHalfSizeAndLargestFullSize) {
    const std::uint64_t small = FindSeed([] { return Platform::RandomInt(32) == 0; });
    Platform::SeedRandom(small);
    SnowPool first;
    first.spawnBatch = 1;
    first.Update();
    EXPECT_DOUBLE_EQ(first.items[0].drawScale, 0.5);
    EXPECT_EQ(first.items[0].speedY, 256);

    const std::uint64_t large = FindSeed([] { return Platform::RandomInt(32) == 32; });
    Platform::SeedRandom(large);
    SnowPool second;
    second.spawnBatch = 1;
    second.Update();
    EXPECT_DOUBLE_EQ(second.items[0].drawScale, 1.0);
    EXPECT_EQ(second.items[0].speedY, 512);  // started at 768, limited in its first update
}

TEST_F(SnowTest, DriftStaysWithin768) {
    struct Case {
        int wantedDraw;
        int startSpeedX;
        int speedX;
    };
    // The draw less 8 is added to the speed and the sum is then limited: 760 + 8 is exactly 768,
    // -762 - 8 = -770 becomes -768, and a draw of 8 leaves 5 as it is.
    const Case table[] = {{16, 768, 768}, {16, 760, 768}, {16, 700, 708}, {0, -768, -768}, {0, -762, -768}, {8, 5, 5}};
    for (const Case& c : table) {
        // There is no reseeding here, so the flake's drift must be the first draw after the
        // search; nothing random may come between.
        FindSeed([&c] { return Platform::RandomInt(16) == c.wantedDraw; });
        SnowEntity& flake = Flake(0, 100, 40, c.startSpeedX, 256);
        flake.Update();
        EXPECT_EQ(flake.speedX, c.speedX) << c.startSpeedX << " drift " << c.wantedDraw - 8;
        EXPECT_EQ(flake.x, FromPixel(100) + c.speedX);
    }
}

TEST_F(SnowTest, FallsThroughSolidTiles) {
    // Ten updates at 300 cover 3000 units, under 12 pixels, so the flake ends at pixel 59, still
    // inside the 96 pixels of rock.
    SnowEntity& flake = Flake(0, 48, 48, 0, 300);
    for (int n = 1; n <= 10; ++n) {
        const std::int32_t beforeX = flake.x;
        const std::int32_t beforeY = flake.y;
        flake.Update();
        EXPECT_EQ(flake.y, beforeY + 300);
        EXPECT_EQ(flake.x, beforeX + flake.speedX);  // no push out of the rock
        EXPECT_FALSE(flake.blockedBottom);
    }
    EXPECT_EQ(flake.age, 10);
}

TEST_F(SnowTest, FreedWhenItsPixelPassesThirtyTwoBelowTheMap) {
    const int bottom = stage->pixelHeight;
    // With a 96-pixel map the first flake ends at pixel 128 and is kept, the second at 129 and is
    // freed: exactly 32 below is still alive.
    for (int startPixel : {bottom + 31, bottom + 32}) {
        SnowEntity& flake = Flake(0, 100, startPixel, 0, 256);
        flake.Update();
        EXPECT_EQ(ToPixel(flake.y), startPixel + 1);
        EXPECT_EQ(flake.active, startPixel + 1 == bottom + 32) << "pixel " << startPixel + 1;
        EXPECT_EQ(flake.age, 1);
    }
}

TEST_F(SnowTest, DrawBlendsAllFlakesAdditivelyOnce) {
    Flake(0, 10, 20, 0, 256).drawScale = 0.5;
    Flake(5, 30, 40, 0, 256).drawScale = 1.0;
    Flake(9, 50, 60, 0, 256).drawScale = 0.75;
    pool.items[5].active = false;
    Game::ScrollOffset = {7, 8};
    pool.Draw();
    const auto calls = CallsOf({"SetBlendMode", "DrawImageRotated"});
    // The two live flakes share one switch to additive blending and one switch back. Screen
    // positions are map pixels plus the scroll offset, 10 + 7 and 20 + 8 for the first.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].ints, (std::vector<long long>{Platform::BlendAdd, 255}));
    EXPECT_EQ(calls[1].ints, (std::vector<long long>{17, 28, SnowImage, 1, 0}));
    EXPECT_DOUBLE_EQ(calls[1].reals.at(0), 0.5);
    EXPECT_EQ(calls[2].ints, (std::vector<long long>{57, 68, SnowImage, 1, 0}));
    EXPECT_DOUBLE_EQ(calls[2].reals.at(0), 0.75);
    EXPECT_EQ(calls[3].ints, (std::vector<long long>{Platform::BlendNone, 0}));
}

TEST_F(SnowTest, FiveHundredTwelveUpdatesStartTwentyFiveFlakes) {
    // The speed limit of 512 is 2 pixels an update, so a flake falls at most 1024 pixels in this
    // test.
    TestSupport::TestStage tall(std::vector<std::string>(40, "........"));  // 1280 pixels: none leaves
    pool.spawnInterval = 20;
    pool.spawnBatch = 1;
    // The timer starts at 0, so update 1 starts a flake; reloaded with 20, it fires again 21
    // updates later, at 22, 43 and so on. The 25th flake comes at 1 + 24 * 21 = 505. Rows must
    // ascend because the update count carries over.
    const int table[][2] = {{1, 1}, {21, 1}, {22, 2}, {504, 24}, {505, 25}, {512, 25}};
    int updates = 0;
    for (const auto& row : table) {
        while (updates < row[0]) {
            pool.Update();
            ++updates;
        }
        EXPECT_EQ(ActiveCount(), row[1]) << "after " << updates << " updates";
    }
}

TEST_F(SnowTest, FullPoolStartsNothingButReloadsTheTimer) {
    for (int i = 0; i < SnowPool::Size; ++i) Flake(i, i, 10, 0, 256);
    pool.spawnInterval = 20;
    pool.spawnBatch = 3;
    pool.Update();
    EXPECT_EQ(pool.spawnTimer, 20);
    // A restarted flake would be at pixel 2 at most, so pixel 11 shows that no slot was reused for
    // the batch.
    for (int i = 0; i < SnowPool::Size; ++i) {
        ASSERT_EQ(pool.items[i].age, 1);
        ASSERT_EQ(ToPixel(pool.items[i].y), 11);
    }
}

TEST_F(SnowTest, ResetLeavesTheFlakeFreeWithItsLimits) {
    SnowEntity flake;
    EXPECT_FALSE(flake.active);
    EXPECT_EQ(flake.maxSpeedX, 768);
    EXPECT_EQ(flake.maxSpeedUp, 512);
    EXPECT_EQ(flake.maxSpeedDown, 512);
    EXPECT_EQ(flake.hitWidth, 16);
    // Reset drops the whole pixels of the position and keeps the fraction: 3 * 256 + 5 becomes 5.
    flake.x = FromPixel(3) + 5;
    flake.drawScale = 0.5;
    flake.Reset();
    EXPECT_EQ(flake.x, 5);
    EXPECT_DOUBLE_EQ(flake.drawScale, 1.0);
}

}  // namespace
}  // namespace EntityTests
