#include "platform/CanvasBlit.h"

#include <algorithm>
#include <cmath>

#include "platform/CanvasPixel.h"
#include "platform/Platform.h"

namespace Platform {
namespace {

PixelRule RuleFor(const ImageStore::Cell& cell, const DrawState& state, bool keyed) {
    PixelRule rule = RuleForState(state);
    rule.keyed = keyed;
    rule.useAlpha = keyed && cell.usesAlpha;
    return rule;
}

// Where a picture of outW x outH lands with its top-left corner at (leftEdge, topEdge): the
// corner in whole pixels and the part of the picture (columns firstX..lastX-1, rows
// firstY..lastY-1) that lies on the canvas.
struct Placement {
    int left = 0, top = 0;
    int firstX = 0, lastX = 0, firstY = 0, lastY = 0;
};

bool Place(const Canvas& canvas, double leftEdge, double topEdge, int outW, int outH, Placement& at) {
    if (leftEdge >= canvas.width || topEdge >= canvas.height || leftEdge + outW <= 0 || topEdge + outH <= 0) return false;
    at.left = static_cast<int>(leftEdge);
    at.top = static_cast<int>(topEdge);
    at.firstX = std::max(0, -at.left);
    at.lastX = std::min(outW, canvas.width - at.left);
    at.firstY = std::max(0, -at.top);
    at.lastY = std::min(outH, canvas.height - at.top);
    return true;
}

// Straight (unturned) drawing: nearest source pixel of each target pixel, stepped in whole
// numbers so enlargements repeat every pixel exactly and reductions drop evenly. `put` writes
// one source pixel into its target.
// With `plainCopy` (target pixels depend on the source alone) a row that repeats the row above
// is copied from it.
template <class PutPixel>
void BlitStraight(const Canvas& canvas, const ImageStore::Cell& cell, int x, int y, double scale, bool mirrored,
                  bool plainCopy, PutPixel put) {
    const int cw = cell.width;
    const int ch = cell.height;
    const double w = cw * scale;
    const double h = ch * scale;
    const int outW = std::max(1, static_cast<int>(std::lround(w)));
    const int outH = std::max(1, static_cast<int>(std::lround(h)));
    Placement at;
    if (!Place(canvas, std::floor(x - w / 2.0 + 0.5), std::floor(y - h / 2.0 + 0.5), outW, outH, at)) return;
    const auto [left, top, firstX, lastX, firstY, lastY] = at;

    long long previousSy = -1;
    for (int j = firstY; j < lastY; ++j) {
        const long long sy = static_cast<long long>(j) * ch / outH;
        const std::uint32_t* sourceRow = cell.pixels.data() + static_cast<std::size_t>(sy) * static_cast<std::size_t>(cw);
        std::uint32_t* targetRow = canvas.pixels + static_cast<std::size_t>(top + j) * static_cast<std::size_t>(canvas.pitch);
        if (plainCopy && sy == previousSy) {
            std::copy(targetRow - canvas.pitch + left + firstX, targetRow - canvas.pitch + left + lastX,
                      targetRow + left + firstX);
            continue;
        }
        previousSy = sy;
        if (outW == cw) {  // drawn at its own width: column i is source column i
            if (mirrored) {
                for (int i = firstX; i < lastX; ++i) put(sourceRow[cw - 1 - i], targetRow[left + i]);
            } else {
                for (int i = firstX; i < lastX; ++i) put(sourceRow[i], targetRow[left + i]);
            }
            continue;
        }
        if (!mirrored && outW % cw == 0) {
            // A whole-number enlargement (the backdrop): each source pixel k times, the same
            // pixels as below without its per-pixel stepping (a 1920 x 1080 backdrop: ~0.3 ms less).
            const int k = outW / cw;
            int i = firstX;
            if (k == 2 && plainCopy) {  // twice the size (the classic backdrop): source pixel i / 2
                if ((i & 1) != 0) {
                    put(sourceRow[i >> 1], targetRow[left + i]);
                    ++i;
                }
                for (; i + 1 < lastX; i += 2) {
                    put(sourceRow[i >> 1], targetRow[left + i]);
                    targetRow[left + i + 1] = targetRow[left + i];
                }
                if (i < lastX) put(sourceRow[i >> 1], targetRow[left + i]);
                continue;
            }
            int s = i / k;
            int run = k - i % k;
            while (i < lastX) {
                const std::uint32_t pixel = sourceRow[s];
                const int end = std::min(lastX, i + run);
                if (plainCopy) {  // the first target pixel says what all of the run become
                    put(pixel, targetRow[left + i]);
                    std::fill(targetRow + left + i + 1, targetRow + left + end, targetRow[left + i]);
                    i = end;
                } else {
                    for (; i < end; ++i) put(pixel, targetRow[left + i]);
                }
                ++s;
                run = k;
            }
            continue;
        }
        // sx = i * cw / outW, carried from one pixel to the next without dividing.
        long long sx = static_cast<long long>(firstX) * cw / outW;
        long long rest = static_cast<long long>(firstX) * cw % outW;
        for (int i = firstX; i < lastX; ++i) {
            put(sourceRow[mirrored ? cw - 1 - sx : sx], targetRow[left + i]);
            rest += cw;
            while (rest >= outW) {
                rest -= outW;
                ++sx;
            }
        }
    }
}

// Turned drawing: the box around the turned picture, each of its pixel centres turned back
// (anticlockwise on the screen) into the picture to find the nearest source pixel.
void BlitTurned(const Canvas& canvas, const ImageStore::Cell& cell, const PixelRule& rule, int x, int y, double scale,
                double radians, bool mirrored) {
    const int cw = cell.width;
    const int ch = cell.height;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double w = cw * scale;
    const double h = ch * scale;
    // A hair's tolerance keeps quarter turns from growing a pixel.
    const int boxW = std::max(1, static_cast<int>(std::ceil(std::fabs(w * c) + std::fabs(h * s) - 1e-9)));
    const int boxH = std::max(1, static_cast<int>(std::ceil(std::fabs(w * s) + std::fabs(h * c) - 1e-9)));
    Placement at;
    if (!Place(canvas, std::floor(x - boxW / 2.0 + 0.5), std::floor(y - boxH / 2.0 + 0.5), boxW, boxH, at)) return;
    const auto [left, top, firstX, lastX, firstY, lastY] = at;

    const double inverse = 1.0 / scale;
    for (int j = firstY; j < lastY; ++j) {
        const double dy = j + 0.5 - boxH / 2.0;
        std::uint32_t* targetRow = canvas.pixels + static_cast<std::size_t>(top + j) * static_cast<std::size_t>(canvas.pitch);
        for (int i = firstX; i < lastX; ++i) {
            const double dx = i + 0.5 - boxW / 2.0;
            const double u = (dx * c + dy * s) * inverse + cw / 2.0;
            const double v = (-dx * s + dy * c) * inverse + ch / 2.0;
            if (!(u >= 0.0 && v >= 0.0 && u < cw && v < ch)) continue;
            const int sx = static_cast<int>(u);
            const int sy = static_cast<int>(v);
            Put(rule, cell.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(cw) + (mirrored ? cw - 1 - sx : sx)],
                targetRow[left + i]);
        }
    }
}

// Nothing meant for a screen is a million pixels across; beyond that sizes stop fitting an int.
constexpr double kLargestSide = 1 << 20;

// Whether BlitCell draws anything at all of the picture at that scale and turn.
bool Drawable(const Canvas& canvas, const ImageStore::Cell& cell, double scale, double radians) {
    return canvas.pixels != nullptr && cell.width > 0 && cell.height > 0 && scale > 0.0 && std::isfinite(scale) &&
           std::isfinite(radians) &&
           cell.pixels.size() >= static_cast<std::size_t>(cell.width) * static_cast<std::size_t>(cell.height) &&
           cell.width * scale <= kLargestSide && cell.height * scale <= kLargestSide;
}

}  // namespace

