#pragma once
// Rectangles, points, lines and text masks drawn straight into the canvas (see CanvasBlit.h),
// each pixel by the same blend, opacity and brightness rules as pictures. Everything is clipped
// to the canvas; nothing allocates.
#include <cstdint>

#include "platform/Backend.h"
#include "platform/CanvasBlit.h"

namespace Platform {

struct CanvasPoint {
    int x = 0;
    int y = 0;
    bool operator==(const CanvasPoint&) const = default;
};

// The area x, y, w x h in `color` (0xRRGGBB).
void FillArea(const Canvas& canvas, const DrawState& state, int x, int y, int w, int h, std::uint32_t color);

// Each point once.
void PlotPoints(const Canvas& canvas, const DrawState& state, const CanvasPoint* points, int count,
                std::uint32_t color);

// A one-pixel line from (x1, y1) to (x2, y2), both ends included, stepped along its longer
// axis (Bresenham), so each pixel is drawn once.
void DrawThinLine(const Canvas& canvas, const DrawState& state, int x1, int y1, int x2, int y2, std::uint32_t color);

// A line `thickness` pixels across: the quad around the segment between the pixel centres,
// every pixel whose centre lies inside it.
void DrawThickLine(const Canvas& canvas, const DrawState& state, int x1, int y1, int x2, int y2, int thickness,
                   std::uint32_t color);

// A w x h mask (nonzero = ink, row by row) with its top-left at (x, y), its ink in `color`
// blended by the state: text glyphs. The state's opacity applies; without a blend the ink is
// opaque and the rest stays as it is.
void BlitMask(const Canvas& canvas, const DrawState& state, const std::uint8_t* mask, int w, int h, int x, int y,
              std::uint32_t color);

}  // namespace Platform
