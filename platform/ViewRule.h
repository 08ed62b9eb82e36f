#pragma once
// How much of the town a picture of a given output size shows, and at what whole-number scale.
// The rule (screen view):
//   - an output smaller than the classic 1024 x 768 picture shows the classic picture, shrunk
//     to fit (smoothed), as a window always did;
//   - otherwise the scale is the smallest whole number s >= 1 at which the view, the output
//     divided by s, is at most ViewMostRows high and ViewMostColumns wide; the view is the
//     output divided by s, rounded down;
//   - a view that would come out smaller than ViewLeastWidth x ViewLeastHeight shows the
//     classic picture instead (scaled as the Scaling setting says).
// So 1366 x 768 shows 1366 x 768 at 1:1, 1920 x 1080 1920 x 1080 at 1:1, 2560 x 1440 1280 x 720
// at 2:1, 3840 x 2160 1920 x 1080 at 2:1.
// Only drawing reads a view: the game's own screen size (1024 x 768) never changes.

namespace Platform {

inline constexpr int ClassicWidth = 1024;   // the classic picture, and the game's own screen size
inline constexpr int ClassicHeight = 768;
inline constexpr int ViewMostRows = 1280;     // the town's 1024 rows and a quarter more, at most
inline constexpr int ViewMostColumns = 4096;  // the town's width
inline constexpr int ViewLeastWidth = 1024;
inline constexpr int ViewLeastHeight = 720;

struct ViewSize {
    int width = ClassicWidth;
    int height = ClassicHeight;
    bool operator==(const ViewSize&) const = default;
};

// The view an output of outputW x outputH real pixels shows (the classic size when the rule
// says classic, or for an output of no size).
ViewSize ScreenViewForOutput(int outputW, int outputH);

// Reads "WxH" (for example "1920x1080", each side 1 to 16384); false on anything else.
bool ParseViewSize(const char* text, int& width, int& height);

}  // namespace Platform
