#pragma once
// The browser side of showing a frame. A browser shows a canvas only when the program gives
// control back; with ASYNCIFY the unchanged main loop does that here, sleeping until the next
// animation frame. Desktop builds compile this to nothing.
#include <cstdint>

namespace Platform::Web {

// In a page the program's window is the page's canvas: the page places and scales it, and the
// picture goes into it through its 2D context, not through a renderer of the program's own.
#ifdef __EMSCRIPTEN__
constexpr bool kCanvasIsPage = true;
#else
constexpr bool kCanvasIsPage = false;
#endif

// The frame's drawing starts (its canvas is cleared): the start of the time handed to the page.
void FrameWorkBegins();

// Puts the finished picture (0xAARRGGBB pixels, `pitch` bytes a row) into the page's canvas
// through its 2D context, where the page scales it; then waits for the browser's next animation
// frame (no wait without ASYNCIFY, e.g. under node). The page's Module.onFrameTime, when set,
// gets the frame's work (from FrameWorkBegins: the scene, its drawing and this hand-over, not
// the main loop's pacing) and the hand-over alone, in milliseconds.
void ShowCanvas(const std::uint32_t* pixels, int pitch, int width, int height);

}  // namespace Platform::Web
