#pragma once
// Reads integers from an INI settings file the way the Windows profile reader does:
// [Section] and Key=Value lines, names compared without regard to case, blanks around names
// and values ignored, ';' comment lines, the first matching section and key win.
#include <cstddef>
#include <string>
#include <vector>

namespace Framework {

class SettingsFile {
public:
    // Loads the file; a missing or unreadable file behaves as an empty one.
    explicit SettingsFile(const char* path);
    // Builds the settings from text already in memory (any bytes).
    static SettingsFile FromText(const std::string& text);

    // The integer of Section/Key, or defaultValue when the file, section or key is missing or
    // the value is empty. Parsing: leading blanks, an optional sign, decimal digits up to the
    // first other character; no digits gives 0; overflow wraps around 32 bits.
    int GetInt(const char* section, const char* key, int defaultValue) const;

    // The text of Section/Key, blanks around it and a comment after it (" ; ...") removed; false
    // (value untouched) where GetInt would give its default.
    bool GetText(const char* section, const char* key, std::string& value) const;

    // The integer part of a value as above (exposed for tests).
    static int ParseInt(const std::string& value);

    // Where a comment after a value begins in `value` (the blanks before its ';'): a ';' after a
    // blank, with something before it. npos when the value has none. The digits GetInt reads
    // always end before it.
    static std::size_t CommentAfterValue(const std::string& value);

private:
    SettingsFile() = default;
    void Parse(const std::string& text);
    const std::string* Find(const char* section, const char* key) const;  // null: missing or empty

    struct Entry {
        std::size_t section;  // index into sections_
        std::string key;
        std::string value;
    };
    std::vector<std::string> sections_;  // section headers in file order, repeats included
    std::vector<Entry> entries_;         // key lines in file order
};

}  // namespace Framework
