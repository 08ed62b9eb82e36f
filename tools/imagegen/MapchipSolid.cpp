// Solid tiles and the surfaces they share with the houses. Each solid tile's picture fills
// exactly its collision box, so what persons stand on is what they see.
#include <algorithm>

#include "MapchipTiles.h"
#include "Palette.h"
#include "Random.h"

namespace ImageGen::Tiles {

void Brick(Canvas& t, int x, int y, int w, int h) {
    t.FillRect(x, y, w, h, Pal::Wood2);  // mortar
    for (int row = 0; row * 4 < h; ++row) {
        int shift = (row % 2) * 4;
        for (int bx = -8 + shift; bx < w; bx += 8) {
            int x0 = std::max(bx, 0), x1 = std::min(bx + 7, w);
            for (int i = x0; i < x1; ++i)
                for (int j = row * 4; j < std::min(row * 4 + 3, h); ++j) {
                    Rgb col = Pal::Wood1;
                    if (j == row * 4) col = Pal::Wood0;                       // lit top edge
                    else if (i == x1 - 1 && x1 == bx + 7) col = Pal::Red2;     // warm shade
                    t.Set(x + i, y + j, col);
                }
        }
    }
}

void Planks(Canvas& t, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int board = j % 8;
            Rgb col = board == 7 ? Pal::Wood3 : board == 0 ? Pal::Wood0 : Pal::Wood1;
            if (board > 1 && board < 7 && ((i * 7 + (j / 8) * 13) % 23) == 0) col = Pal::Wood2;  // grain
            t.Set(x + i, y + j, col);
        }
    for (int j = 3; j < h; j += 8) {  // nails
        t.Set(x + 2, y + j, Pal::Wood3);
        t.Set(x + w - 3, y + j, Pal::Wood3);
    }
}

void Plaster(Canvas& t, int x, int y, int w, int h) {
    t.FillRect(x, y, w, h, Pal::Snow3);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (((i * 5 + j * 11) % 17) == 0) t.Set(x + i, y + j, Pal::Night4);
}

void Stone(Canvas& t, int x, int y, int w, int h) {
    t.FillRect(x, y, w, h, Pal::Night4);
    // Blocks 16 wide, 8 high, staggered; lit top-left edges, dark joints.
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int row = (y + j) / 8, bx = (x + i + (row % 2) * 8) % 16, by = (y + j) % 8;
            Rgb col = Pal::Night4;
            if (by == 7 || bx == 15) col = Pal::Night2;
            else if (by == 0 || bx == 0) col = Pal::Snow3;
            else if (((bx * 3 + by * 5) % 11) == 0) col = Pal::Night3;
            t.Set(x + i, y + j, col);
        }
    // Outline only on the sides that end the stone within the tile.
    for (int i = 0; i < w; ++i) t.Set(x + i, y + h - 1, Pal::Outline);
}

void SnowLayer(Canvas& t, int x, int y, int w, int depth) {
    for (int i = 0; i < w; ++i) {
        int lump = ((x + i) % 11 < 5) ? 1 : 0;  // a gentle wave on the lower edge
        for (int j = 0; j < depth + lump; ++j) {
            Rgb col = j == 0 ? Pal::Snow0 : (j < depth - 1 ? Pal::Snow1 : Pal::Snow2);
            t.Set(x + i, y + j, col);
        }
    }
}

void LitWindow(Canvas& t, int x, int y, int w, int h) {
    t.FillRect(x - 1, y - 1, w + 2, h + 2, Pal::Outline);
    t.FillRect(x, y, w, h, Pal::Warm1);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            if (i + j < (w + h) / 4) t.Set(x + i, y + j, Pal::Warm0);           // glow upper left
            else if (i + j > (w + h) * 3 / 4) t.Set(x + i, y + j, Pal::Warm2);  // warm corner
        }
    t.FillRect(x + w / 2, y, 1, h, Pal::Wood2);  // cross bars
    t.FillRect(x, y + h / 2, w, 1, Pal::Wood2);
    t.FillRect(x - 2, y + h + 1, w + 4, 2, Pal::Snow1);  // snowy sill
    t.FillRect(x - 2, y + h + 2, w + 4, 1, Pal::Snow2);
}

void SnowyGround(Canvas& t) {
    GroundFill(t);
    for (int i = 0; i < Size; ++i) {
        int depth = 8 + ((i % 16 < 7) ? 1 : 0) + ((i % 5 == 0) ? 1 : 0);
        for (int j = 0; j < depth; ++j) {
            Rgb col = j < 2 ? Pal::Snow0 : j < depth - 3 ? Pal::Snow1 : j < depth - 1 ? Pal::Snow2 : Pal::Snow3;
            t.Set(i, j, col);
        }
    }
    t.Set(5, 1, Pal::Snow2);  // a couple of footprints in the fresh snow
    t.Set(6, 1, Pal::Snow2);
    t.Set(21, 2, Pal::Snow2);
    t.Set(22, 2, Pal::Snow2);
}

void GroundFill(Canvas& t) {
    t.FillRect(0, 0, Size, Size, Pal::Wood2);
    Random rng(77);
    for (int n = 0; n < 40; ++n) t.Set(rng.Below(Size), rng.Below(Size), Pal::Wood3);
    const int stones[][3] = {{6, 8, 3}, {22, 5, 2}, {14, 20, 3}, {27, 24, 2}, {4, 26, 2}};
    for (const auto& s : stones) {
        t.FillCircle(s[0], s[1], s[2], Pal::Wood1);
        t.Set(s[0] - 1, s[1] - 1, Pal::Wood0);
        t.Set(s[0] + 1, s[1] + s[2], Pal::Wood3);
    }
}

void HangingSlab(Canvas& t, int k) {
    int h = Size - 4 * k;
    Stone(t, 0, 0, Size, h);
    SnowLayer(t, 0, 0, Size, std::min(3, h - 1));
}

void StandingStep(Canvas& t, int k) {
    int h = Size - 4 * k, top = Size - h;
    Stone(t, 0, top, Size, h);
    for (int i = 0; i < Size; ++i) t.Set(i, Size - 1, Pal::Night2);  // sits on the ground, no outline
    SnowLayer(t, 0, top, Size, std::min(3, h - 1));
    for (int j = top; j < Size; ++j) {  // darker left and right ends read as a block
        t.Set(0, j, j == top ? Pal::Snow1 : Pal::Night2);
        t.Set(Size - 1, j, j == top ? Pal::Snow2 : Pal::Night2);
    }
}

void HalfPillar(Canvas& t, bool right) {
    int x = right ? 16 : 0;
    Stone(t, x, 0, 16, Size);
    for (int j = 0; j < Size; ++j) {
        t.Set(x, j, Pal::Snow3);            // lit left face
        t.Set(x + 15, j, Pal::Outline);     // shadowed right face
    }
    SnowLayer(t, x, 0, 16, 3);
}

void OneWayLedge(Canvas& t) {
    // A snowy wooden balcony plank with two brackets, all in the upper half.
    Planks(t, 0, 3, Size, 9);
    t.FillRect(0, 12, Size, 1, Pal::Outline);
    for (int b : {3, 25}) {  // brackets under the plank
        t.FillRect(b, 13, 4, 1, Pal::Wood1);
        t.FillRect(b + 1, 14, 2, 1, Pal::Wood1);
        t.FillRect(b, 13, 1, 2, Pal::Wood3);
        t.Set(b + 1, 15, Pal::Wood3);
    }
    SnowLayer(t, 0, 0, Size, 3);
}

}  // namespace ImageGen::Tiles
