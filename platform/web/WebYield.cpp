#include "platform/web/WebYield.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {

constexpr double kLongestTurnMs = 25.0;
double lastYieldMs = -1.0;

// clang-format off
// A message to itself comes back after the browser's pending work (input, painting, closing),
// without the minimum delay nested timers get.
EM_ASYNC_JS(void, tw_yield_to_browser, (), {
    await new Promise(resolve => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(0);
    });
});
// clang-format on

}  // namespace

namespace Platform::Web {

void NoteYielded() { lastYieldMs = emscripten_get_now(); }

void YieldWhenBusy() {
    if (!emscripten_has_asyncify()) return;
    const double nowMs = emscripten_get_now();
    if (lastYieldMs < 0) lastYieldMs = nowMs;
    if (nowMs - lastYieldMs < kLongestTurnMs) return;
    YieldToBrowser();
}

void YieldToBrowser() {
    if (!emscripten_has_asyncify()) return;
    tw_yield_to_browser();
    NoteYielded();
}

}  // namespace Platform::Web

#else

namespace Platform::Web {

void YieldWhenBusy() {}
void YieldToBrowser() {}
void NoteYielded() {}

}  // namespace Platform::Web

#endif
