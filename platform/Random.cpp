#include "platform/Random.h"

#include "platform/Platform.h"

namespace Platform {

std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

namespace {

constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ull;

}  // namespace

void RandomGenerator::Seed(std::uint64_t seed) {
    std::uint64_t mix = seed;
    state_ = SplitMix64(mix);
    increment_ = SplitMix64(mix) | 1u;
}

std::uint32_t RandomGenerator::Next() {
    const std::uint64_t old = state_;
    state_ = old * kPcgMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomGenerator::Below(int n) {
    std::uint32_t draw = Next();
    if (n <= 0) return 0;
    // range <= 2^31, so it fits. Draws above the last fair value, UINT32_MAX - 2^32 mod range,
    // would favour the low values and are drawn again. 2^32 mod range is below range, so every
    // draw up to 2^32 - range is fair: the exact limit (a division) is needed only above that,
    // which for the small ranges of play almost never happens.
    const std::uint32_t range = static_cast<std::uint32_t>(n) + 1u;
    const std::uint32_t alwaysFair = UINT32_MAX - range + 1u;  // 2^32 - range
    if (draw > alwaysFair) {
        const std::uint32_t limit = UINT32_MAX - alwaysFair % range;  // (2^32 - range) mod range = 2^32 mod range
        while (draw > limit) draw = Next();
    }
    return static_cast<int>(draw % range);
}

// ---- The game's chance ------------------------------------------------------------------------

namespace {

struct Chance {
    RandomGenerator generator;  // seed 0 until the game sets one
    DrawObserver observer = nullptr;
};

Chance& TheChance() {
    static Chance chance;
    return chance;
}

}  // namespace

void ObserveDraws(DrawObserver observer) { TheChance().observer = observer; }
DrawObserver DrawsObservedBy() { return TheChance().observer; }

int RandomInt(int n) {
    Chance& chance = TheChance();
    if (chance.observer != nullptr) chance.observer(n);
    return chance.generator.Below(n);
}

void SeedRandom(std::uint64_t seed) { TheChance().generator.Seed(seed); }

RandomState GetRandomState() {
    const RandomGenerator& generator = TheChance().generator;
    return {generator.StateWord(), generator.Increment()};
}

void SetRandomState(const RandomState& where) { TheChance().generator.Restore(where.state, where.increment); }

}  // namespace Platform
