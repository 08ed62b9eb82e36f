/*
 * Fits the back buffer into the window with integer arithmetic that truncates each division;
 * LetterboxRect is PlacePicture with the Auto choice.
 */
#include "platform/sdl/SdlLetterbox.h"

namespace Platform {

ScreenRect LetterboxRect(int outputW, int outputH, int bufferW, int bufferH) {
    return PlacePicture(outputW, outputH, bufferW, bufferH, PictureScaling::Auto);
}

ScreenRect PlacePicture(int outputW, int outputH, int bufferW, int bufferH, PictureScaling scaling) {
    // The divisions below need a nonzero buffer size; a zero or negative size gives an empty
    // rectangle.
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
    // 1024 x 768 in 1920 x 1080: the fit is 1440 x 1080 and factor 1; 102400 is below 1440 * 80 =
    // 115200, so Auto keeps the fit, with x = 240.
    const long long factor = fitW / bw;  // the largest whole scale that fits
    const bool whole = scaling == PictureScaling::WholeSteps ||
                       (scaling == PictureScaling::Auto && factor * bw * 100 >= fitW * kIntegerScaleMinPercent);
    if (factor >= 1 && whole) {
        w = factor * bw;
        h = factor * bh;
    }
    return {static_cast<int>((ow - w) / 2), static_cast<int>((oh - h) / 2), static_cast<int>(w),
            static_cast<int>(h)};
}

}  // namespace Platform
