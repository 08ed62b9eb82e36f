// The generator is pinned: a change to it changes every recorded game.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/Platform.h"
#include "platform/Random.h"
#include "platform/Recording.h"

namespace {

using Platform::RandomGenerator;

TEST(RandomGenerator, FirstRawDrawsArePinned) {
    RandomGenerator random(12345);
    const std::array<std::uint32_t, 4> expected = {0x942315b9u, 0xce625b6bu, 0xfe847abfu, 0x0440f8feu};
    for (std::uint32_t value : expected) EXPECT_EQ(random.Next(), value);
}

TEST(RandomGenerator, DrawAfterTenThousandIsPinned) {
    RandomGenerator random(12345);
    for (int i = 0; i < 10000; ++i) random.Next();
    EXPECT_EQ(random.Next(), 0x39861d2bu);

    RandomGenerator bounded(12345);
    for (int i = 0; i < 10000; ++i) bounded.Below(99);
    EXPECT_EQ(bounded.Below(99), 3);
}

// A game saved with the generator's state goes on with the very draws the original made.
TEST(RandomGenerator, RestoredStateContinuesTheSequence) {
    RandomGenerator original(99);
    for (int i = 0; i < 37; ++i) original.Next();
    RandomGenerator copy(1);
    copy.Restore(original.StateWord(), original.Increment());
    for (int i = 0; i < 100; ++i) EXPECT_EQ(copy.Below(1000), original.Below(1000)) << "draw " << i;

    Platform::SeedRandom(5);
    const Platform::RandomState saved = Platform::GetRandomState();
    const int first = Platform::RandomInt(1 << 30);
    Platform::RandomInt(7);
    Platform::SetRandomState(saved);
    EXPECT_EQ(Platform::RandomInt(1 << 30), first);
}

TEST(RandomGenerator, BoundedValuesArePinned) {
    RandomGenerator random(12345);
    const std::array<int, 8> expected = {89, 27, 39, 10, 99, 63, 81, 44};
    for (int value : expected) EXPECT_EQ(random.Below(99), value);
}

// 2^32 mod 1431655766 rejects about a third of the raw draws: 11 draws give these 6 values.
TEST(RandomGenerator, RejectionKeepsTheSequencePinned) {
    RandomGenerator random(7);
    const std::array<int, 6> expected = {759666674, 1223340455, 640684013, 1382313745, 430164798, 588111858};
    for (int value : expected) EXPECT_EQ(random.Below(1431655765), value);
    EXPECT_EQ(random.Next(), 0x2279c12du);
}

TEST(RandomGenerator, NonPositiveBoundGivesZeroAndStillConsumesOneDraw) {
    RandomGenerator random(2024);
    EXPECT_EQ(random.Below(0), 0);
    EXPECT_EQ(random.Below(-5), 0);
    EXPECT_EQ(random.Below(1), 1);
    EXPECT_EQ(random.Below(6), 0);
    EXPECT_EQ(random.Below(2147483647), 1997243478);
    EXPECT_EQ(random.Next(), 0xe2d2e307u);
}

TEST(RandomGenerator, ValuesStayInRangeAndCoverIt) {
    RandomGenerator random(99);
    std::array<int, 7> counts{};
    for (int i = 0; i < 70000; ++i) {
        const int value = random.Below(6);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 6);
        ++counts[static_cast<std::size_t>(value)];
    }
    for (int count : counts) {
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(RandomGenerator, ReseedingRestartsTheSequence) {
    RandomGenerator random(5);
    const std::uint32_t first = random.Next();
    random.Next();
    random.Seed(5);
    EXPECT_EQ(random.Next(), first);
    RandomGenerator other(6);
    EXPECT_NE(other.Next(), first);
}

// Bounded draws are the plain rejection: draw again while above UINT32_MAX - 2^32 mod range, then
// take the rest modulo range. Checked draw by draw, with the raw draws consumed, at bounds that
// reject almost never, often (about a third, and nearly half of all draws) and at the extremes.
TEST(RandomGenerator, BoundedDrawsAreThePlainRejection) {
    const int bounds[] = {0,      1,          2,          3,          6,          99,         255,
                          6000,   65535,      1 << 20,    1431655765, 1431655766, 1073741823, 1073741824,
                          1073741825, 2147483646, 2147483647, -7};
    for (std::uint64_t seed : {1ull, 12345ull, 987654321ull}) {
        for (int n : bounds) {
            RandomGenerator fast(seed);
            RandomGenerator plain(seed);
            for (int i = 0; i < 3000; ++i) {
                std::uint32_t draw = plain.Next();
                int expected = 0;
                if (n > 0) {
                    const std::uint64_t range = static_cast<std::uint64_t>(n) + 1;
                    const std::uint64_t lastFair = 0xFFFFFFFFull - (0x100000000ull % range);
                    while (draw > lastFair) draw = plain.Next();
                    expected = static_cast<int>(draw % range);
                }
                ASSERT_EQ(fast.Below(n), expected) << "seed " << seed << " bound " << n << " draw " << i;
            }
            EXPECT_EQ(fast.Next(), plain.Next()) << "seed " << seed << " bound " << n;
        }
    }
}

TEST(PlatformRandom, RandomIntFollowsSeedRandom) {
    Platform::SeedRandom(12345);
    EXPECT_EQ(Platform::RandomInt(99), 89);
    EXPECT_EQ(Platform::RandomInt(99), 27);
}

// The game's sequence is its own: choosing a backend, or changing it midway, neither resets nor
// skips a draw; the recording backend only notes the draws made while it is the one in use.
TEST(PlatformRandom, TheSequenceGoesOnWhateverBackendRuns) {
    const std::array<int, 6> expected = {89, 27, 39, 10, 99, 63};
    const Platform::BackendKind order[] = {Platform::BackendKind::Headless, Platform::BackendKind::Recording,
                                           Platform::BackendKind::Headless, Platform::BackendKind::Recording};
    Platform::UseBackend(Platform::BackendKind::Headless);
    Platform::SeedRandom(12345);
    std::size_t noted = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Platform::BackendKind kind = order[i % 4];
        Platform::UseBackend(kind);
        if (kind == Platform::BackendKind::Recording) Platform::Recording::ClearCalls();
        EXPECT_EQ(Platform::RandomInt(99), expected[i]) << "draw " << i;
        if (kind == Platform::BackendKind::Recording) {
            const auto draws = Platform::Recording::CallsNamed("RandomInt");
            ASSERT_EQ(draws.size(), 1u) << "draw " << i;
            EXPECT_EQ(draws[0].ints, std::vector<long long>{99});
            ++noted;
        }
    }
    EXPECT_EQ(noted, 3u);
    Platform::UseBackend(Platform::BackendKind::Headless);
}

}  // namespace
