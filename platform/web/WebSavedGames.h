#pragma once
// The files a page keeps in the browser's storage, shared by every tab of the game: the saved
// scores and best run, and the player's settings file. Changing them takes the page's lock of
// that storage (the browser's lock of one name, held by one tab at a time): the page takes it,
// reads what the other tabs kept into the program's folders, lets the program do its change
// (read, merge, write, as two copies of the desktop program do under their lock file), writes
// the folders back and releases it. So every tab's finished games and settings are kept.
// A page gives the program control only between its frames, so the change is asked for in a
// frame and done later, between two frames; the program goes on meanwhile.
// Desktop builds, node and runs that keep nothing do the change at once (the desktop's lock file
// does the locking there).
#include <functional>

namespace Platform::Web {

// Runs `change` under the page's storage lock: at once outside a page that keeps files; in one,
// between two frames, once the lock is taken and the other tabs' files are read in. Changes run
// in the order asked for.
void UnderStorageLock(std::function<void()> change);

// Whether a change asked for has not run yet, or its files are not written back yet.
bool KeepingUnderWay();

}  // namespace Platform::Web
