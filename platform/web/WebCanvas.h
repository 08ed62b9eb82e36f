#pragma once
// The page's canvas and the room around it. The page measures the room it gives the game (in
// the screen's real pixels, as a desktop window's drawable is measured) and the program picks
// the picture's size from it by the view rule (ViewRule.h); the canvas's drawing size then
// follows the picture, and the page shows it at the rule's whole-number scale.
// Desktop builds compile this to nothing.

namespace Platform::Web {

// The room the page gives the game now, in real pixels (CSS pixels x devicePixelRatio);
// 0 x 0 when the page wants the classic picture (?view=classic, the touch layout) or outside
// a page.
void PageRoom(int& width, int& height);

// The canvas's drawing size has become width x height (a new picture size): the page places
// it again at its scale before it is shown.
void CanvasResized(int width, int height);

}  // namespace Platform::Web
