/*
 * Turns an output's pixel size into the view drawn, and strictly parses sizes given as text.
 */
#include "platform/ViewRule.h"

namespace Platform {

ViewSize ScreenViewForOutput(int outputW, int outputH) {
    if (outputW < ClassicWidth || outputH < ClassicHeight) return {};
    int scale = 1;
    while (outputH / scale > ViewMostRows || outputW / scale > ViewMostColumns) scale += 1;
    const ViewSize view{outputW / scale, outputH / scale};
    // 1100 x 1300 needs scale 2 for its height, giving 550 x 650, so the classic size is returned.
    if (view.width < ViewLeastWidth || view.height < ViewLeastHeight) return {};
    return view;
}

namespace {

// A side of 1 to 16384 pixels, digits only; `end` is where it stopped.
bool ReadSide(const char* text, const char*& end, int& side) {
    long value = 0;
    const char* at = text;
    // Six digits at most keep value under a million, so the sum cannot overflow before the range
    // check.
    while (*at >= '0' && *at <= '9' && at - text < 6) {
        value = value * 10 + (*at - '0');
        ++at;
    }
    if (at == text || value < 1 || value > 16384) return false;
    end = at;
    side = static_cast<int>(value);
    return true;
}

}  // namespace

bool ParseViewSize(const char* text, int& width, int& height) {
    if (text == nullptr) return false;
    const char* at = text;
    int w = 0;
    int h = 0;
    if (!ReadSide(at, at, w) || *at != 'x') return false;
    ++at;
    if (!ReadSide(at, at, h) || *at != '\0') return false;
    // Written only after both sides parse, so a failure leaves the caller's values untouched.
    width = w;
    height = h;
    return true;
}

}  // namespace Platform
