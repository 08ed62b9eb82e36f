#pragma once
// Changing a file that the player owns and other copies of the game may change too (the
// player's Game.ini): under a lock, read again just before writing, changed by the caller from
// what is there now, and put in place whole. A file that cannot be read (other than missing) or
// is read-only is never written; a symbolic link is written through to its target; the file's
// permission bits stay; scratch files left by copies that died while writing are removed.
#include <functional>
#include <string>

namespace Platform {

// How long a change waits for another copy of the game that holds the lock.
inline constexpr int RewriteLockWaitMs = 2000;

// The file `path` (the lock is `path` + ".lock"): `edit` gets its text as it is now, or
// `startText()` when it does not exist yet, and changes it in place; false from `edit` refuses
// the change (text that cannot be the file's). Nothing is written when the text is unchanged.
// False, with the reason in `error`, when nothing could be written; the file is then as it was.
bool RewriteFile(const std::string& path, const std::function<std::string()>& startText,
                 const std::function<bool(std::string&)>& edit, std::string& error);

// Where writing `path` goes: `path` itself, or the file its symbolic links lead to.
std::string FileBehindLinks(const std::string& path);

// Removes "<path>.new-PID" files whose process no longer runs; the scratch files of live
// copies stay.
void RemoveDeadScratchFiles(const std::string& path);

}  // namespace Platform
