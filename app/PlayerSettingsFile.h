#pragma once
// Which settings file the options screen keeps its changes in: the player's own Game.ini
// ($XDG_CONFIG_HOME/tinselwick), and only in a run a player plays. Automation (--headless,
// --input, --monkey) and a run given --config write nothing there.
#include <string>

#include "app/CommandLine.h"

namespace App {

// Whether the run is a player's: no --config, --headless, --input or --monkey. Only such a run
// reads the player's own Game.ini and keeps its options there.
bool ReadsPlayerSettings(const Options& options);

// The file to keep the options in; empty when this run keeps none.
std::string SettingsFileToKeep(const Options& options);

// A settings file that cannot be settings (binary data, too large, unreadable)
// is renamed "<name>.damaged-<date>" and said on stderr, so the game starts from the defaults
// and the player's file is not lost. False when it was left where it is (sound or missing).
bool SetAsideDamagedSettings(const std::string& path);

}  // namespace App
