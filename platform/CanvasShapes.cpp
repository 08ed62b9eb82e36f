#include "platform/CanvasShapes.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasPixel.h"

namespace Platform {
namespace {

std::uint32_t* Row(const Canvas& canvas, int y) {
    return canvas.pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.pitch);
}

bool Inside(const Canvas& canvas, int x, int y) { return x >= 0 && y >= 0 && x < canvas.width && y < canvas.height; }

// The colour after brightness, opaque: what a fill without a blend writes.
std::uint32_t Solid(const PixelRule& rule, std::uint32_t color) {
    std::uint32_t pixel = 0;
    Put(rule, color, pixel);
    return pixel;
}

// Columns left..right-1 of row y, already clipped.
void Span(const Canvas& canvas, const PixelRule& rule, int y, int left, int right, std::uint32_t color) {
    std::uint32_t* row = Row(canvas, y);
    for (int x = left; x < right; ++x) Put(rule, color, row[x]);
}

// Below this many pixels a fill blends pixel by pixel; the tables cost about as much as that.
constexpr long long kTableFillPixels = 512;

// What one colour blended over a pixel makes of each of its channels, for every value the
// channel may have. Each channel of Put's result depends on that channel alone, so the tables
// are Put's own results over a grey of every value: the same pixels, bit for bit.
struct ChannelTables {
    std::uint8_t r[256], g[256], b[256];
};

void MakeChannelTables(const PixelRule& rule, std::uint32_t color, ChannelTables& tables) {
    for (std::uint32_t v = 0; v < 256; ++v) {
        std::uint32_t pixel = 0xFF000000u | v << 16 | v << 8 | v;
        Put(rule, color, pixel);
        tables.r[v] = static_cast<std::uint8_t>(Channel(pixel, 16));
        tables.g[v] = static_cast<std::uint8_t>(Channel(pixel, 8));
        tables.b[v] = static_cast<std::uint8_t>(Channel(pixel, 0));
    }
}

}  // namespace

void FillArea(const Canvas& canvas, const DrawState& state, int x, int y, int w, int h, std::uint32_t color) {
    if (canvas.pixels == nullptr || w <= 0 || h <= 0) return;
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = static_cast<int>(std::min<long long>(canvas.width, static_cast<long long>(x) + w));
    const int bottom = static_cast<int>(std::min<long long>(canvas.height, static_cast<long long>(y) + h));
    if (right <= left || bottom <= top) return;
    const PixelRule rule = RuleForState(state);
    if (rule.mode == BlendNone) {
        const std::uint32_t pixel = Solid(rule, color);
        for (int row = top; row < bottom; ++row) FillPixels(Row(canvas, row) + left, right - left, pixel);
        return;
    }
    if (rule.mode == BlendAlpha && (color & 0xFFFFFFu) == 0) {
        // The fade overlay and the title's band: black over much of the screen, by table.
        DarkenArea(canvas, left, top, right - left, bottom - top, rule.opacity);
        return;
    }
    const int width = right - left;
    if (rule.keyed || rule.useAlpha || static_cast<long long>(width) * (bottom - top) < kTableFillPixels) {
        for (int row = top; row < bottom; ++row) Span(canvas, rule, row, left, right, color);
        return;
    }
    // The backings under the figures and texts: one colour over many pixels, by table.
    if (rule.opacity == 0) return;  // the blend leaves every pixel as it was
    ChannelTables tables;
    MakeChannelTables(rule, color, tables);
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* p = Row(canvas, row);
        for (int column = left; column < right; ++column) {
            const std::uint32_t c = p[column];
            p[column] = 0xFF000000u | static_cast<std::uint32_t>(tables.r[Channel(c, 16)]) << 16 |
                        static_cast<std::uint32_t>(tables.g[Channel(c, 8)]) << 8 | tables.b[Channel(c, 0)];
        }
    }
}

void PlotPoints(const Canvas& canvas, const DrawState& state, const CanvasPoint* points, int count,
                std::uint32_t color) {
    if (canvas.pixels == nullptr) return;
    const PixelRule rule = RuleForState(state);
    for (int i = 0; i < count; ++i) {
        if (Inside(canvas, points[i].x, points[i].y)) Put(rule, color, Row(canvas, points[i].y)[points[i].x]);
    }
}

