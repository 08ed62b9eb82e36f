#pragma once
// Keeps what the player changes in the game in their own settings file (the application's
// settingsSavePath): only the lines of what changed are written, into the file as it is at that
// moment (another copy of the game may have changed it), under a lock; every other byte stays as
// the player wrote it. A change that cannot be written (the file unreadable, read-only, the disk
// full) holds for this session, is tried again with the next change, and is said once on stderr.
#include "framework/SettingsTable.h"

namespace Framework {

class KeyBindings;

// The row's value as the application holds it now. Nothing when the run keeps no settings
// (empty path). False when it could not be written (or the field is no setting's).
bool KeepSetting(const SettingRow& row);
bool KeepSetting(bool Application::*field);
bool KeepSetting(int Application::*field);

// The [Keys] and [Pad] lines of the listed actions whose keys or pad input differ between
// `before` and `after`; a line of an action that did not change is left as the file has it.
bool KeepBindings(const KeyBindings& before, const KeyBindings& after);

}  // namespace Framework
