#pragma once
// 24.8 fixed point: positions and speeds are in subpixels, 1/256 pixel.
#include <cstdint>

namespace Game::Fixed {

constexpr std::int32_t One = 256;  // subpixels per pixel

// Whole pixel of a subpixel value, rounding toward minus infinity (-1 subpixel is pixel -1).
constexpr std::int32_t ToPixel(std::int32_t subpixels) { return subpixels >> 8; }

// A pixel amount in subpixels.
constexpr std::int32_t FromPixel(std::int32_t pixels) { return pixels * One; }

// Replaces the pixel part of a position and keeps its fraction.
constexpr std::int32_t WithPixel(std::int32_t position, std::int32_t pixel) {
    return (position & 255) | (pixel * One);
}

// Keeps only the fraction of a position (pixel part 0).
constexpr std::int32_t FractionOnly(std::int32_t position) { return position & 255; }

// Drops the fraction, rounding toward minus infinity.
constexpr std::int32_t FloorToPixel(std::int32_t subpixels) { return subpixels & ~255; }

}  // namespace Game::Fixed
