#pragma once
// The browser side of presenting a frame. A browser shows a canvas only when the program gives
// control back; with ASYNCIFY the unchanged main loop does that here, sleeping until the next
// animation frame. Desktop builds compile this to nothing.

namespace Platform::Web {

// Waits for the browser's next animation frame (a no-op without ASYNCIFY, e.g. under node).
// The time the frame took before it (from the previous wait's end to this call) is handed to
// the page's Module.onFrameTime, when the page sets one (the frame-time figures).
void WaitForAnimationFrame();

}  // namespace Platform::Web
