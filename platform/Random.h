#pragma once
// The game's own random number generator: PCG32 (XSH RR output of a 64-bit LCG), seeded
// through SplitMix64. Pure integer arithmetic on fixed-width types, so the same seed gives
// the same sequence on every machine and compiler.
#include <cstdint>

namespace Platform {

// One step of SplitMix64: advances `x` and returns the next mixed word. Fixed integer
// arithmetic, the same everywhere; also what the town of the day is drawn from.
std::uint64_t SplitMix64(std::uint64_t& x);

class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint32_t Next();  // one draw, uniform over all 32-bit values

    // Uniform in 0..n inclusive without modulo bias (rejection sampling). n <= 0 gives 0 but
    // still consumes one draw, so how many draws a frame takes never depends on the bounds.
    int Below(int n);

    // The generator's whole state, to continue a sequence elsewhere (a saved game's start).
    std::uint64_t StateWord() const { return state_; }
    std::uint64_t Increment() const { return increment_; }
    void Restore(std::uint64_t state, std::uint64_t increment) {
        state_ = state;
        increment_ = increment | 1u;  // the increment must stay odd
    }

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;  // always odd
};

// The game's chance (RandomInt, SeedRandom, GetRandomState, SetRandomState in Platform.h) is one
// generator of its own, outside every backend, so choosing or changing a backend never touches
// the sequence. An observer hears each draw's bound before it is drawn (the recording backend
// notes draws among the other calls); null hears nothing.
using DrawObserver = void (*)(int n);
void ObserveDraws(DrawObserver observer);
DrawObserver DrawsObservedBy();  // the observer now set (null: none)

}  // namespace Platform
