#pragma once
// Reading the settings table's rows from a settings file into the settings' fields.
#include <span>
#include <string>

#include "framework/SettingsTable.h"

namespace Framework {

class SettingsFile;
struct GameSettings;

// A value as its row reads it, and whether the text was one the row knows (a whole number; for a
// switch also true/false, yes/no, on/off). An unknown text reads as the profile reader reads it
// (its leading digits, else 0), so older files mean what they meant; a Choice's unknown word reads
// as its default.
struct SettingValue {
    int value;
    bool readable;
};
SettingValue ReadSettingValue(const SettingRow& row, const std::string& text);

// The value of the row in the file: its default when the key is missing or empty, then put in
// its range. An unreadable value is named on stderr (once: the file is read once), with `source`.
int SettingFromFile(const SettingRow& row, const SettingsFile& file, const char* source);

// Every row with a field, in table order, into `into`.
void ReadSettings(std::span<const SettingRow> rows, const SettingsFile& file, const char* source, GameSettings& into);

}  // namespace Framework
