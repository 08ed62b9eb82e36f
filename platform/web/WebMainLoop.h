#pragma once
// The browser's side of the program's loop. A browser shows the canvas, delivers input and runs
// the page's own work only between calls of the program, so in a page the program has no loop
// of its own: the browser calls one function a turn (emscripten_set_main_loop), and that
// function says when it wants the next call. Desktop builds compile this to nothing.
#include <functional>

namespace Platform::Web {

// When the browser calls the turn function again.
struct NextTurn {
    enum Kind {
        AnimationFrame,  // at the browser's next painting (none while the tab is hidden)
        Timer,           // after `ms` milliseconds
        Soon,            // after the browser's pending work, without a timer's delay
        Never,           // the loop has ended
    };
    Kind kind = AnimationFrame;
    int ms = 0;
};

// Hands `turn` to the browser, which calls it until it answers Never. In a page (or under node)
// this does not return: the caller's stack stays as it is, for the turns to use. Outside the web
// build the turns are called in a plain loop, sleeping as they ask, and this returns after the
// last.
void RunBrowserLoop(std::function<NextTurn()> turn);

// Once the page has written what it was asked to keep (WebSavedGames.h), calls `finish` and
// ends the program with the status it returns; at once when nothing is waiting. Outside the web
// build it calls `finish` and returns.
void ExitWhenKept(std::function<int()> finish);

}  // namespace Platform::Web
