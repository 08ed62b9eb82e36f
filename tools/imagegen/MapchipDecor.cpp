// Decoration tiles that persons walk in front of: house walls, windows, roofs, doors,
// fences, trees, lamps, snowmen. Lit from the upper left like everything else.
#include <algorithm>
#include <cmath>

#include "MapchipTiles.h"
#include "Palette.h"

namespace ImageGen::Tiles {
namespace {

// Courses are 5 rows high and tiles 8 wide, with odd courses shifted by 4 so the joints stagger:
// course 0 has them at columns 7, 15, 23 and 31, course 1 at 3, 11, 19 and 27. The pattern follows
// canvas coordinates, not the corner of the area, so neighbouring areas line up. x and y must not
// be negative, or % would give negative remainders.
void RoofTiles(Canvas& t, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            int row = (y + j) / 5, bx = (x + i + (row % 2) * 4) % 8, by = (y + j) % 5;
            // The order of the tests decides the crossings: the dark bottom line runs through the
            // joints, and a joint cuts the lit top row.
            Rgb col = by == 4 ? Pal::Night0 : bx == 7 ? Pal::Night1 : by == 0 ? Pal::Night3 : Pal::Night2;
            t.Set(x + i, y + j, col);
        }
}

// Roof slope rising to the right (left end of a roof); mirrored for the right end.
void RoofSlope(Canvas& t, bool rightEnd) {
    // Painted on a scratch canvas because the mirroring happens while it is copied to the tile.
    Canvas s(Size, Size);
    RoofTiles(s, 0, 0, Size, Size);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // The surface falls from row 0 at column 31 to row 31 at column 0. The bands under it
            // (2, 3 and 1 rows of snow, then a dark line) match the flat roof of code 6, so the
            // high side meets that tile without a step.
            int edge = Size - 1 - x;  // surface height at column x
            if (y < edge) s.Set(x, y, Magenta);
            else if (y < edge + 2) s.Set(x, y, Pal::Snow0);
            else if (y < edge + 5) s.Set(x, y, Pal::Snow1);
            else if (y < edge + 6) s.Set(x, y, Pal::Snow2);
            else if (y == edge + 6 || x == 0) s.Set(x, y, Pal::Night0);
        }
    t.BlitScaled(s, 0, 0, Size, Size, 0, 0, 1, rightEnd);
}

// The ring keeps pixels whose squared distance from the centre is 10 to 49: radius 7 with a hole
// of about 3. Later colours override earlier ones: light from the upper left, then the dark rim,
// then berries, which may also sit on the rim. With its bow it covers rows cy - 7 to cy + 8.
void Wreath(Canvas& t, int cx, int cy) {
    for (int y = -7; y <= 7; ++y)
        for (int x = -7; x <= 7; ++x) {
            int d2 = x * x + y * y;
            if (d2 > 49 || d2 < 10) continue;
            Rgb col = (x + y < -2) ? Pal::Green0 : Pal::Green1;
            if (d2 > 36) col = Pal::Green2;
            // Masking with 7 finds multiples of 8 for negative sums too: x = y = -4 gives -32 and
            // a berry, just as 4, 4 does.
            if (((x * 3 + y * 5) & 7) == 0) col = Pal::Red0;  // berries
            t.Set(cx + x, cy + y, col);
        }
    t.FillRect(cx - 2, cy + 5, 5, 3, Pal::Red1);  // bow
    t.Set(cx - 3, cy + 8, Pal::Red1);
    t.Set(cx + 3, cy + 8, Pal::Red2);
    t.Set(cx, cy + 6, Pal::Red0);
}

// The wall is laid first and the door painted over it, so the pixels skipped around the arch still
// show brick.
void Door(Canvas& t, bool top) {
    Brick(t, 0, 0, Size, Size);
    // Wooden door 18 wide, two tiles tall: an arch on the upper tile, the knob below.
    for (int y = 0; y < Size; ++y)
        for (int x = 6; x < 26; ++x) {
            int ax = x - 16, ay = y - 11;
            // An ellipse around column 16, row 11, in whole numbers. From row 11 down the door has
            // its full width, columns 6 to 25.
            if (top && y < 11 && ax * ax * 11 / 10 + ay * ay > 100) continue;  // arched top
            bool frame = x == 6 || x == 25;
            // Plank seams fall at columns 14 and 20; columns 7 and 8 are the lit edge.
            Rgb col = frame ? Pal::Outline : (x < 9 ? Pal::Wood0 : ((x - 9) % 6 == 5 ? Pal::Wood2 : Pal::Wood1));
            t.Set(x, y, col);
        }
    if (top) {
        t.OutlineBlock(0, 0, Size, 12, Pal::Outline);
        // The ring just outside the arch uses the door's own formula, so the two must change
        // together. In column 16, row 1 gives 100 and is door, row 0 gives 121 and becomes
        // outline.
        for (int y = 0; y < 12; ++y)
            for (int x = 5; x < 27; ++x) {
                int ax = x - 16, ay = y - 11;
                int d = ax * ax * 11 / 10 + ay * ay;
                if (d > 100 && d <= 125) t.Set(x, y, Pal::Outline);
            }
        LitWindow(t, 12, 6, 8, 4);  // fanlight
        Wreath(t, 16, 21);
    } else {
        t.FillRect(21, 12, 2, 2, Pal::Warm1);  // knob
        t.Set(21, 12, Pal::Warm0);
        t.FillRect(3, 29, 26, 3, Pal::Snow3);  // door step with snow
        t.FillRect(3, 29, 26, 1, Pal::Snow1);
    }
}

