#pragma once
// Where the game's configuration files (Game.ini, gamecontrollerdb.txt) are looked for, in
// this order, the first regular file of the name winning:
//   1. the player's own folder, $XDG_CONFIG_HOME/tinselwick (by default ~/.config/tinselwick)
//   2. each folder of $XDG_CONFIG_DIRS (by default /etc/xdg), with /tinselwick: the machine's
//   3. the data folder the game runs in (the folder holding Resource/: a build folder when a
//      developer runs the game from there, PREFIX/share/tinselwick once installed)
// The program's own folder is not among them: installed, that is /usr/bin or /usr/games.
#include <string>
#include <vector>

namespace Platform {

// $XDG_CONFIG_HOME/tinselwick when that variable holds an absolute path, else
// $HOME/.config/tinselwick; empty when neither variable helps.
std::string UserConfigFolder();

// UserConfigFolder()/name when that is a regular file; empty otherwise.
std::string UserConfigFile(const char* name);

// The machine's folders: every absolute entry of $XDG_CONFIG_DIRS (colon-separated) with
// /tinselwick, in its order; /etc/xdg/tinselwick when the variable is unset or holds none.
std::vector<std::string> SystemConfigFolders();

// The folders of the search above, in order: the player's and the machine's only when
// `withPlayerFolders` (runs driven by a script leave them out), then `dataFolder` when not empty.
std::vector<std::string> ConfigSearchFolders(bool withPlayerFolders, const std::string& dataFolder);

// The first folder of ConfigSearchFolders holding `name` as a regular file, with the name;
// empty when none does.
std::string FindConfigFile(const char* name, bool withPlayerFolders, const std::string& dataFolder);

}  // namespace Platform