namespace {

// Cohen-Sutherland outcodes against the canvas.
constexpr int kBelow = 1, kAbove = 2, kLeftOf = 4, kRightOf = 8;

int OutCode(const Canvas& canvas, long long x, long long y) {
    int code = 0;
    if (y < 0) {
        code |= kAbove;
    } else if (y >= canvas.height) {
        code |= kBelow;
    }
    if (x < 0) {
        code |= kLeftOf;
    } else if (x >= canvas.width) {
        code |= kRightOf;
    }
    return code;
}

// a * b / c, rounded toward zero; wide enough for any two int coordinates.
long long Scaled(long long a, long long b, long long c) {
    return static_cast<long long>(static_cast<__int128>(a) * b / c);
}

// Cuts the line to the canvas at whole pixels, the way SDL's software drawing did before the
// canvas was ours, so a line reaching off the screen keeps the same pixels. False when nothing
// of it is on the canvas.
bool ClipLine(const Canvas& canvas, long long& x1, long long& y1, long long& x2, long long& y2) {
    const long long right = canvas.width - 1;
    const long long bottom = canvas.height - 1;
    if ((x1 < 0 && x2 < 0) || (x1 > right && x2 > right) || (y1 < 0 && y2 < 0) || (y1 > bottom && y2 > bottom)) {
        return false;
    }
    if (y1 == y2 || x1 == x2) {  // straight lines clamp
        x1 = std::clamp(x1, 0LL, right);
        x2 = std::clamp(x2, 0LL, right);
        y1 = std::clamp(y1, 0LL, bottom);
        y2 = std::clamp(y2, 0LL, bottom);
        return true;
    }
    int code1 = OutCode(canvas, x1, y1);
    int code2 = OutCode(canvas, x2, y2);
    while (code1 != 0 || code2 != 0) {
        if ((code1 & code2) != 0) return false;
        const int code = code1 != 0 ? code1 : code2;
        long long x = 0;
        long long y = 0;
        if ((code & kAbove) != 0) {
            y = 0;
            x = x1 + Scaled(x2 - x1, y - y1, y2 - y1);
        } else if ((code & kBelow) != 0) {
            y = bottom;
            x = x1 + Scaled(x2 - x1, y - y1, y2 - y1);
        } else if ((code & kLeftOf) != 0) {
            x = 0;
            y = y1 + Scaled(y2 - y1, x - x1, x2 - x1);
        } else {
            x = right;
            y = y1 + Scaled(y2 - y1, x - x1, x2 - x1);
        }
        if (code1 != 0) {
            x1 = x;
            y1 = y;
            code1 = OutCode(canvas, x, y);
        } else {
            x2 = x;
            y2 = y;
            code2 = OutCode(canvas, x, y);
        }
    }
    return true;
}

// One pixel of a thick line: SDL's software geometry weighed an alpha-blended colour in 256ths,
// not 255ths, and thick lines keep its results (upright ones it filled as rectangles, by the
// rules of every other fill).
void PutTrianglePixel(const PixelRule& rule, bool straight, std::uint32_t color, std::uint32_t& target) {
    if (rule.mode != BlendAlpha || straight) {
        Put(rule, color, target);
        return;
    }
    if (rule.opacity == 0) return;
    std::uint32_t source = 0;
    PixelRule bright = rule;
    bright.mode = BlendNone;
    bright.opacity = 255;
    Put(bright, color, source);  // the colour after brightness
    const std::uint32_t a = static_cast<std::uint32_t>(rule.opacity);
    std::uint32_t out = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t s = (Channel(source, shift) * a) >> 8;
        const std::uint32_t d = Channel(target, shift);
        const std::uint32_t mixed = rule.mode == BlendAdd ? std::min(255u, s + d) : s + ((d * (255u - a)) >> 8);
        out |= mixed << shift;
    }
    target = out;
}

// Twice the signed area of the triangle a, b, (cx, cy).
using Wide = __int128;  // corners far off the screen stay exact
Wide Cross(Wide ax, Wide ay, Wide bx, Wide by, Wide cx, Wide cy) { return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax); }

// Edges on the top or left of a triangle own the pixel centres that lie exactly on them, so
// two triangles sharing an edge never draw a pixel twice.
bool IsTopLeft(long long ax, long long ay, long long bx, long long by, bool clockwise) {
    if (clockwise) return (ay == by && ax < bx) || by < ay;
    return (ay == by && bx < ax) || ay < by;
}

// A triangle with corners on whole pixel corners: each pixel whose centre lies inside.
// Worked in half pixels so the centres are whole numbers too.
void FillTriangle(const Canvas& canvas, const PixelRule& rule, bool straight, const long long (&xs)[3],
                  const long long (&ys)[3], std::uint32_t color) {
    long long px[3];
    long long py[3];
    for (int i = 0; i < 3; ++i) {
        px[i] = xs[i] * 2;
        py[i] = ys[i] * 2;
    }
    const Wide area = Cross(px[0], py[0], px[1], py[1], px[2], py[2]);
    if (area == 0) return;
    const bool clockwise = area > 0;
    const Wide sign = clockwise ? 1 : -1;
    const Wide bias0 = IsTopLeft(px[1], py[1], px[2], py[2], clockwise) ? 0 : -1;
    const Wide bias1 = IsTopLeft(px[2], py[2], px[0], py[0], clockwise) ? 0 : -1;
    const Wide bias2 = IsTopLeft(px[0], py[0], px[1], py[1], clockwise) ? 0 : -1;
    const long long left = std::max<long long>(0, std::min({xs[0], xs[1], xs[2]}));
    const long long right = std::min<long long>(canvas.width, std::max({xs[0], xs[1], xs[2]}));
    const long long top = std::max<long long>(0, std::min({ys[0], ys[1], ys[2]}));
    const long long bottom = std::min<long long>(canvas.height, std::max({ys[0], ys[1], ys[2]}));
    for (long long y = top; y < bottom; ++y) {
        std::uint32_t* row = Row(canvas, static_cast<int>(y));
        const long long cy = 2 * y + 1;
        for (long long x = left; x < right; ++x) {
            const long long cx = 2 * x + 1;
            const Wide w0 = sign * Cross(px[1], py[1], px[2], py[2], cx, cy) + bias0;
            const Wide w1 = sign * Cross(px[2], py[2], px[0], py[0], cx, cy) + bias1;
            const Wide w2 = sign * Cross(px[0], py[0], px[1], py[1], cx, cy) + bias2;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) PutTrianglePixel(rule, straight, color, row[x]);
        }
    }
}

}  // namespace

