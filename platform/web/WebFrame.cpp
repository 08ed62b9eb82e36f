#include "platform/web/WebFrame.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// clang-format off
// One pass from the program's memory into the canvas's pixels: 0xAARRGGBB words become the
// R, G, B, A bytes a canvas holds, always opaque.
EM_JS(void, tw_show_canvas, (const void* pixels, int pitch, int width, int height), {
    const canvas = Module.canvas;
    if (Module.twShownCanvas !== canvas || !Module.twImage || Module.twImage.width !== width ||
        Module.twImage.height !== height) {
        Module.twContext = canvas.getContext("2d", { alpha: false });
        Module.twImage = Module.twContext.createImageData(width, height);
        Module.twPixels = new Uint32Array(Module.twImage.data.buffer);
        Module.twShownCanvas = canvas;
    }
    const into = Module.twPixels;
    const memory = HEAPU32;
    const rowWords = pitch >> 2;
    let to = 0;
    for (let y = 0; y < height; y++) {
        let from = (pixels >> 2) + y * rowWords;
        const end = from + width;
        while (from < end) {
            const c = memory[from++];
            into[to++] = 0xff000000 | ((c & 0xff) << 16) | (c & 0xff00) | ((c >>> 16) & 0xff);
        }
    }
    Module.twContext.putImageData(Module.twImage, 0, 0);
});

EM_ASYNC_JS(void, tw_wait_animation_frame, (double workMs, double showMs), {
    if (Module.onFrameTime && workMs >= 0) Module.onFrameTime(workMs, showMs);
    await new Promise(resolve => requestAnimationFrame(resolve));
});
// clang-format on

double frameStartMs = -1.0;  // when the frame's drawing started; -1 when none is under way

}  // namespace

namespace Platform::Web {

void FrameWorkBegins() { frameStartMs = emscripten_get_now(); }

void ShowCanvas(const std::uint32_t* pixels, int pitch, int width, int height) {
    const double showStartMs = emscripten_get_now();
    tw_show_canvas(pixels, pitch, width, height);
    if (!emscripten_has_asyncify()) return;
    const double nowMs = emscripten_get_now();
    const double workMs = frameStartMs < 0 ? -1.0 : nowMs - frameStartMs;
    frameStartMs = -1.0;
    tw_wait_animation_frame(workMs, nowMs - showStartMs);
}

}  // namespace Platform::Web

#else

namespace Platform::Web {

void FrameWorkBegins() {}
void ShowCanvas(const std::uint32_t*, int, int, int) {}

}  // namespace Platform::Web

#endif
