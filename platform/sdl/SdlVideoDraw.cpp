// The drawing operations of the SDL video backend: images, rectangles, circles, lines, text.
// Each honours the draw state: blend none / alpha / add with its parameter, and the brightness
// multiplier on every colour.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/CanvasBlit.h"
#include "platform/ImageStore.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlVideo.h"

namespace Platform {
namespace {

struct Blend {
    SDL_BlendMode mode;
    Uint8 alpha;
};

// How the state's blend applies to a picture. `seeThrough` pictures (colour-keyed, text) keep
// their transparent pixels even when drawn opaque.
Blend BlendFor(const DrawState& state, bool seeThrough) {
    const Uint8 param = static_cast<Uint8>(state.blendParam);
    switch (state.blendMode) {
    case BlendAlpha:
        return {SDL_BLENDMODE_BLEND, param};
    case BlendAdd:
        return {SDL_BLENDMODE_ADD, param};  // the parameter scales the light added
    default:
        return {seeThrough ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE, 255};
    }
}

Uint8 Scaled(std::uint32_t channel, int brightness) {
    return static_cast<Uint8>(static_cast<int>(channel & 0xFFu) * brightness / 255);
}

void PrepareTexture(SDL_Texture* texture, const DrawState& state, bool seeThrough, int r, int g, int b) {
    const Blend blend = BlendFor(state, seeThrough);
    SDL_SetTextureBlendMode(texture, blend.mode);
    SDL_SetTextureAlphaMod(texture, blend.alpha);
    SDL_SetTextureColorMod(texture, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
}

}  // namespace

void SdlVideo::DrawImage(const DrawState& state, int x, int y, double scale, double angle, int handle,
                         bool transparent, bool flip) {
    if (renderer_ == nullptr || !(scale > 0.0)) return;
    if (canvas_ != nullptr) {
        // The software renderer draws into our own memory: pictures go straight in, after
        // whatever shapes and text are still queued.
        const ImageStore::Cell* cell = store_ != nullptr ? store_->Find(handle) : nullptr;
        if (cell == nullptr) return;
        SDL_RenderFlush(renderer_);
        const Canvas canvas{static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4, canvas_->w, canvas_->h};
        BlitCell(canvas, *cell, state, x, y, scale, angle, transparent, flip);
        return;
    }
    // Unrotated mirrored pictures use a mirrored copy rather than the renderer's flip.
    const bool mirroredCopy = flip && angle == 0.0;
    const SdlImageCache::Texture* picture = images_.Find(handle, transparent, mirroredCopy, state.colorKey);
    if (picture == nullptr) return;
    PrepareTexture(picture->texture, state, picture->seeThrough, state.brightR, state.brightG, state.brightB);

    const double w = picture->width * scale;
    const double h = picture->height * scale;
    // The map is drawn whole every frame: most of its tiles are off the screen and cost nothing here.
    const double reach = angle == 0.0 ? 0.0 : std::sqrt(w * w + h * h) / 2.0;
    const double halfW = angle == 0.0 ? w / 2.0 : reach;
    const double halfH = angle == 0.0 ? h / 2.0 : reach;
    if (x + halfW < 0.0 || y + halfH < 0.0 || x - halfW > config_.width || y - halfH > config_.height) return;
    // The size keeps its fraction; the corner snaps to a whole pixel (halves upward), so an odd
    // size puts its middle pixel on (x, y) as on the canvas.
    const SDL_FRect destination{static_cast<float>(std::floor(x - w / 2.0 + 0.5)),
                                static_cast<float>(std::floor(y - h / 2.0 + 0.5)), static_cast<float>(w),
                                static_cast<float>(h)};
    if (angle == 0.0 && (!flip || mirroredCopy)) {
        SDL_RenderCopyF(renderer_, picture->texture, nullptr, &destination);
    } else {
        const double degrees = angle * 180.0 / std::numbers::pi;  // both turn clockwise on screen
        SDL_RenderCopyExF(renderer_, picture->texture, nullptr, &destination, degrees, nullptr,
                          flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void SdlVideo::SetShapeColour(const DrawState& state, std::uint32_t color) {
    const Blend blend = BlendFor(state, false);
    SDL_SetRenderDrawBlendMode(renderer_, blend.mode);
    SDL_SetRenderDrawColor(renderer_, Scaled(color >> 16, state.brightR), Scaled(color >> 8, state.brightG),
                           Scaled(color, state.brightB), blend.alpha);
}

// SDL converts a batch of points or rectangles in a buffer of its own, on the stack only up to
// 128 bytes and on the heap beyond: batches this small keep drawing free of allocations.
constexpr int kRectsPerBatch = 7;    // 16-byte rectangles
constexpr int kPointsPerBatch = 15;  // 8-byte points

void SdlVideo::FillRects(const SDL_Rect* rects, int count) {
    for (int first = 0; first < count; first += kRectsPerBatch) {
        SDL_RenderFillRects(renderer_, rects + first, std::min(kRectsPerBatch, count - first));
    }
}

void SdlVideo::DrawPoints(const SDL_Point* points, int count) {
    for (int first = 0; first < count; first += kPointsPerBatch) {
        SDL_RenderDrawPoints(renderer_, points + first, std::min(kPointsPerBatch, count - first));
    }
}

bool SdlVideo::TryBlackOverlay(const DrawState& state, std::uint32_t color, const SDL_Rect& area) {
    // The fade overlay and the title's band: black at partial opacity over much of the screen.
    // SDL's software fill blends each pixel in general code; darkening our own memory is a
    // fraction of that.
    if (canvas_ == nullptr || state.blendMode != BlendAlpha || (color & 0xFFFFFFu) != 0) return false;
    SDL_RenderFlush(renderer_);
    const Canvas canvas{static_cast<std::uint32_t*>(canvas_->pixels), canvas_->pitch / 4, canvas_->w, canvas_->h};
    DarkenArea(canvas, area.x, area.y, area.w, area.h, state.blendParam);
    return true;
}

void SdlVideo::DrawRect(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color, bool filled) {
    if (renderer_ == nullptr) return;
    // Right and bottom edges are not part of it. Far-off corners are pulled in to one pixel
    // beyond the screen, which keeps an outline's off-screen sides off the screen.
    const auto clampX = [this](long long v) { return std::clamp<long long>(v, -1, config_.width + 1); };
    const auto clampY = [this](long long v) { return std::clamp<long long>(v, -1, config_.height + 1); };
    const long long left = clampX(std::min(x1, x2));
    const long long top = clampY(std::min(y1, y2));
    const long long right = clampX(std::max(x1, x2));
    const long long bottom = clampY(std::max(y1, y2));
    if (right <= left || bottom <= top) return;
    const int w = static_cast<int>(right - left);
    const int h = static_cast<int>(bottom - top);
    if (filled && TryBlackOverlay(state, color, SDL_Rect{static_cast<int>(left), static_cast<int>(top), w, h})) {
        return;
    }
    SetShapeColour(state, color);
    if (filled || w <= 2 || h <= 2) {
        const SDL_Rect area{static_cast<int>(left), static_cast<int>(top), w, h};
        FillRects(&area, 1);
        return;
    }
    // The border pixels of the same area, each once (so a blended outline is even).
    const int x = static_cast<int>(left);
    const int y = static_cast<int>(top);
    const SDL_Rect border[4] = {
        {x, y, w, 1},
        {x, y + h - 1, w, 1},
        {x, y + 1, 1, h - 2},
        {x + w - 1, y + 1, 1, h - 2},
    };
    FillRects(border, 4);
}

void SdlVideo::DrawCircle(const DrawState& state, int x, int y, int radius, std::uint32_t color, bool filled) {
    // Radii beyond any screen would only cost memory and time (the game's rings stay below 65).
    constexpr int kLargestRadius = 8192;
    if (renderer_ == nullptr || radius < 0 || radius > kLargestRadius) return;
    SetShapeColour(state, color);
    if (filled) {
        CircleRowHalfWidths(radius, rowHalfWidths_);
        sdlRects_.clear();
        for (int d = -radius; d <= radius; ++d) {
            const int half = rowHalfWidths_[static_cast<std::size_t>(d < 0 ? -d : d)];
            sdlRects_.push_back(SDL_Rect{x - half, y + d, 2 * half + 1, 1});
        }
        FillRects(sdlRects_.data(), static_cast<int>(sdlRects_.size()));
        return;
    }
    CircleOutlinePoints(x, y, radius, shapePoints_);
    sdlPoints_.clear();
    for (const ShapePoint& p : shapePoints_) sdlPoints_.push_back(SDL_Point{p.x, p.y});
    DrawPoints(sdlPoints_.data(), static_cast<int>(sdlPoints_.size()));
}

void SdlVideo::DrawLine(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color,
                        int thickness) {
    if (renderer_ == nullptr) return;
    SetShapeColour(state, color);
    if (thickness <= 1 || (x1 == x2 && y1 == y2)) {
        SDL_RenderDrawLine(renderer_, x1, y1, x2, y2);
        return;
    }
    // A thick line is a quad around the segment, `thickness` pixels across.
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    const auto nx = static_cast<float>(-dy / length * thickness / 2.0);
    const auto ny = static_cast<float>(dx / length * thickness / 2.0);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    const SDL_Color colour{r, g, b, a};
    const float ax = static_cast<float>(x1) + 0.5f, ay = static_cast<float>(y1) + 0.5f;
    const float bx = static_cast<float>(x2) + 0.5f, by = static_cast<float>(y2) + 0.5f;
    const SDL_Vertex corners[4] = {
        {{ax + nx, ay + ny}, colour, {0, 0}},
        {{ax - nx, ay - ny}, colour, {0, 0}},
        {{bx - nx, by - ny}, colour, {0, 0}},
        {{bx + nx, by + ny}, colour, {0, 0}},
    };
    const int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, corners, 4, order, 6);
}

void SdlVideo::DrawText(const DrawState& state, int x, int y, const char* text, std::uint32_t color, int fontSize) {
    if (renderer_ == nullptr || text == nullptr) return;
    const int r = Scaled(color >> 16, state.brightR);
    const int g = Scaled(color >> 8, state.brightG);
    const int b = Scaled(color, state.brightB);
    // Character by character from the glyph cache, the pen moved by each advance and the
    // font's kerning, as the font engine lays out a line.
    int pen = 0;
    std::uint32_t previous = 0;
    for (const char* p = text; *p != '\0';) {
        const std::uint32_t codepoint = SdlText::NextCodepoint(p);
        const SdlText::Glyph* glyph = text_.Find(codepoint, fontSize);
        if (glyph == nullptr) return;  // no font
        if (previous != 0) pen += text_.Kerning(previous, codepoint, fontSize);
        if (glyph->texture != nullptr) {
            PrepareTexture(glyph->texture, state, true, r, g, b);
            const SDL_Rect destination{x + pen + glyph->offsetX, y, glyph->width, glyph->height};
            SDL_RenderCopy(renderer_, glyph->texture, nullptr, &destination);
        }
        pen += glyph->advance;
        previous = codepoint;
    }
}

}  // namespace Platform
