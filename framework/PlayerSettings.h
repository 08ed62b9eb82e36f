#pragma once
// Keeps what the player changes in the game in their own settings file (the application's
// settingsSavePath): only the lines of what changed are written, into the file as it is at that
// moment (another copy of the game may have changed it), under a lock; every other byte stays as
// the player wrote it. A change that cannot be written (the file unreadable, read-only, the disk
// full) holds for this session, is tried again with the next change, and is said once on stderr.
#include "framework/SettingsTable.h"

namespace Framework {

class KeyBindings;

// The row's value as `values` hold it now (the application's own when not given). Nothing when
// the run keeps no settings (empty path). False when it could not be written (or the field is no
// setting's).
bool KeepSetting(const SettingRow& row);
bool KeepSetting(const SettingRow& row, const GameSettings& values);
bool KeepSetting(bool GameSettings::*field);
bool KeepSetting(int GameSettings::*field);
bool KeepSetting(const GameSettings& values, bool GameSettings::*field);
bool KeepSetting(const GameSettings& values, int GameSettings::*field);

// The [Keys] and [Pad] lines of the listed actions whose keys or pad input differ between
// `before` and `after`; a line of an action that did not change is left as the file has it.
bool KeepBindings(const KeyBindings& before, const KeyBindings& after);

}  // namespace Framework
