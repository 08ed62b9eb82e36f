#pragma once
// Buttons held by the page around the game (its on-screen touch controls, and the pause it asks
// for when the tab is hidden), and the game's state the page needs to know when to ask.
// Desktop builds compile this to nothing.

#include <string>

namespace Platform::Web {

// Player one's buttons the page holds now (GetPadInput bits: 0x1 down, 0x2 left, 0x4 right,
// 0x8 up, 0x10 Z, 0x20 X, 0x2000 pause), 0 outside a page. They join the keyboard's and the
// pads' buttons, so they are recorded and replayed as any key press is.
int PageHeldButtons();

// Tells the page whether a game is being played (not a demonstration), whether it is paused,
// whether its results show and its score, after each frame: the page asks for the game's own
// pause only when there is one to take and it is not taken yet, offers its controls for what
// is on the screen, and may buzz when the score rises.
void NoteGameState(bool playing, bool paused, bool results, int score);
// How much larger than laid out (percent) the game draws its display now (Module.twDisplayPercent).
void NoteDisplayPercent(int percent);

// Where OfferRun puts the run, in the page's own file system (page.js reads it from there).
inline constexpr const char* SharedRunPath = "/run/this-run.txt";

// Puts the finished game's run (an input script) where the page reads it and tells the page,
// with its score: the page offers to share it while the results show.
void OfferRun(const std::string& run, int score);

}  // namespace Platform::Web
