#pragma once
// Where the back buffer goes inside the window: aspect kept, centred, black bars around it.
// Whole-number scales when they fill the window well, so pixels stay square and equal;
// otherwise the largest fit, drawn nearest-neighbour (never smoothed).

#include "platform/Platform.h"

namespace Platform {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const ScreenRect&) const = default;
};

// A whole-number scale is used when its picture is at least this share of the largest fit
// (1024 x 768 in 1100 x 800 stays 1:1; in 1920 x 1080 it becomes 1440 x 1080).
constexpr int kIntegerScaleMinPercent = 80;

// outputW x outputH: the drawable size in real pixels; bufferW x bufferH: the back buffer.
ScreenRect LetterboxRect(int outputW, int outputH, int bufferW, int bufferH);

// The same by the player's choice: Auto as above, WholeSteps the largest whole-number scale
// (wider bars), Fill the largest fit. When even 1:1 does not fit, every choice shrinks to fit.
ScreenRect PlacePicture(int outputW, int outputH, int bufferW, int bufferH, PictureScaling scaling);

}  // namespace Platform
