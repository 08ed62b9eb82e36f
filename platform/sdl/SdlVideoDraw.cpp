// The drawing operations of the SDL video backend: images, rectangles, circles, lines and text,
// all into the canvas. Each honours the draw state: blend none / alpha / add with its parameter,
// and the brightness multiplier on every colour.
#include <algorithm>
#include <cstring>

#include "platform/CanvasBlit.h"
#include "platform/CanvasShapes.h"
#include "platform/ImageStore.h"
#include "platform/sdl/SdlVideo.h"

namespace Platform {

namespace {

// Character by character from the glyph cache, the pen moved by each advance and the font's
// kerning, as the font engine lays out a line: `place` gets every glyph with ink and its left
// edge from the line's start.
template <typename Place>
void LayOutLine(SdlText& font, const char* text, int fontSize, Place place) {
    int pen = 0;
    std::uint32_t previous = 0;
    for (const char* p = text; *p != '\0';) {
        const std::uint32_t codepoint = SdlText::NextCodepoint(p);
        const SdlText::Glyph* glyph = font.Find(codepoint, fontSize);
        if (glyph == nullptr) return;  // no font
        if (previous != 0) pen += font.Kerning(previous, codepoint, fontSize);
        if (!glyph->ink.empty()) place(*glyph, pen + glyph->offsetX);
        pen += glyph->advance;
        previous = codepoint;
    }
}

}  // namespace

using Kind = DrawOperation::Kind;

void SdlVideo::DrawImage(const DrawState& state, int x, int y, double scale, double angle, int handle,
                         bool transparent, bool flip) {
    DrawOperation operation;
    operation.kind = Kind::Image;
    operation.state = state;
    operation.x1 = x;
    operation.y1 = y;
    operation.scale = scale;
    operation.angle = angle;
    operation.size = handle;
    operation.flag1 = transparent;
    operation.flag2 = flip;
    Record(operation);
}

void SdlVideo::DrawRect(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color, bool filled) {
    DrawOperation operation;
    operation.kind = Kind::Rect;
    operation.state = state;
    operation.x1 = x1;
    operation.y1 = y1;
    operation.x2 = x2;
    operation.y2 = y2;
    operation.color = color;
    operation.flag1 = filled;
    Record(operation);
}

void SdlVideo::DrawCircle(const DrawState& state, int x, int y, int radius, std::uint32_t color, bool filled) {
    DrawOperation operation;
    operation.kind = Kind::Circle;
    operation.state = state;
    operation.x1 = x;
    operation.y1 = y;
    operation.x2 = radius;
    operation.color = color;
    operation.flag1 = filled;
    Record(operation);
}

void SdlVideo::DrawLine(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color, int thickness) {
    DrawOperation operation;
    operation.kind = Kind::Line;
    operation.state = state;
    operation.x1 = x1;
    operation.y1 = y1;
    operation.x2 = x2;
    operation.y2 = y2;
    operation.color = color;
    operation.size = thickness;
    Record(operation);
}

void SdlVideo::DrawText(const DrawState& state, int x, int y, const char* text, std::uint32_t color, int fontSize) {
    if (text == nullptr) return;
    DrawOperation operation;
    operation.kind = Kind::Text;
    operation.state = state;
    operation.x1 = x;
    operation.y1 = y;
    operation.color = color;
    operation.size = fontSize;
    Record(operation, text);
}

void SdlVideo::Record(const DrawOperation& operation, const char* text) {
    if (canvas_ == nullptr) return;
    if (!drawingDirect_ && !recording_.Full(text != nullptr ? std::strlen(text) + 1 : 0)) {
        if (text != nullptr) {
            recording_.AddText(operation, text);
        } else {
            recording_.Add(operation);
        }
        return;
    }
    // No room left: what was recorded is drawn, and the rest of the frame as it comes.
    DrawPending();
    drawingDirect_ = true;
    shownValid_ = false;
    canvasChanged_ = true;
    Draw(operation, text);
}

void SdlVideo::DrawPending() {
    if (canvas_ == nullptr) return;
    const std::vector<DrawOperation>& operations = recording_.Operations();
    if (!frameStarted_) {
        frameStarted_ = true;
        if (shownValid_ && recording_.SamePicture(shown_)) {
            drawn_ = operations.size();  // the canvas holds this very picture
            return;
        }
        clearOwed_ = true;  // the frame's clear, left out when its first picture covers it (DrawImageNow)
        canvasChanged_ = true;
    }
    if (drawn_ < operations.size()) canvasChanged_ = true;
    for (; drawn_ < operations.size(); ++drawn_) {
        const DrawOperation& operation = operations[drawn_];
        Draw(operation, operation.kind == Kind::Text ? recording_.Text(operation) : nullptr);
    }
    ClearNow();  // a frame that draws nothing is black
    if (!drawingDirect_) {
        shown_.CopyFrom(recording_);
        shownValid_ = true;
    }
}

void SdlVideo::Draw(const DrawOperation& op, const char* text) {
    switch (op.kind) {
    case Kind::Image: DrawImageNow(op.state, op.x1, op.y1, op.scale, op.angle, op.size, op.flag1, op.flag2); break;
    case Kind::Rect: DrawRectNow(op.state, op.x1, op.y1, op.x2, op.y2, op.color, op.flag1); break;
    case Kind::Circle: DrawCircleNow(op.state, op.x1, op.y1, op.x2, op.color, op.flag1); break;
    case Kind::Line: DrawLineNow(op.state, op.x1, op.y1, op.x2, op.y2, op.color, op.size); break;
    case Kind::Text: DrawTextNow(op.state, op.x1, op.y1, text, op.color, op.size); break;
    }
}

void SdlVideo::DrawImageNow(const DrawState& state, int x, int y, double scale, double angle, int handle,
                            bool transparent, bool flip) {
    if (canvas_ == nullptr || store_ == nullptr) return;
    const ImageStore::Cell* cell = store_->Find(handle);
    if (cell == nullptr) return;
    // A picture over all of a fresh frame (the game's backdrop) makes its clear needless.
    if (clearOwed_ && CoversCanvas(CanvasView(), *cell, state, x, y, scale, angle, transparent)) clearOwed_ = false;
    ClearNow();
    BlitCell(CanvasView(), *cell, state, x, y, scale, angle, transparent, flip);
}

void SdlVideo::DrawRectNow(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color,
                           bool filled) {
    if (canvas_ == nullptr) return;
    ClearNow();
    // Right and bottom edges are not part of it. Far-off corners are pulled in to one pixel
    // beyond the screen, which keeps an outline's off-screen sides off the screen.
    const Canvas canvas = CanvasView();
    const auto clampX = [&canvas](long long v) { return std::clamp<long long>(v, -1, canvas.width + 1); };
    const auto clampY = [&canvas](long long v) { return std::clamp<long long>(v, -1, canvas.height + 1); };
    const int left = static_cast<int>(clampX(std::min(x1, x2)));
    const int top = static_cast<int>(clampY(std::min(y1, y2)));
    const int right = static_cast<int>(clampX(std::max(x1, x2)));
    const int bottom = static_cast<int>(clampY(std::max(y1, y2)));
    if (right <= left || bottom <= top) return;
    const int w = right - left;
    const int h = bottom - top;
    if (filled || w <= 2 || h <= 2) {
        FillArea(canvas, state, left, top, w, h, color);
        return;
    }
    // The border pixels of the same area, each once (so a blended outline is even).
    FillArea(canvas, state, left, top, w, 1, color);
    FillArea(canvas, state, left, top + h - 1, w, 1, color);
    FillArea(canvas, state, left, top + 1, 1, h - 2, color);
    FillArea(canvas, state, left + w - 1, top + 1, 1, h - 2, color);
}

void SdlVideo::DrawCircleNow(const DrawState& state, int x, int y, int radius, std::uint32_t color,
                             bool filled) {
    // Radii beyond any screen would only cost memory and time (the game's rings stay below 65).
    constexpr int kLargestRadius = 8192;
    if (canvas_ == nullptr || radius < 0 || radius > kLargestRadius) return;
    ClearNow();
    const Canvas canvas = CanvasView();
    if (filled) {
        CircleRowHalfWidths(radius, rowHalfWidths_);
        for (int d = -radius; d <= radius; ++d) {
            const int half = rowHalfWidths_[static_cast<std::size_t>(d < 0 ? -d : d)];
            FillArea(canvas, state, x - half, y + d, 2 * half + 1, 1, color);
        }
        return;
    }
    CircleOutlinePoints(x, y, radius, circlePoints_);
    PlotPoints(canvas, state, circlePoints_.data(), static_cast<int>(circlePoints_.size()), color);
}

void SdlVideo::DrawLineNow(const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color,
                           int thickness) {
    if (canvas_ == nullptr) return;
    ClearNow();
    if (thickness <= 1 || (x1 == x2 && y1 == y2)) {
        DrawThinLine(CanvasView(), state, x1, y1, x2, y2, color);
    } else {
        DrawThickLine(CanvasView(), state, x1, y1, x2, y2, thickness, color);
    }
}

void SdlVideo::DrawTextNow(const DrawState& state, int x, int y, const char* text, std::uint32_t color,
                           int fontSize) {
    if (canvas_ == nullptr || text == nullptr) return;
    ClearNow();
    const Canvas canvas = CanvasView();
    LayOutLine(text_, text, fontSize, [&](const SdlText::Glyph& glyph, int left) {
        BlitMask(canvas, state, glyph.ink.data(), glyph.width, glyph.height, x + left, y, color);
    });
}

}  // namespace Platform
