#pragma once
// The player's own configuration folder, where Linux users keep settings: the game reads its
// Game.ini and gamecontrollerdb.txt from $XDG_CONFIG_HOME/tinselwick (by default
// ~/.config/tinselwick) when they are there, before the files beside the program.
#include <string>

namespace Platform {

// $XDG_CONFIG_HOME/tinselwick when that variable holds an absolute path, else
// $HOME/.config/tinselwick; empty when neither variable helps.
std::string UserConfigFolder();

// UserConfigFolder()/name when that is a regular file; empty otherwise.
std::string UserConfigFile(const char* name);

}  // namespace Platform
