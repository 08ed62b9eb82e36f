#include "platform/web/WebFrame.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

// clang-format off
EM_ASYNC_JS(void, tw_wait_animation_frame, (double workMs), {
    if (Module.onFrameTime && workMs >= 0) Module.onFrameTime(workMs);
    await new Promise(resolve => requestAnimationFrame(resolve));
});
// clang-format on

double frameStartMs = -1.0;  // when the previous wait ended; -1 before the first frame

}  // namespace

namespace Platform::Web {

void WaitForAnimationFrame() {
    if (!emscripten_has_asyncify()) return;
    const double workMs = frameStartMs < 0 ? -1.0 : emscripten_get_now() - frameStartMs;
    tw_wait_animation_frame(workMs);
    frameStartMs = emscripten_get_now();
}

}  // namespace Platform::Web

#else

namespace Platform::Web {

void WaitForAnimationFrame() {}

}  // namespace Platform::Web

#endif
