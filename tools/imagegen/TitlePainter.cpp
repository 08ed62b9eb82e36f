// The title picture: "Tinselwick" in big snow-capped red letters with a tinsel garland,
// Santa's sleigh crossing the moon, and a snowy village. The lower left stays calm for the
// menu (picture x 50..200, y 240..290).
#include <algorithm>
#include <cmath>
#include <string>

#include "Palette.h"
#include "Painters.h"
#include "Random.h"

namespace ImageGen {
namespace {

constexpr int LetterScale = 6;

int GlyphWidth(const Canvas& g) {
    int w = 0;
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x)
            if (!g.IsKey(x, y)) w = std::max(w, x + 1);
    return w;
}

// Draws the word's letter bodies into a mask (non-key = ink) and returns its width.
int LayOutWord(const ArtSheet& font, const std::string& word, Canvas& mask, int x0, int y0) {
    int x = x0;
    for (char ch : word) {
        const Canvas& g = font.Require(std::string(1, ch)).pixels;
        mask.BlitScaled(g, 0, 0, g.Width(), g.Height(), x, y0, LetterScale);
        x += (GlyphWidth(g) + 1) * LetterScale;
    }
    return x - x0 - LetterScale;
}

int WordWidth(const ArtSheet& font, const std::string& word) {
    int w = 0;
    for (char ch : word) w += (GlyphWidth(font.Require(std::string(1, ch)).pixels) + 1) * LetterScale;
    return w - LetterScale;
}

void PaintLetters(Canvas& c, const ArtSheet& font, int top) {
    const std::string word = "Tinselwick";
    const int height = 12 * LetterScale, width = WordWidth(font, word), left = (c.Width() - width) / 2;
    Canvas mask(c.Width(), c.Height());
    LayOutWord(font, word, mask, left, top);
    auto ink = [&](int x, int y) { return mask.Inside(x, y) && !mask.IsKey(x, y); };

    // Drop shadow, then a thick dark outline, then the red body shaded top to bottom.
    for (int y = top - 2; y < top + height + 6; ++y)
        for (int x = left - 2; x < left + width + 6; ++x)
            if (ink(x - 3, y - 3) && !ink(x, y)) c.Set(x, y, Pal::Night0);
    for (int y = top - 2; y < top + height + 2; ++y)
        for (int x = left - 2; x < left + width + 2; ++x) {
            if (ink(x, y)) continue;
            for (int v = -2; v <= 2; ++v)
                for (int u = -2; u <= 2; ++u)
                    if (std::abs(u) + std::abs(v) <= 3 && ink(x + u, y + v)) c.Set(x, y, Pal::Outline);
        }
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) {
            if (!ink(x, y)) continue;
            int t = (y - top) * 32 / height;  // 0..31 down the letter
            Rgb col = t < 10 ? (Canvas::DitherOn(x, y, t + 6) ? Pal::Red1 : Pal::Red0)
                    : t < 22 ? Pal::Red1
                             : (Canvas::DitherOn(x, y, (t - 22) * 2) ? Pal::Red2 : Pal::Red1);
            if (!ink(x - 2, y) || !ink(x - 1, y)) col = Pal::Red0;        // lit left edges
            if (!ink(x + 2, y) && ink(x - 1, y)) col = Pal::Red2;         // shaded right edges
            if (!ink(x - 1, y) && !ink(x, y - 1)) col = Pal::Warm0;       // glint in the corner
            c.Set(x, y, col);
        }
    // Snow caps on every upward face, lumpy, with a drip here and there.
    Random rng(1224);
    for (int x = left - 1; x < left + width + 1; ++x)
        for (int y = top; y < top + height; ++y) {
            bool openAbove = true;  // only faces under open sky, not the insides of letters
            for (int j = 1; j <= 8; ++j) openAbove = openAbove && !ink(x, y - j);
            if (!ink(x, y) || !openAbove) continue;
            int lump = 2 + static_cast<int>(1.5 + 1.5 * std::sin(x * 0.45 + y));
            for (int j = -lump; j < 3; ++j) {
                Rgb col = j < -lump + 1 ? Pal::Outline : j < 0 ? Pal::Snow0 : (j < 2 ? Pal::Snow1 : Pal::Snow2);
                if (j >= 0 && !ink(x, y + j)) break;
                c.Set(x, y + j, col);
            }
            c.Set(x - 1, y - lump + 1, ink(x - 1, y) ? Pal::Snow0 : c.Get(x - 1, y - lump + 1));
            if (rng.Below(9) == 0 && ink(x, y + 5)) {  // icicle-like drip
                c.Set(x, y + 3, Pal::Snow1);
                c.Set(x, y + 4, Pal::Snow2);
            }
        }
    // Tinsel: a gold garland hung in swags along the foot of the word, with sparkles.
    for (int x = left - 10; x < left + width + 10; ++x) {
        double phase = (x - left + 10) * 3.14159 / 56.0;
        int y = top + height - 3 + static_cast<int>(8.0 * std::fabs(std::sin(phase)));
        for (int j = 0; j < 3; ++j) {
            Rgb col = j == 0 ? Pal::Warm0 : j == 1 ? Pal::Warm1 : Pal::Warm3;
            if (((x + j) % 4) == 0) col = Pal::Warm2;
            c.Set(x, y + j, col);
        }
        c.Set(x, y - 1, Pal::Outline);
        c.Set(x, y + 3, Pal::Outline);
        if (x % 17 == 5) {  // a sparkle on the tinsel
            c.Set(x, y - 3, Pal::Snow0);
            c.Set(x, y - 2, Pal::Warm0);
            c.Set(x - 1, y + 1, Pal::Snow0);
            c.Set(x + 1, y + 1, Pal::Snow0);
        }
    }
}

