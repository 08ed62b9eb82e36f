#pragma once
// One source pixel onto one canvas pixel: the integer rules every canvas drawing shares
// (pictures, shapes, text), so the same colour drawn by any of them gives the same result.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Platform.h"

namespace Platform {

// What happens to one source pixel: brightness, then its opacity, then the blend.
struct PixelRule {
    bool keyed = false;
    bool useAlpha = false;  // the source's own alpha counts
    std::uint32_t key = 0;
    int mode = BlendNone;
    int opacity = 255;      // 0..255: the alpha or additive blend's parameter, 255 when not blending
    int r = 255, g = 255, b = 255;  // brightness per channel
    bool bright = false;    // brightness other than full white
};

inline std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

// `count` pixels from `row` on set to `pixel`, two to a store (WebAssembly has no wider one).
inline void FillPixels(std::uint32_t* row, int count, std::uint32_t pixel) {
    const std::uint64_t pair = (static_cast<std::uint64_t>(pixel) << 32) | pixel;
    int x = 0;
    for (; x + 1 < count; x += 2) std::memcpy(row + x, &pair, sizeof pair);
    if (x < count) row[x] = pixel;
}

// The rule of a draw state: its blend, opacity and brightness.
inline PixelRule RuleForState(const DrawState& state) {
    PixelRule rule;
    rule.key = state.colorKey & 0xFFFFFFu;
    rule.mode = state.blendMode;
    rule.opacity =
        state.blendMode == BlendAlpha || state.blendMode == BlendAdd ? std::clamp(state.blendParam, 0, 255) : 255;
    rule.r = std::clamp(state.brightR, 0, 255);
    rule.g = std::clamp(state.brightG, 0, 255);
    rule.b = std::clamp(state.brightB, 0, 255);
    rule.bright = rule.r != 255 || rule.g != 255 || rule.b != 255;
    return rule;
}

// Integer blend rules (those of SDL's own blitters and fills, which the game's pictures were
// made with): colour and alpha modulation divide by 255, alpha blend mixes by the source alpha,
// additive adds the alpha-weighted source and clamps at white.
inline void Put(const PixelRule& rule, std::uint32_t source, std::uint32_t& target) {
    if (rule.keyed && (source & 0xFFFFFFu) == rule.key) return;
    std::uint32_t a = rule.useAlpha ? (source >> 24) : 255u;
    std::uint32_t r = Channel(source, 16);
    std::uint32_t g = Channel(source, 8);
    std::uint32_t b = Channel(source, 0);
    if (rule.bright) {
        r = r * static_cast<std::uint32_t>(rule.r) / 255u;
        g = g * static_cast<std::uint32_t>(rule.g) / 255u;
        b = b * static_cast<std::uint32_t>(rule.b) / 255u;
    }
    if (rule.opacity != 255) a = a * static_cast<std::uint32_t>(rule.opacity) / 255u;
    if (rule.mode == BlendAdd) {
        if (a == 0) return;
        if (a < 255) {
            r = r * a / 255u;
            g = g * a / 255u;
            b = b * a / 255u;
        }
        r = std::min(255u, r + Channel(target, 16));
        g = std::min(255u, g + Channel(target, 8));
        b = std::min(255u, b + Channel(target, 0));
    } else if (a < 255) {
        if (a == 0) return;
        const std::uint32_t keep = 255u - a;
        r = (r * a) / 255u + (keep * Channel(target, 16)) / 255u;
        g = (g * a) / 255u + (keep * Channel(target, 8)) / 255u;
        b = (b * a) / 255u + (keep * Channel(target, 0)) / 255u;
    }
    target = 0xFF000000u | (r << 16) | (g << 8) | b;
}

}  // namespace Platform
