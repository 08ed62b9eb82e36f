#include "platform/sdl/SdlLetterbox.h"

namespace Platform {

ScreenRect LetterboxRect(int outputW, int outputH, int bufferW, int bufferH) {
    if (outputW <= 0 || outputH <= 0 || bufferW <= 0 || bufferH <= 0) return {};
    const long long ow = outputW, oh = outputH, bw = bufferW, bh = bufferH;

    // Largest size with the buffer's aspect that fits the output.
    long long fitW = ow;
    long long fitH = ow * bh / bw;
    if (fitH > oh) {
        fitH = oh;
        fitW = oh * bw / bh;
    }

    long long w = fitW;
    long long h = fitH;
    const long long factor = fitW / bw;  // the largest whole scale that fits
    if (factor >= 1 && factor * bw * 100 >= fitW * kIntegerScaleMinPercent) {
        w = factor * bw;
        h = factor * bh;
    }
    return {static_cast<int>((ow - w) / 2), static_cast<int>((oh - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

}  // namespace Platform
