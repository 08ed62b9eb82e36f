// The night backdrop of the game: dithered sky, moon, stars, far snowy hills and a quiet
// town skyline with a few lit windows. Kept calm: the tile map and sprites sit on top.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "Palette.h"
#include "Painters.h"
#include "Random.h"

namespace ImageGen {
namespace {

constexpr Rgb SkyRamp[] = {Pal::Night0, Pal::Night1, Pal::Night2, Pal::Night3};

struct House {
    int x, width, height, roof;  // roof: 0 flat, 1 pitched, 2 spire
};

void PaintTown(Canvas& c, int groundY, Random& rng) {
    const House houses[] = {{8, 34, 30, 1},   {44, 22, 44, 1},  {70, 40, 24, 1},  {118, 16, 60, 2},
                            {138, 36, 34, 1}, {180, 28, 26, 0}, {214, 44, 38, 1}, {264, 20, 28, 1},
                            {290, 36, 46, 1}, {332, 26, 30, 0}, {364, 46, 28, 1}, {416, 14, 70, 2},
                            {436, 36, 36, 1}, {478, 34, 26, 1}};
    for (const House& h : houses) {
        int top = groundY - h.height;
        c.FillRect(h.x, top, h.width, h.height + 4, Pal::Night1);
        if (h.roof == 1) {
            int peak = h.width / 2 + 2;
            for (int i = 0; i < peak; ++i) {
                c.FillRect(h.x - 2 + i, top - i * 2 / 3, h.width + 4 - 2 * i, 1, Pal::Night1);
                c.Set(h.x - 2 + i, top - i * 2 / 3 - 1, Pal::Snow3);                    // snow on the lit slope
                if (i % 2 == 0) c.Set(h.x + h.width + 1 - i, top - i * 2 / 3 - 1, Pal::Night4);
            }
        } else if (h.roof == 2) {
            for (int i = 0; i < 26; ++i) c.FillRect(h.x + h.width / 2 - (26 - i) / 5, top - i, 2 * ((26 - i) / 5) + 1, 1, Pal::Night1);
            c.Set(h.x + h.width / 2, top - 27, Pal::Warm1);  // a small star on the spire
        } else {
            c.FillRect(h.x, top - 1, h.width, 1, Pal::Snow3);
        }
        // A few warm windows, never many.
        for (int wy = top + 5; wy < groundY - 6; wy += 9)
            for (int wx = h.x + 4; wx < h.x + h.width - 5; wx += 8)
                if (rng.Below(5) == 0) {
                    c.FillRect(wx, wy, 3, 3, Pal::Warm2);
                    c.Set(wx, wy, Pal::Warm1);
                }
    }
}

}  // namespace

// A smooth ridge line from a few sines: deterministic and gentle.
int Ridge(int x, double base, double a1, double f1, double a2, double f2, double phase) {
    return static_cast<int>(base + a1 * std::sin(x * f1 + phase) + a2 * std::sin(x * f2 + phase * 1.7));
}

// Fills from the ridge down to `bottom`, snow on top fading into the hill colour.
void PaintHills(Canvas& c, int bottom, Rgb snow, Rgb hill, Rgb shade, double base, double a1, double f1, double a2,
                double f2, double phase) {
    for (int x = 0; x < c.Width(); ++x) {
        int top = Ridge(x, base, a1, f1, a2, f2, phase);
        int slope = Ridge(x + 3, base, a1, f1, a2, f2, phase) - top;  // > 0: ground falls to the right
        for (int y = top; y < bottom; ++y) {
            int depth = y - top;
            Rgb col = hill;
            if (depth < 6) col = snow;
            else if (depth < 12) col = Canvas::DitherOn(x, y, 16 - (depth - 6) * 2) ? snow : hill;
            if (slope > 1 && depth < 12 && Canvas::DitherOn(x, y, 6)) col = shade;  // lee side
            c.Set(x, y, col);
        }
    }
}

void PaintSky(Canvas& c, int top, int bottom) { PaintSkyRamp(c, top, bottom, SkyRamp, static_cast<int>(std::size(SkyRamp))); }

void PaintSkyRamp(Canvas& c, int top, int bottom, const Rgb* ramp, int rampSize) {
    const int steps = rampSize - 1;
    for (int y = 0; y < c.Height(); ++y) {
        int t = std::clamp(y - top, 0, bottom - top);
        int pos = t * steps * 16 / (bottom - top);  // 0..steps*16
        int seg = std::min(pos / 16, steps - 1), level = pos - seg * 16;
        for (int x = 0; x < c.Width(); ++x)
            c.Set(x, y, Canvas::DitherOn(x, y, level) ? ramp[seg + 1] : ramp[seg]);
    }
}

void PaintStars(Canvas& c, int seed, int count, int maxY) {
    Random rng(static_cast<std::uint32_t>(seed));
    for (int i = 0; i < count; ++i) {
        int x = rng.Below(c.Width()), y = rng.Below(maxY), kind = rng.Below(12);
        if (kind == 0) {  // a bright twinkle
            c.Set(x, y, Pal::Snow0);
            c.Set(x - 1, y, Pal::Snow3);
            c.Set(x + 1, y, Pal::Snow3);
            c.Set(x, y - 1, Pal::Snow3);
            c.Set(x, y + 1, Pal::Snow3);
        } else {
            c.Set(x, y, kind < 4 ? Pal::Snow2 : Pal::Snow3);
        }
    }
}

void PaintMoon(Canvas& c, int cx, int cy, int radius) {
    // Halo: two dithered rings fading into the sky.
    for (int y = cy - radius - 14; y <= cy + radius + 14; ++y)
        for (int x = cx - radius - 14; x <= cx + radius + 14; ++x) {
            double d = std::hypot(x - cx, y - cy) - radius;
            if (d > 0 && d < 6 && Canvas::DitherOn(x, y, 10 - static_cast<int>(d))) c.Set(x, y, Pal::Night4);
            else if (d >= 6 && d < 14 && Canvas::DitherOn(x, y, 6 - static_cast<int>(d - 6) * 3 / 4)) c.Set(x, y, Pal::Night3);
        }
    for (int y = -radius; y <= radius; ++y)
        for (int x = -radius; x <= radius; ++x) {
            if (x * x + y * y > radius * radius) continue;
            // Lit from the upper left: the lower-right rim is a little darker.
            double rim = (x + y) / (radius * 1.41);
            Rgb col = Pal::Snow0;
            if (rim > 0.55) col = Canvas::DitherOn(cx + x, cy + y, 8) ? Pal::Snow2 : Pal::Snow1;
            else if (rim > 0.1) col = Pal::Snow1;
            c.Set(cx + x, cy + y, col);
        }
    // Soft craters.
    const int craters[][3] = {{-4, -3, 4}, {5, 4, 3}, {-2, 7, 2}, {7, -6, 2}, {-8, 3, 2}};
    for (const auto& k : craters) {
        int r = k[2] * radius / 16;
        if (r < 1) r = 1;
        for (int y = -r; y <= r; ++y)
            for (int x = -r; x <= r; ++x)
                if (x * x + y * y <= r * r) c.Set(cx + k[0] * radius / 16 + x, cy + k[1] * radius / 16 + y, Pal::Snow2);
    }
}

Canvas PaintBackground() {
    Canvas c(512, 384);
    PaintSky(c, 0, 300);
    PaintStars(c, 1225, 90, 200);
    PaintMoon(c, 84, 64, 20);
    // Far hills, then the town in front of them, then the near snowfield.
    PaintHills(c, 384, Pal::Snow3, Pal::Night3, Pal::Night2, 236, 14, 0.013, 7, 0.041, 0.5);
    Random rng(24);
    PaintTown(c, 300, rng);
    PaintHills(c, 384, Pal::Snow3, Pal::Night4, Pal::Night3, 300, 5, 0.021, 3, 0.057, 2.0);
    return c;
}

}  // namespace ImageGen
