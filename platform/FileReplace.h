#pragma once
// Writing a file whole or not at all: a new file beside it, flushed to disk, renamed over the
// old one, so a crash or a full disk never leaves half a file.
#include <string>

namespace Platform {

// Makes the file's folder when missing. False, with the reason in `error`, when it could not
// write; the old file is then as it was.
bool ReplaceFileWhole(const std::string& path, const std::string& text, std::string& error);

// Makes the folder that will hold `path` when missing (the user's own, 0700).
bool MakeFolderOf(const std::string& path, std::string& error);

// Renames the file to "<path>.damaged-<UTC date and time>" (a number added when that exists):
// kept, out of the way. The new name, or empty when it could not be moved.
std::string SetFileAside(const std::string& path);

}  // namespace Platform
