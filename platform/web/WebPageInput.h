#pragma once
// Buttons held by the page around the game (its on-screen touch controls, and the pause it asks
// for when the tab is hidden), and the game's state the page needs to know when to ask.
// Desktop builds compile this to nothing.

namespace Platform::Web {

// Player one's buttons the page holds now (GetPadInput bits: 0x1 down, 0x2 left, 0x4 right,
// 0x8 up, 0x10 Z, 0x20 X, 0x2000 pause), 0 outside a page. They join the keyboard's and the
// pads' buttons, so they are recorded and replayed as any key press is.
int PageHeldButtons();

// Tells the page whether a game is being played (not a demonstration) and whether it is
// paused, after each frame: the page asks for the game's own pause only when there is one to
// take and it is not taken yet.
void NoteGameState(bool playing, bool paused);

}  // namespace Platform::Web
