#pragma once
// Keeps what the player changes in the game in their own settings file: the values changed in
// the file's text, the rest as the player wrote it, the file replaced whole.
#include <string>
#include <vector>

namespace Framework {

class KeyBindings;

// Writes Section/Key=value into the application's settingsSavePath, starting from that file's
// text, or when it does not exist yet from the file the settings were read from. Nothing when
// the run keeps no settings (empty path). False, said once on stderr, when it cannot write.
bool KeepSetting(const char* section, const char* key, int value);
// The same for a setting written as a word (View=classic).
bool KeepSettingText(const char* section, const char* key, const char* value);

// Every listed action's keys and pad input ([Keys] and [Pad]), in one replacement of the file.
bool KeepBindings(const KeyBindings& bindings);

}  // namespace Framework
