#pragma once
// An RGB picture in memory with the few drawing operations the painters need.
// Magenta (255, 0, 255) is the colour key: it means "transparent" everywhere.
#include <cstdint>
#include <vector>

namespace ImageGen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb Magenta{255, 0, 255};

// "#rrggbb" or "rrggbb" as a compile-time colour.
constexpr Rgb Hex(std::uint32_t v) {
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
}

class Canvas {
public:
    Canvas() = default;
    Canvas(int width, int height, Rgb fill = Magenta);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    Rgb Get(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    bool IsKey(int x, int y) const { return Get(x, y) == Magenta; }
    void Set(int x, int y, Rgb c);  // clipped

    void FillRect(int x, int y, int w, int h, Rgb c);
    void FillCircle(int cx, int cy, int radius, Rgb c);
    void Line(int x0, int y0, int x1, int y1, Rgb c);
    // Ordered 4x4 dither: level 0..16 of `b` over `a`.
    void DitherRect(int x, int y, int w, int h, Rgb a, Rgb b, int level);
    static bool DitherOn(int x, int y, int level);

    // Copies a w x h block from src (sx, sy) to (dx, dy); keyed pixels are skipped when `keyed`.
    void Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed = true);
    // As Blit, each source pixel drawn as a scale x scale square; optional mirror.
    void BlitScaled(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, int scale, bool mirror = false);
    // Every non-key pixel of the block drawn in one colour (silhouettes).
    void BlitSilhouette(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, Rgb c, bool mirror = false);

    // A one-pixel outline in `c` around every non-key area of the block (8-neighbour).
    void OutlineBlock(int x, int y, int w, int h, Rgb c);

    Canvas Scaled(int factor) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgb> pixels_;
};

}  // namespace ImageGen