// Each row's half width grows in whole steps from the tip to halfWidth at bottomY, centred between
// columns 15 and 16. With tipY 0, bottomY 14 and halfWidth 8, row 0 gets 8 / 15 = 0 and stays
// empty, row 1 gets 2 pixels and row 14 gets 16. bottomY must not be less than tipY, or the
// division could hit zero.
void PineTier(Canvas& t, int tipY, int bottomY, int halfWidth) {
    for (int y = tipY; y <= bottomY; ++y) {
        int hw = (y - tipY + 1) * halfWidth / (bottomY - tipY + 1);
        for (int x = 16 - hw; x <= 15 + hw; ++x) {
            bool edge = x == 16 - hw || x == 15 + hw || y == bottomY;
            Rgb col = edge ? Pal::Green2 : (x < 16 ? Pal::Green1 : Pal::Green2);
            if (!edge && x < 14 && (x + y) % 3 == 0) col = Pal::Green0;
            // Snow replaces the greens chosen above except at every fourth pixel, and the edge
            // test keeps the outer pixels and the bottom row dark.
            if (y >= bottomY - 2 && !edge && ((x + y) % 4 != 0)) col = Pal::Snow1;  // snow on the branch ends
            if (y == bottomY - 3 && !edge && x < 16 && (x % 3 == 0)) col = Pal::Snow0;
            t.Set(x, y, col);
        }
    }
}

// Painted back to front: each smaller rectangle leaves a rim of the one before it. The post uses
// columns 15 and 16, the same as the core of LampPost, so the two tiles join.
void Lantern(Canvas& t) {
    t.FillRect(15, 24, 2, 8, Pal::Night0);  // top of the post
    t.FillRect(10, 8, 12, 16, Pal::Outline);
    t.FillRect(11, 9, 10, 14, Pal::Warm1);
    t.FillRect(12, 10, 3, 12, Pal::Warm0);
    t.FillRect(18, 10, 2, 12, Pal::Warm2);
    t.FillRect(15, 9, 2, 14, Pal::Night1);  // frame bar
    t.FillRect(8, 5, 16, 3, Pal::Night1);   // cap
    t.FillRect(9, 3, 14, 2, Pal::Snow1);    // snow on the cap
    t.FillRect(11, 2, 10, 1, Pal::Snow0);
    t.FillRect(14, 24, 4, 1, Pal::Night1);
}

void LampPost(Canvas& t) {
    t.FillRect(14, 0, 4, 32, Pal::Outline);
    t.FillRect(15, 0, 1, 28, Pal::Night3);
    t.FillRect(16, 0, 1, 28, Pal::Night1);
    // The foot covers the lower end of the post, and its inner part runs to the last row so that
    // no outline separates it from the ground.
    t.FillRect(12, 26, 8, 6, Pal::Outline);
    t.FillRect(13, 27, 6, 5, Pal::Night1);
    t.FillRect(13, 27, 2, 5, Pal::Night3);
    t.FillRect(10, 8, 12, 2, Pal::Night1);  // cross arm
    t.FillRect(11, 12, 2, 2, Pal::Red1);    // ribbon bow
    t.FillRect(19, 12, 2, 2, Pal::Red1);
}

// The outline adds one pixel, so the ball reaches r + 1 from its centre. The lighter circles shift
// to the upper left and leave a shaded crescent at the lower right; for r = 12 the highlight has
// radius 6 and is moved by 4.
void Ball(Canvas& t, int cx, int cy, int r) {
    t.FillCircle(cx, cy, r + 1, Pal::Outline);
    t.FillCircle(cx, cy, r, Pal::Snow2);
    t.FillCircle(cx - 1, cy - 1, r - 1, Pal::Snow1);
    t.FillCircle(cx - r / 3, cy - r / 3, r / 2, Pal::Snow0);
}

