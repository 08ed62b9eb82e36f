#pragma once
// The browser side of showing a frame. A browser shows a canvas only when the program gives
// control back: the frame hands its picture over, and the browser's loop (WebMainLoop.h) asks
// here when the next turn should come. Desktop builds compile this to nothing.
#include <cstdint>

#include "platform/web/WebMainLoop.h"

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
// through its 2D context, where the page scales it, unless it is the picture already there;
// `maybeChanged` false says it is (the pixels were not touched since the last call): they are
// then not even compared.
// The page's Module.onFrameTime, when set, gets the frame's work (from FrameWorkBegins: the
// scene, its drawing and this hand-over, not the loop's pacing) and the hand-over alone, in
// milliseconds.
void ShowCanvas(const std::uint32_t* pixels, int pitch, int width, int height, bool maybeChanged);

// After a frame, when the browser should call the loop again; `dueInMs` is the time until the
// game's next frame is due (0: due now). A changed picture waits for the browser's painting;
// an unchanged one, or none, for a timer to the frame's due time.
NextTurn TurnAfterFrame(int dueInMs);

}  // namespace Platform::Web