bool CoversCanvas(const Canvas& canvas, const ImageStore::Cell& cell, const DrawState& state, int x, int y,
                  double scale, double radians, bool keyed) {
    if (keyed || radians != 0.0 || state.blendMode != BlendNone || !Drawable(canvas, cell, scale, radians)) return false;
    // BlitStraight's own placement.
    const double w = cell.width * scale;
    const double h = cell.height * scale;
    const long long outW = std::max(1L, std::lround(w));
    const long long outH = std::max(1L, std::lround(h));
    const double left = std::floor(x - w / 2.0 + 0.5);
    const double top = std::floor(y - h / 2.0 + 0.5);
    return left <= 0 && top <= 0 && left + static_cast<double>(outW) >= canvas.width &&
           top + static_cast<double>(outH) >= canvas.height;
}

void BlitCell(const Canvas& canvas, const ImageStore::Cell& cell, const DrawState& state, int x, int y, double scale,
              double radians, bool keyed, bool mirrored) {
    if (!Drawable(canvas, cell, scale, radians)) return;
    const PixelRule rule = RuleFor(cell, state, keyed);
    if ((rule.mode == BlendAlpha || rule.mode == BlendAdd) && rule.opacity == 0) return;
    if (radians == 0.0) {
        // Most pictures are plain copies, with or without the key: those skip the general rule.
        if (rule.mode == BlendNone && !rule.bright && !rule.useAlpha) {
            if (!keyed) {
                BlitStraight(canvas, cell, x, y, scale, mirrored, true,
                             [](std::uint32_t p, std::uint32_t& target) { target = p | 0xFF000000u; });
            } else {
                const std::uint32_t key = rule.key;
                // Without a branch: key-coloured pixels keep the target, the rest replace it.
                BlitStraight(canvas, cell, x, y, scale, mirrored, false, [key](std::uint32_t p, std::uint32_t& target) {
                    const std::uint32_t drawn = (p & 0xFFFFFFu) != key ? 0xFFFFFFFFu : 0u;
                    target = (target & ~drawn) | ((p | 0xFF000000u) & drawn);
                });
            }
        } else {
            BlitStraight(canvas, cell, x, y, scale, mirrored, false,
                         [&rule](std::uint32_t p, std::uint32_t& target) { Put(rule, p, target); });
        }
    } else {
        BlitTurned(canvas, cell, rule, x, y, scale, radians, mirrored);
    }
}