void SnowmanTop(Canvas& t) {
    // With its outline the head covers rows 13 to 31, so the brim at rows 11 and 12 rests right on
    // it.
    Ball(t, 16, 22, 8);
    t.FillRect(9, 11, 14, 2, Pal::Outline);  // hat brim
    t.FillRect(11, 2, 10, 9, Pal::Outline);  // hat
    t.FillRect(12, 3, 2, 7, Pal::Night2);
    t.FillRect(11, 8, 10, 2, Pal::Red1);     // hat band
    t.FillRect(13, 18, 2, 2, Pal::Outline);  // eyes
    t.FillRect(18, 18, 2, 2, Pal::Outline);
    t.FillRect(16, 21, 5, 2, Pal::Warm2);    // carrot nose
    t.Set(20, 21, Pal::Warm3);
    for (int x : {13, 15, 17, 19}) t.Set(x, 25 + (x == 13 || x == 19 ? 0 : 1), Pal::Outline);  // smile
    t.FillRect(8, 29, 16, 3, Pal::Red1);     // scarf
    t.FillRect(8, 29, 16, 1, Pal::Red0);
}

void SnowmanBottom(Canvas& t) {
    // Continues the scarf of SnowmanTop in the same columns, 8 to 23. It is painted before the
    // body so that the ball covers the lower end of the hanging piece.
    t.FillRect(8, 0, 16, 2, Pal::Red1);      // scarf ends
    t.FillRect(19, 2, 3, 6, Pal::Red2);
    Ball(t, 16, 18, 12);
    for (int y : {10, 16, 22}) t.FillRect(15, y, 2, 2, Pal::Outline);  // buttons
    t.Line(4, 12, 0, 6, Pal::Wood1);         // twig arms
    t.Line(27, 12, 31, 5, Pal::Wood1);
    t.Line(2, 9, 0, 10, Pal::Wood1);
}

void LightGarland(Canvas& t, int y0) {
    const Rgb bulbs[] = {Pal::Red0, Pal::Warm1, Pal::Green0, Pal::Snow0};
    for (int x = 0; x < Size; ++x) {
        // One full sine wave spans the 32 columns, so the wire meets itself in the next tile. The
        // cast cuts towards zero, which keeps the swing within 2 rows of y0.
        int y = y0 + static_cast<int>(2.5 * std::sin(x * 3.14159 / 16.0));
        t.Set(x, y, Pal::Green2);
        t.Set(x, y + 1, Pal::Green1);
        // Bulbs hang at columns 3, 9, 15, 21 and 27; the last has index 27 / 6 = 4 and wraps to
        // the first colour.
        if (x % 6 == 3) {
            t.FillRect(x, y + 2, 2, 2, bulbs[(x / 6) % 4]);
            t.Set(x, y + 2, Pal::Snow0);
        }
    }
}

void ShopWindow(Canvas& t) {
    Planks(t, 0, 0, Size, Size);
    // Called for its frame and snowy sill; the glass is painted over next, which removes the bars.
    LitWindow(t, 3, 4, 26, 20);
    t.FillRect(3, 4, 26, 20, Pal::Warm1);  // one big pane: redo the glass without bars
    for (int j = 0; j < 20; ++j)
        for (int i = 0; i < 26; ++i)
            if (i + j < 8) t.Set(3 + i, 4 + j, Pal::Warm0);
    // Gifts on display.
    t.FillRect(6, 16, 7, 8, Pal::Red1);
    t.FillRect(9, 16, 1, 8, Pal::Warm1);
    // The gifts differ in height but end at row 23, the last row of glass, so they stand on the
    // frame.
    t.FillRect(15, 19, 6, 5, Pal::Green1);
    t.FillRect(17, 19, 1, 5, Pal::Red0);
    t.FillRect(22, 14, 5, 10, Pal::Night3);
    t.FillRect(22, 18, 5, 1, Pal::Snow0);
    LightGarland(t, 3);
}

