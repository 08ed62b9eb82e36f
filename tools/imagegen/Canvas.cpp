/*
 * Draws shapes, dither patterns and copied blocks into a row-major RGB array. Drawing ends in Set,
 * which clips, so shapes and blocks may hang over the edges of the target. Reading does not clip,
 * so the copying methods test Inside on the source first and leave the target untouched where the
 * source has no pixel. The key colour stands in for transparency, as there is no alpha channel.
 */
#include "Canvas.h"

#include <cstdlib>

namespace ImageGen {

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::Set(int x, int y, Rgb c) {
    if (Inside(x, y)) pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, c);
}

// The extra radius / 2 rounds the outline: at radius 3 the limit is 10 instead of 9, so (3, 1) is
// filled too and the tips are three pixels wide.
void Canvas::FillCircle(int cx, int cy, int radius, Rgb c) {
    for (int j = -radius; j <= radius; ++j)
        for (int i = -radius; i <= radius; ++i)
            if (i * i + j * j <= radius * radius + radius / 2) Set(cx + i, cy + j, c);
}

// Bresenham's algorithm, with both end points drawn. dy is kept negative so one error term serves
// both axes; when both tests pass, the step is diagonal. From (0, 0) to (2, 1) it sets (0, 0), (1,
// 1), (2, 1).
void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x0 += sx; }
        if (e2 <= dx) { err += dx; y0 += sy; }
    }
}

// The matrix holds 0 to 15 once each, so level 8 turns on 8 of 16 pixels, 0 none and 16 all. The
// pattern follows the coordinates passed in, so adjoining rectangles join without a seam.
bool Canvas::DitherOn(int x, int y, int level) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return bayer[y & 3][x & 3] < level;
}

void Canvas::DitherRect(int x, int y, int w, int h, Rgb a, Rgb b, int level) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) Set(i, j, DitherOn(i, j, level) ? b : a);
}

void Canvas::Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (!src.Inside(sx + i, sy + j)) continue;
            Rgb c = src.Get(sx + i, sy + j);
            if (keyed && c == Magenta) continue;
            Set(dx + i, dy + j, c);
        }
}

void Canvas::BlitScaled(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, int scale, bool mirror) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // Mirroring reads the block from its right end: with sx 32 and w 16, i = 0 reads
            // column 47 and i = 15 column 32.
            int si = mirror ? sx + w - 1 - i : sx + i;
            if (!src.Inside(si, sy + j)) continue;
            Rgb c = src.Get(si, sy + j);
            if (c == Magenta) continue;
            FillRect(dx + i * scale, dy + j * scale, scale, scale, c);
        }
}

void Canvas::BlitSilhouette(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, Rgb c, bool mirror) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int si = mirror ? sx + w - 1 - i : sx + i;
            if (src.Inside(si, sy + j) && !src.IsKey(si, sy + j)) Set(dx + i, dy + j, c);
        }
}

void Canvas::OutlineBlock(int x, int y, int w, int h, Rgb c) {
    // Neighbours are looked up in a copy; otherwise fresh outline pixels would count as picture
    // and the outline would spread. The block must lie inside the canvas, as IsKey does not check
    // bounds.
    Canvas copy = *this;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            if (!copy.IsKey(i, j)) continue;
            bool near = false;
            for (int v = -1; v <= 1 && !near; ++v)
                for (int u = -1; u <= 1 && !near; ++u) {
                    int ni = i + u, nj = j + v;
                    // Pixels outside the block are ignored, so a neighbouring cell of a sheet
                    // cannot cause an outline in this one.
                    if (ni < x || nj < y || ni >= x + w || nj >= y + h) continue;
                    near = !copy.IsKey(ni, nj);
                }
            if (near) Set(i, j, c);
        }
}

Canvas Canvas::Scaled(int factor) const {
    Canvas out(width_ * factor, height_ * factor);
    out.BlitScaled(*this, 0, 0, width_, height_, 0, 0, factor);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (IsKey(x, y)) out.FillRect(x * factor, y * factor, factor, factor, Magenta);
    return out;
}

}  // namespace ImageGen
