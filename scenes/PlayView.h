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

    // This frame's (the platform's picture; the classic one before the platform starts), for the
    // game's screen width `classicWidth`.
    static PlayView Current(int classicWidth);
    // A picture of width x height with the game's screen width `classicWidth` (tests).
    static PlayView OfSize(int width, int height, int classicWidth);
};

}  // namespace Scene