void Eaves(Canvas& t) {
    t.FillRect(0, 0, Size, 5, Pal::Night1);
    t.FillRect(0, 0, Size, 2, Pal::Snow1);
    t.FillRect(0, 5, Size, 1, Pal::Outline);
    const int lengths[] = {5, 9, 3, 12, 6, 4, 10, 7};
    for (int n = 0; n < 8; ++n) {
        // Eight icicles 4 columns apart fill the tile exactly, the last one at columns 30 and 31.
        int x = 2 + n * 4, len = lengths[n];
        for (int j = 0; j < len; ++j) {
            // The upper half is 2 wide and the tip 1: a length of 5 gives 2 wide rows and 3 narrow
            // ones. The white pixel set below covers the left column, so the fill colour shows
            // just in the right one.
            int w = j < len / 2 ? 2 : 1;
            t.FillRect(x, 6 + j, w, 1, j < 2 ? Pal::Snow1 : Pal::Snow2);
            t.Set(x, 6 + j, Pal::Snow0);
        }
    }
}

void Bush(Canvas& t) {
    for (int y = 14; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // Half an ellipse standing on the last row, 16 wide to each side and 17 high; the sine
            // bump makes its edge uneven.
            double nx = (x - 15.5) / 16.0, ny = (y - 31.0) / 17.0;
            double bump = 0.08 * std::sin(x * 0.9);
            if (nx * nx + ny * ny > 1.0 + bump) continue;
            double top = std::sqrt(std::max(0.0, 1.0 - nx * nx)) * 17.0;
            // Depth is measured from the smooth ellipse, so pixels on a bump get 0 or less and
            // turn white. In column 15 the surface is near row 14.0: rows 14 and 15 are Snow0, 16
            // to 18 Snow1, 19 and 20 Snow2 because 15 divides by 3, and green follows, before the
            // outline is drawn.
            int depth = static_cast<int>(y - (31.0 - top));
            Rgb col = depth < 4 ? Pal::Snow1 : (x < 14 ? Pal::Green1 : Pal::Green2);
            if (depth < 1) col = Pal::Snow0;
            if (depth >= 4 && depth < 6 && (x % 3 == 0)) col = Pal::Snow2;
            t.Set(x, y, col);
        }
    t.OutlineBlock(0, 0, Size, Size, Pal::Outline);
}

void SmallTree(Canvas& t) {
    PineTier(t, 1, 12, 7);
    // The lower tier comes second so that its tip overlaps the upper one; baubles go on after
    // both.
    PineTier(t, 7, 22, 11);
    const int baubles[][2] = {{13, 9}, {18, 12}, {11, 17}, {20, 19}, {16, 15}};
    const Rgb colours[] = {Pal::Red0, Pal::Warm1, Pal::Night4, Pal::Red0, Pal::Warm0};
    for (int i = 0; i < 5; ++i) t.FillRect(baubles[i][0], baubles[i][1], 2, 2, colours[i]);
    t.Set(16, 0, Pal::Warm0);
    t.FillRect(14, 23, 4, 3, Pal::Wood1);
    t.FillRect(3, 24, 9, 8, Pal::Outline);  // presents beneath
    t.FillRect(4, 25, 7, 7, Pal::Red1);
    t.FillRect(7, 25, 1, 7, Pal::Warm1);
    t.FillRect(19, 26, 10, 6, Pal::Outline);
    t.FillRect(20, 27, 8, 5, Pal::Night4);
    t.FillRect(20, 29, 8, 1, Pal::Snow0);
    t.FillRect(13, 27, 5, 5, Pal::Outline);
    t.FillRect(14, 28, 3, 4, Pal::Green0);
}

void Star(Canvas& t) {
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            double dx = x - 15.5, dy = y - 17.0;
            double r = std::hypot(dx, dy), a = std::atan2(dy, dx) + 3.14159 / 2;
            // Turning the angle by a quarter makes 0 point up. The absolute cosine peaks every 72
            // degrees, giving five points of radius 11 with notches of radius 5, and the cube
            // narrows the points.
            double limit = 5.0 + 6.0 * std::pow(std::fabs(std::cos(a * 2.5)), 3.0);
            if (r > limit) continue;
            t.Set(x, y, r < 3 ? Pal::Warm0 : (dx + dy < 0 ? Pal::Warm1 : Pal::Warm2));
        }
    t.OutlineBlock(0, 0, Size, Size, Pal::Warm3);
    // Added after the outline so it gets no golden rim; columns 15 and 16 are where PineTier
    // begins its tip.
    t.FillRect(15, 28, 2, 4, Pal::Green2);  // the tree's tip below it
}

void Logs(Canvas& t) {
    for (int row = 0; row < 3; ++row)
        for (int n = 0; n < 3 - row; ++n) {
            // Rows of 3, 2 and 1 logs, each shifted by half a log: centres 8, 16, 24, then 12, 20,
            // then 16. Rows are 7 apart for logs 8 apart, so each row nests into the one below.
            int cx = 8 + n * 8 + row * 4, cy = 27 - row * 7;
            t.FillCircle(cx, cy, 4, Pal::Outline);
            t.FillCircle(cx, cy, 3, Pal::Wood0);
            t.FillCircle(cx, cy, 1, Pal::Warm3);
        }
    t.FillRect(14, 10, 5, 2, Pal::Snow1);  // snow on the top log
    t.FillRect(15, 9, 3, 1, Pal::Snow0);
}

}  // namespace

