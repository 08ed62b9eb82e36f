#pragma once
// Changes one value in the text of a settings file and leaves every other byte as it was: the
// player's own keys, comments, blank lines and order. The key that changes is the one the
// reader would take (the first of its name in the first section of that name).
#include <string>
#include <vector>

namespace Framework {

// One Section/Key=value line to write.
struct SettingLine {
    std::string section;
    std::string key;
    std::string value;
};

// The text with Section/Key set to `value`: the existing value replaced in place, or a new
// line at the end of the section, or a new section at the end of the text.
std::string SetSettingInText(const std::string& text, const char* section, const char* key, int value);
// The same with a value of text (one line; a key's name, say).
std::string SetSettingInText(const std::string& text, const char* section, const char* key, const std::string& value);

// The text with each of the lines set, in order.
std::string SetSettingsInText(const std::string& text, const std::vector<SettingLine>& lines);

// Whether the text cannot be a settings file: it holds a zero byte, as binary data does.
bool SettingsTextIsDamaged(const std::string& text);

}  // namespace Framework
