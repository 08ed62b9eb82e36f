#pragma once
// A small fixed-seed generator (xorshift32) so every build paints the same pictures.
#include <cstdint>

namespace ImageGen {

class Random {
public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    int Below(int n) { return n > 0 ? static_cast<int>(Next() % static_cast<std::uint32_t>(n)) : 0; }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }  // inclusive

private:
    std::uint32_t state_;
};

}  // namespace ImageGen
