#pragma once
// The picture a game is drawn into this frame, and where the play screen's parts sit in it:
// every part of the HUD (score lines, time bar, messages, start and results panels, pause, the
// town map, hit figures at the edges) is placed from this one source. The game's own screen
// size (GameSettings' screenWidth x screenHeight, 1024 x 768) never changes; only drawing reads this.
namespace Scene {

struct PlayView {
    int width = 1024;     // the picture, in town pixels
    int height = 768;
    int panelLeft = 0;    // panels laid out 1024 wide (messages, results, pause) start here: centred
    int fillWidth = 1024; // what covers the whole picture's width (bands, the pause's dimming)

    // This frame's (the platform's picture; the classic one before the platform starts), for the
    // game's screen width `classicWidth`.
    static PlayView Current(int classicWidth);
    // A picture of width x height with the game's screen width `classicWidth` (tests).
    static PlayView OfSize(int width, int height, int classicWidth);
};

// The play screen's display (score lines, time bar, town map, messages, results, pause) may be
// drawn larger than laid out, by `percent` / 100: it is laid out in the picture shrunk by that
// much (DisplayView), and drawn with the platform's draw scale. The smallest picture it is laid
// out in is 1024 x 512, so the panels laid out 1024 wide and the town map's legend keep their room.
inline constexpr int DisplayLeastWidth = 1024;
inline constexpr int DisplayLeastHeight = 512;
inline constexpr int LargerDisplayPercent = 150;
// Larger type sets a little wider than its scale (each glyph rounds up): a larger display's view
// keeps these pixels clear at its right, where the town map's legend ends at the edge.
inline constexpr int DisplayRightMargin = 8;
// By the TextSize setting (0 as the screen needs, 1 as laid out, 2 larger) and how many CSS
// pixels a picture pixel is (times 100; 0: unknown): larger where 16-pixel text would be under
// 12 CSS pixels, never beyond what the picture holds, never smaller than laid out.
int DisplayPercent(int textSize, int cssPercent, int width, int height);
PlayView DisplayView(const PlayView& picture, int percent, int classicWidth);

}  // namespace Scene
