#pragma once
// Keeps the game alive when its X window or the X display goes away underneath it. Xlib's own
// handlers end the program on the spot (a destroyed window's next drawing is an error, a lost
// connection is fatal); these note what happened instead, so the main loop can end normally:
// the report written, the saved data as it was.
struct SDL_Window;

namespace Platform::DisplayWatch {

enum class Loss {
    None,
    WindowGone,   // the window was destroyed by someone else: ends like a close
    DisplayGone,  // the connection to the display broke (the server ended, the client was killed)
};

// Starts watching the window's X display as soon as the window exists (other video drivers:
// nothing to do), so that an X error while the renderer is made does not end the program.
void Start(SDL_Window* window);
// Starts watching the window itself, once the renderer exists: making an OpenGL one makes SDL
// replace the X window it was first given, and the errors about that one are not the game's.
// The window's id is read again from SDL at each probe.
void WatchWindow();
// What has happened since Start; said once on stderr when it first shows.
Loss Check();
// Asks the display whether the window still exists (a round trip): a window destroyed while the
// game draws nothing (waiting in the background) shows no error by itself.
void Probe();
// Whether calls on the display are still safe (false after the connection broke).
bool DisplayUsable();
// Whether SDL can still release the window and close the display: not after either went away
// (SDL's shut-down puts Xlib's own error handler back, which ends the program on the first
// error about the missing window).
bool ReleaseIsSafe();

}  // namespace Platform::DisplayWatch