void PaintSleighAcrossMoon(Canvas& c, const TitleParts& parts, int cx, int cy) {
    const Rgb shadow = Pal::Night1;
    // Sleigh 32 x 16 and reindeer 16 x 16, both doubled, the reindeer leading up and right.
    int sx = cx - 32, sy = cy - 16, rx = cx + 64 - 16, ry = cy - 16 - 16;
    c.Line(cx + 20, cy - 4, rx + 14, ry + 16, shadow);  // rein
    Canvas big(64, 32), deer(32, 32);
    big.BlitScaled(*parts.sleigh, 0, 0, 32, 16, 0, 0, 2);
    deer.BlitScaled(*parts.reindeer, 0, 0, 16, 16, 0, 0, 2);
    c.BlitSilhouette(big, 0, 0, 64, 32, sx, sy, shadow);
    c.BlitSilhouette(deer, 0, 0, 32, 32, rx, ry, shadow);
    // A trail of sparkles behind the sleigh.
    Random rng(31);
    for (int i = 0; i < 26; ++i) {
        int x = sx - 6 - i * 4 - rng.Below(3), y = sy + 22 + i * 2 + rng.Below(5) - 2;
        c.Set(x, y, i % 3 == 0 ? Pal::Warm0 : Pal::Snow1);
        if (i % 5 == 0) {
            c.Set(x - 1, y, Pal::Warm1);
            c.Set(x + 1, y, Pal::Warm1);
            c.Set(x, y - 1, Pal::Warm1);
            c.Set(x, y + 1, Pal::Warm1);
        }
    }
}

void PaintHouse(Canvas& c, int x, int ground, int w, int h, bool lit, Random& rng) {
    const int top = ground - h;
    c.FillRect(x, top, w, h, Pal::Night2);
    c.FillRect(x, top, 2, h, Pal::Night3);  // moonlit left edge
    // Pitched roof with thick snow.
    const int rise = w / 2 + 3;
    for (int i = 0; i <= rise; ++i) {
        int yy = top - i * 3 / 4, x0 = x - 3 + i, x1 = x + w + 2 - i;
        if (x0 > x1) break;
        c.FillRect(x0, yy, x1 - x0 + 1, 1, Pal::Night1);
        c.FillRect(x0, yy - 2, 3, 3, Pal::Snow0);           // snow on the lit slope
        c.FillRect(x1 - 1, yy - 2, 2, 2, Pal::Snow2);       // and on the shaded one
    }
    c.FillRect(x - 4, top - 1, w + 8, 3, Pal::Snow1);       // snow along the eaves
    c.FillRect(x - 4, top + 2, w + 8, 1, Pal::Snow3);
    // Windows with warm light and a door.
    for (int wy = top + 8; wy + 10 < ground - 4; wy += 16)
        for (int wx = x + 6; wx + 8 < x + w - 4; wx += 14) {
            bool on = lit || rng.Below(3) != 0;
            c.FillRect(wx - 1, wy - 1, 10, 12, Pal::Outline);
            c.FillRect(wx, wy, 8, 10, on ? Pal::Warm1 : Pal::Night1);
            if (on) {
                c.FillRect(wx, wy, 3, 4, Pal::Warm0);
                c.FillRect(wx + 5, wy + 6, 3, 4, Pal::Warm2);
            }
            c.FillRect(wx + 4, wy, 1, 10, Pal::Wood2);
            c.FillRect(wx, wy + 5, 8, 1, Pal::Wood2);
            c.FillRect(wx - 2, wy + 10, 12, 2, Pal::Snow1);
        }
    const int dx = x + w / 2 - 4;
    c.FillRect(dx - 1, ground - 17, 10, 17, Pal::Outline);
    c.FillRect(dx, ground - 16, 8, 16, Pal::Wood1);
    c.FillRect(dx, ground - 16, 2, 16, Pal::Wood0);
    c.FillRect(dx + 6, ground - 9, 1, 1, Pal::Warm1);
    c.FillRect(dx + 2, ground - 14, 4, 4, Pal::Green1);  // wreath
    c.FillRect(dx + 3, ground - 13, 2, 2, Pal::Wood1);
}