void DrawThinLine(const Canvas& canvas, const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color) {
    if (canvas.pixels == nullptr || canvas.width <= 0 || canvas.height <= 0) return;
    long long ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipLine(canvas, ax, ay, bx, by)) return;
    const PixelRule rule = RuleForState(state);
    const long long dx = ax <= bx ? bx - ax : ax - bx;
    const long long dy = ay <= by ? by - ay : ay - by;
    const int stepX = ax <= bx ? 1 : -1;
    const int stepY = ay <= by ? 1 : -1;
    // Along the major axis every step moves one pixel; the minor axis follows the error term.
    const bool wide = dx >= dy;
    const long long major = wide ? dx : dy;
    const long long minor = wide ? dy : dx;
    long long error = 2 * minor - major;
    long long x = ax;
    long long y = ay;
    for (long long i = 0; i <= major; ++i) {
        if (x >= 0 && y >= 0 && x < canvas.width && y < canvas.height) Put(rule, color, Row(canvas, static_cast<int>(y))[x]);
        if (error < 0) {
            error += 2 * minor;
        } else {
            error += 2 * (minor - major);
            if (wide) {
                y += stepY;
            } else {
                x += stepX;
            }
        }
        if (wide) {
            x += stepX;
        } else {
            y += stepY;
        }
    }
}

void DrawThickLine(const Canvas& canvas, const DrawState& state, int x1, int y1, int x2, int y2, int thickness,
                   std::uint32_t color) {
    if (canvas.pixels == nullptr || thickness <= 0) return;
    const double dx = static_cast<double>(x2) - x1;
    const double dy = static_cast<double>(y2) - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0)) return;
    // The quad around the segment between the pixel centres, its corners cut to whole pixels
    // (as SDL's software geometry did), drawn as two triangles.
    const auto nx = static_cast<float>(-dy / length * thickness / 2.0);
    const auto ny = static_cast<float>(dx / length * thickness / 2.0);
    const float ax = static_cast<float>(x1) + 0.5f, ay = static_cast<float>(y1) + 0.5f;
    const float bx = static_cast<float>(x2) + 0.5f, by = static_cast<float>(y2) + 0.5f;
    const float cornerX[4] = {ax + nx, ax - nx, bx - nx, bx + nx};
    const float cornerY[4] = {ay + ny, ay - ny, by - ny, by + ny};
    long long cx[4];
    long long cy[4];
    for (int i = 0; i < 4; ++i) {
        cx[i] = static_cast<long long>(cornerX[i]);
        cy[i] = static_cast<long long>(cornerY[i]);
    }
    const PixelRule rule = RuleForState(state);
    const bool straight = x1 == x2;
    FillTriangle(canvas, rule, straight, {cx[0], cx[1], cx[2]}, {cy[0], cy[1], cy[2]}, color);
    FillTriangle(canvas, rule, straight, {cx[0], cx[2], cx[3]}, {cy[0], cy[2], cy[3]}, color);
}

void BlitMask(const Canvas& canvas, const DrawState& state, const std::uint8_t* mask, int w, int h, int x, int y,
              std::uint32_t color) {
    if (canvas.pixels == nullptr || mask == nullptr || w <= 0 || h <= 0) return;
    PixelRule rule = RuleForState(state);
    if (rule.mode == BlendNone) rule.mode = BlendAlpha;  // the ink covers, the rest shows through
    if (rule.opacity == 0) return;
    const int firstX = std::max(0, -x);
    const int lastX = static_cast<int>(std::min<long long>(w, static_cast<long long>(canvas.width) - x));
    const int firstY = std::max(0, -y);
    const int lastY = static_cast<int>(std::min<long long>(h, static_cast<long long>(canvas.height) - y));
    for (int j = firstY; j < lastY; ++j) {
        const std::uint8_t* ink = mask + static_cast<std::size_t>(j) * static_cast<std::size_t>(w);
        std::uint32_t* row = Row(canvas, y + j);
        for (int i = firstX; i < lastX; ++i) {
            if (ink[i] != 0) Put(rule, color, row[x + i]);
        }
    }
}

}  // namespace Platform
