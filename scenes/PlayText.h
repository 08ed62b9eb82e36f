#pragma once
// Text of the play screen: where its messages sit and how they are written so they read over
// the town.
namespace Scene {

inline constexpr int MessageLeft = 64;   // "Dedur Oreruz!", "Finished!" and the lines under them
inline constexpr int ResultsLeft = 256;  // the results' score, tallies and rank
inline constexpr int LineHeight = 18;

// Text with a dark shadow one pixel down and right, readable over the town. Drawn with the
// edged-text call, so the display's own lines stay the only formatted texts of a frame.
void Say(int x, int y, unsigned colour, const char* text);
void SayF(int x, int y, unsigned colour, const char* format, ...) __attribute__((format(printf, 4, 5)));
// Text ringed in black on all four sides, for figures that must read on any wall or sky.
void SayOutlined(int x, int y, unsigned colour, const char* text);
void SayOutlinedF(int x, int y, unsigned colour, const char* format, ...) __attribute__((format(printf, 4, 5)));

}  // namespace Scene