void PaintPine(Canvas& c, int cx, int ground, int h) {
    for (int y = 0; y < h; ++y) {
        int tier = y % (h / 3), hw = 2 + tier * 3 / 4 + y / 5;
        for (int x = -hw; x <= hw; ++x) {
            Rgb col = x < 0 ? Pal::Green1 : Pal::Green2;
            if (tier > h / 3 - 3 && (x + y) % 3 != 0) col = Pal::Snow1;
            if (x == -hw || x == hw) col = Pal::Outline;
            c.Set(cx + x, ground - h - 4 + y, col);
        }
    }
    c.FillRect(cx - 2, ground - 4, 4, 4, Pal::Wood2);
}

void PaintSnowman(Canvas& c, int cx, int ground) {
    auto ball = [&](int y, int r) {
        c.FillCircle(cx, y, r + 1, Pal::Outline);
        c.FillCircle(cx, y, r, Pal::Snow2);
        c.FillCircle(cx - 1, y - 1, r - 1, Pal::Snow1);
        c.FillCircle(cx - r / 3, y - r / 3, r / 3, Pal::Snow0);
    };
    ball(ground - 11, 11);
    ball(ground - 29, 8);
    c.FillRect(cx - 8, ground - 38, 17, 2, Pal::Outline);  // hat
    c.FillRect(cx - 5, ground - 48, 11, 10, Pal::Outline);
    c.FillRect(cx - 5, ground - 41, 11, 2, Pal::Red1);
    c.FillRect(cx - 4, ground - 32, 2, 2, Pal::Outline);    // eyes
    c.FillRect(cx + 2, ground - 32, 2, 2, Pal::Outline);
    c.FillRect(cx, ground - 29, 5, 2, Pal::Warm2);          // carrot
    c.FillRect(cx - 8, ground - 22, 17, 3, Pal::Red1);      // scarf
    c.FillRect(cx + 4, ground - 20, 3, 7, Pal::Red2);
    c.Line(cx - 10, ground - 16, cx - 20, ground - 24, Pal::Wood1);
    c.Line(cx + 10, ground - 16, cx + 20, ground - 26, Pal::Wood1);
}

}  // namespace

Canvas PaintTitle(const TitleParts& parts) {
    Canvas c(512, 384);
    PaintSky(c, 0, 330);
    PaintStars(c, 2512, 110, 150);
    PaintMoon(c, 396, 74, 50);
    PaintSleighAcrossMoon(c, parts, 372, 82);

    // Far hills: low and quiet on the left where the menu sits.
    for (int x = 0; x < c.Width(); ++x) {
        int ridge = 262 + static_cast<int>(10 * std::sin(x * 0.012 + 0.4) + 4 * std::sin(x * 0.05));
        for (int y = ridge; y < c.Height(); ++y)
            c.Set(x, y, y - ridge < 3 ? Pal::Snow3 : (Canvas::DitherOn(x, y, 4) ? Pal::Night4 : Pal::Night3));
    }
    // The village on the right.
    Random rng(1225);
    PaintPine(c, 228, 300, 40);
    PaintHouse(c, 246, 300, 46, 38, true, rng);
    PaintHouse(c, 304, 300, 60, 52, false, rng);
    PaintPine(c, 378, 302, 54);
    PaintHouse(c, 396, 300, 50, 42, true, rng);
    PaintHouse(c, 456, 300, 64, 60, false, rng);
    // Fresh snow in front, one gentle drift.
    for (int x = 0; x < c.Width(); ++x) {
        int top = 296 + static_cast<int>(4 * std::sin(x * 0.02 + 1.0) + 2 * std::sin(x * 0.09));
        for (int y = top; y < c.Height(); ++y) {
            int d = y - top;
            Rgb col = d < 2 ? Pal::Snow0 : d < 30 ? Pal::Snow1 : (Canvas::DitherOn(x, y, (d - 30) / 4) ? Pal::Snow3 : Pal::Snow2);
            c.Set(x, y, col);
        }
    }
    // A fence and a snowman in the snow below the village.
    for (int x = 232; x < 512; x += 9) {
        c.FillRect(x, 304, 4, 14, Pal::Outline);
        c.FillRect(x + 1, 305, 2, 13, Pal::Wood1);
        c.FillRect(x + 1, 303, 2, 2, Pal::Snow0);
    }
    c.FillRect(228, 308, 284, 3, Pal::Outline);
    c.FillRect(228, 309, 284, 1, Pal::Wood0);
    c.FillRect(228, 307, 284, 1, Pal::Snow1);
    PaintSnowman(c, 204, 344);
    PaintLetters(c, *parts.font, 134);
    return c;
}

}  // namespace ImageGen
