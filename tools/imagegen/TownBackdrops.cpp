// The backdrops of the towns beyond the first, painted like the first town's: dithered sky,
// far scenery in the night colours, a few warm lights. Each has its own hour and weather, so a
// town is told from the others at a glance: dusk over the market, the bay at night with its
// lighthouse, a hillside in falling snow. Kept calm: the tile map and sprites sit on top.
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "Painters.h"
#include "Palette.h"
#include "Random.h"
#include "TownLooks.h"

namespace ImageGen {
namespace {

constexpr int Width = 512;
constexpr int Height = 384;

// A few warm windows in a dark front.
void Windows(Canvas& c, int left, int top, int width, int bottom, int oneIn, Random& rng) {
    for (int wy = top + 4; wy < bottom - 5; wy += 8)
        for (int wx = left + 3; wx < left + width - 4; wx += 6)
            if (rng.Below(oneIn) == 0) {
                c.FillRect(wx, wy, 3, 3, Pal::Warm2);
                c.Set(wx, wy, Pal::Warm1);
            }
}

// A pitched roof from x over `width`, its eaves at `eavesY`, snow on the moonlit slope.
void PitchedRoof(Canvas& c, int x, int width, int eavesY, Rgb roof) {
    const int peak = width / 2 + 2;
    for (int i = 0; i < peak; ++i) {
        c.FillRect(x - 2 + i, eavesY - i * 3 / 4, width + 4 - 2 * i, 1, roof);
        c.Set(x - 2 + i, eavesY - i * 3 / 4 - 1, Pal::Snow3);
    }
}

// A string of festive lights hanging between two points: a sagging curve of coloured dots.
void LightString(Canvas& c, int x0, int y0, int x1, int y1, int sag) {
    constexpr Rgb Bulbs[] = {Pal::Warm1, Pal::Red0, Pal::Green0, Pal::Warm0};
    int n = 0;
    for (int x = x0; x <= x1; x += 4, ++n) {
        const double t = static_cast<double>(x - x0) / (x1 - x0);
        const int y = static_cast<int>(y0 + (y1 - y0) * t + sag * 4 * t * (1 - t));
        c.Set(x, y, Bulbs[n % std::size(Bulbs)]);
        c.Set(x + 2, y + 1, Pal::Night0);  // the wire
    }
}

// Falling snow: small flakes all over, a few bigger ones near.
void Snowfall(Canvas& c, int seed, int count) {
    Random rng(static_cast<std::uint32_t>(seed));
    for (int i = 0; i < count; ++i) {
        const int x = rng.Below(c.Width()), y = rng.Below(c.Height()), kind = rng.Below(10);
        if (kind == 0) {
            c.FillRect(x, y, 2, 2, Pal::Snow0);
            c.Set(x + 2, y + 1, Pal::Snow3);
            c.Set(x, y + 2, Pal::Snow3);
        } else {
            c.Set(x, y, kind < 4 ? Pal::Snow1 : Pal::Snow3);
        }
    }
}

}  // namespace

// Dusk: the last warm light low in the west, the moon just risen, the market town's tall
// gabled houses with many lit windows, a clock tower and strings of lights across the square.
Canvas PaintMarketBackdrop() {
    Canvas c(Width, Height);
    constexpr Rgb Dusk[] = {Pal::Night1, Pal::Night2, Pal::Night3, Pal::Night4};
    PaintSkyRamp(c, 0, 280, Dusk, static_cast<int>(std::size(Dusk)));
    for (int y = 210; y < 300; ++y)  // the afterglow over the hills
        for (int x = 0; x < Width; ++x)
            if (Canvas::DitherOn(x, y, (y - 210) / 30 - x / 170)) c.Set(x, y, Pal::Warm3);
    PaintStars(c, 4021, 30, 120);
    PaintMoon(c, 424, 150, 24);
    PaintHills(c, Height, Pal::Snow3, Pal::Night3, Pal::Night2, 250, 10, 0.011, 5, 0.037, 1.2);

    Random rng(2212);
    const int ground = 306;
    struct Front {
        int x, width, height;
    };
    const Front fronts[] = {{6, 30, 44},   {40, 24, 58},  {68, 34, 40},  {106, 26, 52}, {136, 30, 62},
                            {170, 22, 46}, {262, 28, 54}, {294, 34, 44}, {332, 24, 60}, {360, 30, 48},
                            {394, 26, 56}, {424, 36, 42}, {464, 22, 52}, {490, 26, 46}};
    for (const Front& f : fronts) {
        const int top = ground - f.height;
        c.FillRect(f.x, top, f.width, f.height + 4, Pal::Night1);
        PitchedRoof(c, f.x, f.width, top, Pal::Night1);
        Windows(c, f.x, top, f.width, ground, 2, rng);
    }
    // The clock tower over the square, its face lit.
    c.FillRect(206, 196, 36, 114, Pal::Night1);
    for (int i = 0; i < 30; ++i) c.FillRect(224 - i * 2 / 3, 166 + i, 2 * (i * 2 / 3) + 1, 1, Pal::Night1);  // the spire
    c.Set(224, 164, Pal::Warm1);
    c.FillCircle(224, 216, 9, Pal::Warm2);
    c.FillCircle(224, 216, 7, Pal::Warm0);
    c.FillRect(224, 210, 1, 7, Pal::Night1);
    c.FillRect(224, 216, 5, 1, Pal::Night1);
    Windows(c, 206, 236, 36, ground, 2, rng);
    // Strings of lights from house to house across the square.
    LightString(c, 150, 250, 206, 246, 14);
    LightString(c, 242, 246, 300, 256, 16);
    LightString(c, 40, 254, 106, 258, 12);
    LightString(c, 360, 262, 424, 268, 12);
    PaintHills(c, Height, Pal::Snow2, Pal::Night4, Pal::Night3, ground, 3, 0.02, 2, 0.061, 0.4);
    return c;
}

// The bay at night: open water to the horizon with the moon's path on it, a headland with the
// lighthouse and its beam, and the far quay with warehouses and the masts of the boats in.
Canvas PaintHarbourBackdrop() {
    Canvas c(Width, Height);
    PaintSky(c, 0, 250);
    PaintStars(c, 5150, 110, 200);
    PaintMoon(c, 372, 58, 18);

    const int horizon = 250;
    for (int y = horizon; y < Height; ++y)  // the water, darker towards the viewer
        for (int x = 0; x < Width; ++x)
            c.Set(x, y, Canvas::DitherOn(x, y, (y - horizon) / 9) ? Pal::Night0 : Pal::Night1);
    Random rng(3131);
    for (int i = 0; i < 160; ++i) {  // small waves catching the light
        const int x = rng.Below(Width), y = horizon + 2 + rng.Below(Height - horizon - 2);
        c.FillRect(x, y, 2 + rng.Below(4), 1, Pal::Night3);
    }
    for (int y = horizon + 1; y < Height; y += 3) {  // the moon's path, widening towards the viewer
        const int half = 3 + (y - horizon) / 8;
        for (int x = 372 - half; x <= 372 + half; x += 2 + rng.Below(3))
            if (rng.Below(3) != 0) c.FillRect(x, y, 1 + rng.Below(3), 1, rng.Below(4) == 0 ? Pal::Snow2 : Pal::Night4);
    }

    // The headland on the left with the lighthouse on its point.
    for (int x = 0; x < 230; ++x) {
        const int top = horizon - 34 + static_cast<int>(x * x / 1600.0) + static_cast<int>(3 * std::sin(x * 0.09));
        for (int y = top; y < horizon + 4; ++y) c.Set(x, y, y - top < 4 ? Pal::Snow3 : Pal::Night1);
    }
    const int tower = 176, towerTop = 178;
    for (int y = towerTop; y < horizon - 10; ++y) {
        const int half = 4 + (y - towerTop) / 14;
        const bool band = ((y - towerTop) / 10) % 2 == 1;
        c.FillRect(tower - half, y, 2 * half + 1, 1, band ? Pal::Red2 : Pal::Snow2);
        c.Set(tower - half, y, band ? Pal::Red1 : Pal::Snow0);  // lit from the upper left
    }
    c.FillRect(tower - 6, towerTop - 2, 13, 2, Pal::Night0);
    c.FillRect(tower - 4, towerTop - 9, 9, 7, Pal::Warm1);
    c.FillRect(tower - 2, towerTop - 8, 4, 5, Pal::Warm0);
    c.FillRect(tower - 5, towerTop - 12, 11, 3, Pal::Night1);
    for (int x = tower + 6; x < tower + 150; ++x) {  // the beam, fading out over the water
        const int spread = (x - tower) / 12;
        const int fade = (x - tower) / 36;  // the beam's edges break up with distance
        if ((x + fade) % (fade + 1) == 0) {
            c.Set(x, towerTop - 6 - spread, Pal::Warm1);
            c.Set(x, towerTop - 4 + spread, Pal::Warm1);
        }
        for (int y = towerTop - 5 - spread; y < towerTop - 4 + spread; ++y)
            if (Canvas::DitherOn(x, y, 2 - fade)) c.Set(x, y, Pal::Warm0);
    }

    // The far quay on the right: long warehouses, lit windows doubled in the water, masts.
    const int quay = horizon + 6;
    c.FillRect(240, quay, Width - 240, 4, Pal::Night1);
    struct Shed {
        int x, width, height;
    };
    const Shed sheds[] = {{250, 60, 26}, {318, 44, 34}, {370, 70, 22}, {446, 62, 30}};
    for (const Shed& s : sheds) {
        c.FillRect(s.x, quay - s.height, s.width, s.height, Pal::Night1);
        c.FillRect(s.x - 1, quay - s.height - 1, s.width + 2, 1, Pal::Snow3);  // snow on the flat roof
        for (int wx = s.x + 4; wx < s.x + s.width - 4; wx += 9)
            if (rng.Below(3) == 0) {
                c.FillRect(wx, quay - s.height + 8, 3, 3, Pal::Warm2);
                for (int y = quay + 5; y < quay + 26; y += 3) c.FillRect(wx + rng.Below(2), y, 2, 1, Pal::Warm3);
            }
    }
    const int masts[] = {262, 296, 344, 410, 432, 486};
    for (int m : masts) {
        const int height = 50 + (m * 7) % 30;
        c.FillRect(m, quay - height, 1, height, Pal::Night1);
        c.FillRect(m - 8, quay - height + 10, 17, 1, Pal::Night1);  // the yard
        c.Line(m, quay - height, m + 14, quay - 4, Pal::Night2);    // a stay
        c.Set(m, quay - height - 1, Pal::Warm1);                    // the masthead light
        c.FillRect(m - 12, quay - 3, 24, 5, Pal::Night0);           // the hull at the quay
    }
    return c;
}

// Falling snow over a steep hillside: ridges one behind the other, small houses up the slopes
// with their windows lit, the church spire on the top; no moon or stars through the snow clouds.
Canvas PaintHillBackdrop() {
    Canvas c(Width, Height);
    constexpr Rgb Clouded[] = {Pal::Night0, Pal::Night1, Pal::Night1, Pal::Night2};
    PaintSkyRamp(c, 0, 300, Clouded, static_cast<int>(std::size(Clouded)));

    PaintHills(c, Height, Pal::Snow3, Pal::Night2, Pal::Night1, 170, 46, 0.012, 12, 0.031, 0.3);
    Random rng(4444);
    // Houses up the middle slope, each standing on the ridge where it is built.
    PaintHills(c, Height, Pal::Snow3, Pal::Night3, Pal::Night2, 236, 34, 0.017, 8, 0.047, 2.1);
    for (int x = 14; x < Width - 16; x += 30 + rng.Below(20)) {
        const int ground = Ridge(x + 5, 236, 34, 0.017, 8, 0.047, 2.1) + 3;
        const int height = 8 + rng.Below(6), width = 12 + rng.Below(6);
        c.FillRect(x, ground - height, width, height + 3, Pal::Night1);
        PitchedRoof(c, x, width, ground - height, Pal::Night1);
        Windows(c, x - 1, ground - height - 2, width, ground + 3, 2, rng);
    }
    // The church on the highest ridge, a shade lighter than the night sky behind it.
    const int church = 330, churchGround = Ridge(church, 170, 46, 0.012, 12, 0.031, 0.3) + 4;
    c.FillRect(church, churchGround - 18, 22, 18, Pal::Night2);
    PitchedRoof(c, church, 22, churchGround - 18, Pal::Night2);
    c.FillRect(church + 22, churchGround - 30, 8, 30, Pal::Night2);
    c.FillRect(church + 22, churchGround - 31, 8, 1, Pal::Snow3);  // snow on the tower's parapet
    for (int i = 0; i < 22; ++i) c.FillRect(church + 26 - i / 5, churchGround - 52 + i, 2 * (i / 5) + 1, 1, Pal::Night2);
    c.Set(church + 26, churchGround - 53, Pal::Warm1);
    c.FillRect(church + 25, churchGround - 24, 3, 4, Pal::Warm2);
    c.FillRect(church + 5, churchGround - 12, 3, 5, Pal::Warm2);
    c.FillRect(church + 13, churchGround - 12, 3, 5, Pal::Warm2);
    PaintHills(c, Height, Pal::Snow2, Pal::Night4, Pal::Night3, 304, 6, 0.024, 3, 0.07, 0.9);
    Snowfall(c, 1224, 520);
    return c;
}

}  // namespace ImageGen
