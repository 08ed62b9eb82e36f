#pragma once
// The two texts written from the settings table: Game.ini.example (every setting at its default,
// each with its line of documentation) and the table of docs/settings.md. Tests hold the shipped
// files to these, so a new row shows in both or the build says so.
#include <span>
#include <string>

#include "framework/SettingsTable.h"

namespace Framework {

std::string SettingsExampleText(std::span<const SettingRow> rows);

// "| Section | Key | Default | Values | Meaning |", its rule and a line a row.
std::string SettingsDocTable(std::span<const SettingRow> rows);

}  // namespace Framework