void DarkenArea(const Canvas& canvas, int x, int y, int w, int h, int opacity) {
    if (canvas.pixels == nullptr || opacity <= 0) return;
    const std::uint32_t keep = 255u - static_cast<std::uint32_t>(std::min(opacity, 255));
    const int left = std::max(0, x);
    const int top = std::max(0, y);
    const int right = static_cast<int>(std::min<long long>(canvas.width, static_cast<long long>(x) + std::max(0, w)));
    const int bottom = static_cast<int>(std::min<long long>(canvas.height, static_cast<long long>(y) + std::max(0, h)));
    // Each channel's darker value, worked out once for the whole area.
    std::uint8_t darker[256];
    for (std::uint32_t c = 0; c < 256; ++c) darker[c] = static_cast<std::uint8_t>(keep * c / 255u);
    for (int row = top; row < bottom; ++row) {
        std::uint32_t* p = canvas.pixels + static_cast<std::size_t>(row) * static_cast<std::size_t>(canvas.pitch);
        for (int column = left; column < right; ++column) {
            const std::uint32_t c = p[column];
            p[column] = 0xFF000000u | static_cast<std::uint32_t>(darker[Channel(c, 16)]) << 16 |
                        static_cast<std::uint32_t>(darker[Channel(c, 8)]) << 8 | darker[Channel(c, 0)];
        }
    }
}

}  // namespace Platform