// Expects a fresh tile, since many pieces leave the background showing. The code is also the cell
// in the sheet, so renumbering a case moves its picture; an unlisted code paints nothing.
void Decoration(Canvas& t, int code) {
    switch (code) {
        case 1: Brick(t, 0, 0, Size, Size); break;
        case 2: Brick(t, 0, 0, Size, Size); LitWindow(t, 8, 6, 16, 16); break;
        case 3: Planks(t, 0, 0, Size, Size); break;
        case 4: Planks(t, 0, 0, Size, Size); LitWindow(t, 8, 6, 16, 16); break;
        case 5: RoofSlope(t, false); break;
        case 6:
            RoofTiles(t, 0, 0, Size, Size);
            t.FillRect(0, 0, Size, 2, Pal::Snow0);
            t.FillRect(0, 2, Size, 3, Pal::Snow1);
            t.FillRect(0, 5, Size, 1, Pal::Snow2);
            t.FillRect(0, 6, Size, 1, Pal::Night0);
            break;
        case 7: RoofSlope(t, true); break;
        case 8:
            Brick(t, 8, 8, 16, 24);
            t.FillRect(6, 6, 20, 3, Pal::Wood2);
            t.FillRect(6, 3, 20, 3, Pal::Snow1);
            t.FillRect(7, 2, 18, 1, Pal::Snow0);
            t.OutlineBlock(0, 0, Size, Size, Pal::Outline);
            break;
        case 9: Door(t, true); break;
        case 10: Door(t, false); break;
        case 11:
            Brick(t, 0, 0, Size, Size);
            t.FillCircle(16, 15, 8, Pal::Outline);
            t.FillCircle(16, 15, 7, Pal::Warm1);
            t.FillCircle(14, 13, 3, Pal::Warm0);
            t.FillRect(16, 8, 1, 15, Pal::Wood2);
            t.FillRect(9, 15, 15, 1, Pal::Wood2);
            t.FillRect(8, 23, 17, 2, Pal::Snow1);
            break;
        case 12:
            // Posts are 8 apart and the rails run the full width, so fences continue across tiles.
            // Rails come after the posts to pass in front of them.
            for (int x : {2, 10, 18, 26}) {
                t.FillRect(x, 12, 4, 20, Pal::Wood1);
                t.FillRect(x, 12, 1, 20, Pal::Wood0);
                t.FillRect(x, 10, 4, 2, Pal::Snow0);
            }
            t.FillRect(0, 17, Size, 3, Pal::Wood1);
            t.FillRect(0, 25, Size, 3, Pal::Wood1);
            t.FillRect(0, 16, Size, 1, Pal::Snow1);
            t.FillRect(0, 24, Size, 1, Pal::Snow1);
            t.OutlineBlock(0, 0, Size, Size, Pal::Outline);
            break;
        case 13: PineTier(t, 0, 14, 8); PineTier(t, 8, 31, 15); t.OutlineBlock(0, 0, Size, Size, Pal::Outline); break;
        case 14:
            // The tip lies 12 rows above the tile, so row 0 is already 14 pixels wide and the tree
            // continues from the tile above.
            PineTier(t, -12, 12, 15);
            PineTier(t, 0, 24, 16);
            t.FillRect(13, 25, 6, 7, Pal::Wood1);
            t.FillRect(13, 25, 2, 7, Pal::Wood0);
            t.OutlineBlock(0, 0, Size, Size, Pal::Outline);
            break;
        case 15: Lantern(t); break;
        case 35: LampPost(t); break;
        case 36: Brick(t, 0, 0, Size, Size); Wreath(t, 16, 14); break;
        case 37: SnowmanTop(t); break;
        case 38: SnowmanBottom(t); break;
        case 39: ShopWindow(t); break;
        case 40: Eaves(t); break;
        case 41: Brick(t, 0, 0, Size, Size); LightGarland(t, 8); break;
        case 42: Bush(t); break;
        case 43: Plaster(t, 0, 0, Size, Size); break;
        case 44: Plaster(t, 0, 0, Size, Size); LitWindow(t, 8, 6, 16, 16); break;
        case 45: SmallTree(t); break;
        case 46: Star(t); break;
        case 47: Logs(t); break;
        default: break;
    }
}

}  // namespace ImageGen::Tiles
