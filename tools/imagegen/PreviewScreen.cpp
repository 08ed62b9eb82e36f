/*
 * Builds one still frame by painting in layers, back to front: doubled backdrop, tiles, people,
 * bullets and blasts, then the sleigh group and snowflakes. Pictures are looked up by name in the
 * caller's list, and all but the backdrop go through one helper that places a sheet cell by its
 * centre. Later layers cover or brighten earlier ones, so the order of the calls decides the look.
 */
#include "PreviewScreen.h"

#include <algorithm>

namespace ImageGen {
namespace {

// The result refers into the caller's list, which must hold at least one picture: an unknown name
// falls back to the first entry.
const Canvas& Find(const std::vector<std::pair<std::string, Canvas>>& pictures, const std::string& name) {
    for (const auto& [n, c] : pictures)
        if (n == name) return c;
    return pictures.front().second;
}

// A bit of street, 32 x 24 tiles, drawn bottom-up: codes as the level would hold them.
const int MockRows = 9;
// Each row needs all 64 digits, since the drawing loop reads 32 pairs. Row 7 must stay the ground
// row, because the people's feet are placed by it.
const char* const MockMap[MockRows] = {
    //  columns 0..31, two digits per tile, 00 empty
    "0000000000000000000000000000000000000000000000000000000000000000",
    "0000050606060700000000000000000000000000080000000000000000000000",
    "0000040404040400000000000000001300000506060607000000000000464600",
    "0000403434344000000000000000001400000244024402000000000000131300",
    "0000020309102000001500000000001400000136440936000000004500141400",
    "3700030410090400003500000012123800000141441041000000000042000000",
    "3800030310100300003500121212121200002828282828282800000000000000",
    "1616161616161616161616161616161616161616161616161616161616161616",
    "2424242424242424242424242424242424242424242424242424242424242424",
};

void DrawCell(Canvas& screen, const Canvas& sheet, int cellW, int cellH, int cell, int cx, int cy, int scale,
              bool additive = false) {
    const int columns = sheet.Width() / cellW;
    // Cells count left to right, then down: on a sheet 8 cells wide, cell 10 of 32 x 32 starts at
    // (64, 32).
    const int sx = (cell % columns) * cellW, sy = (cell / columns) * cellH;
    const int left = cx - cellW * scale / 2, top = cy - cellH * scale / 2;
    if (!additive) {
        screen.BlitScaled(sheet, sx, sy, cellW, cellH, left, top, scale);
        return;
    }
    for (int j = 0; j < cellH * scale; ++j)
        for (int i = 0; i < cellW * scale; ++i) {
            Rgb s = sheet.Get(sx + i / scale, sy + j / scale);
            if (s == Magenta || !screen.Inside(left + i, top + j)) continue;
            Rgb d = screen.Get(left + i, top + j);
            // The sums are made as int and capped before narrowing, so 200 + 100 gives 255 instead
            // of wrapping to 44.
            screen.Set(left + i, top + j,
                       Rgb{static_cast<std::uint8_t>(std::min(255, d.r + s.r)),
                           static_cast<std::uint8_t>(std::min(255, d.g + s.g)),
                           static_cast<std::uint8_t>(std::min(255, d.b + s.b))});
        }
}

}  // namespace

Canvas ComposeMockGameplay(const std::vector<std::pair<std::string, Canvas>>& pictures, const std::string& background,
                           const std::string& mapchip) {
    Canvas screen(1024, 768);
    screen.BlitScaled(Find(pictures, background), 0, 0, 512, 384, 0, 0, 2);
    const Canvas& tiles = Find(pictures, mapchip);
    const int top = 24 - MockRows;
    for (int r = 0; r < MockRows; ++r)
        for (int c = 0; c < 32; ++c) {
            const char* p = MockMap[r] + c * 2;
            int code = (p[0] - '0') * 10 + (p[1] - '0');
            if (code > 0) DrawCell(screen, tiles, 32, 32, code, c * 32 + 16, (top + r) * 32 + 16, 1);
        }
    const Canvas& person = Find(pictures, "person");
    // With 9 rows, top is 15 and feet is 704; a doubled person is 64 tall, so a centre at 672
    // stands exactly on the ground.
    const int feet = (top + 7) * 32;  // top of the ground row
    const int people[][2] = {{0, 150}, {5, 200}, {1, 330}, {6, 372}, {2, 480}, {4, 600}, {3, 760}, {7, 880}};
    for (const auto& p : people) DrawCell(screen, person, 32, 32, p[0], p[1], feet - 32, 2);
    const Canvas& bullet = Find(pictures, "bullet");
    for (int i = 0; i < 8; ++i) DrawCell(screen, bullet, 32, 32, i, 300 + i * 40, 330, 1);
    const Canvas& blast = Find(pictures, "blast");
    for (int i = 0; i < 8; ++i) DrawCell(screen, blast, 32, 32, i, 80 + i * 72, 420, 2);
    // The sleigh heading right, reindeer 64 px ahead, red glow 80 px ahead (additive, scale 4).
    const Canvas& snow = Find(pictures, "snow");
    Canvas glow(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) glow.Set(x, y, Rgb{snow.Get(x, y).r, 0, 0});
    // Drawn before the reindeer and sleigh, so their opaque pixels cover the glow.
    DrawCell(screen, glow, 32, 32, 0, 600 + 80, 200, 4, true);
    DrawCell(screen, Find(pictures, "player2"), 16, 16, 0, 600 + 64, 200, 2);
    DrawCell(screen, Find(pictures, "player1"), 32, 16, 0, 600, 200, 2);
    // The multipliers scatter the flakes the same way every run; flake 6 lands at (14, 466).
    for (int i = 0; i < 30; ++i) DrawCell(screen, snow, 32, 32, 0, (i * 173) % 1024, (i * 311) % 700, 1, true);
    return screen;
}

}  // namespace ImageGen
