#pragma once
// The saved scores and best run in a page live in the browser's storage, shared by every tab
// of the game. While the program holds the profile's lock, the page holds the browser's lock of
// the same name: taking it reads what other tabs have kept; releasing it keeps what this tab
// wrote. So every tab's finished games are kept, as with two copies of the desktop program.
// Desktop builds compile this to nothing (the lock file does the work there).

namespace Platform::Web {

// Waits for the browser's lock and reads the kept files into the program's profile folder.
// Returns at once outside a page that keeps saved games.
void SavedGamesLockTaken();

// Writes the profile folder back to the browser's storage, then releases the lock.
void SavedGamesLockReleased();

}  // namespace Platform::Web
