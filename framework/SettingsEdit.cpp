#include "framework/SettingsEdit.h"

#include <cstddef>

#include "framework/Settings.h"

namespace Framework {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether text[begin, end), blanks around it ignored, is `name` without regard to case.
bool NameIs(const std::string& text, std::size_t begin, std::size_t end, const char* name) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    std::size_t i = 0;
    for (; begin + i < end; ++i) {
        if (name[i] == '\0' || Lower(text[begin + i]) != Lower(name[i])) return false;
    }
    return name[i] == '\0';
}

struct Line {
    std::size_t begin;    // first character
    std::size_t end;      // the newline, or the end of the text
    std::size_t first;    // first character that is not blank (end when none)
};

Line LineAt(const std::string& text, std::size_t begin) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::size_t first = begin;
    while (first < end && IsBlank(text[first])) ++first;
    return {begin, end, first};
}

}  // namespace

std::string SetSettingInText(const std::string& text, const char* section, const char* key, int value) {
    return SetSettingInText(text, section, key, std::to_string(value));
}

std::string SetSettingInText(const std::string& text, const char* section, const char* key, const std::string& value) {
    std::size_t pos = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    bool inSection = false;
    bool sectionSeen = false;
    std::size_t insertAt = std::string::npos;  // after the last line of the section with content
    while (pos < text.size()) {
        const Line line = LineAt(text, pos);
        pos = line.end + 1;
        if (line.first == line.end) continue;
        if (text[line.first] == ';') {
            if (inSection) insertAt = line.end;  // a comment in the section stays above the new key
            continue;
        }
        if (text[line.first] == '[') {
            if (inSection) break;  // only the first section of the name counts
            const std::size_t close = text.rfind(']', line.end);
            inSection = !sectionSeen && close != std::string::npos && close > line.first &&
                        NameIs(text, line.first + 1, close, section);
            sectionSeen = sectionSeen || inSection;
            if (inSection) insertAt = line.end;
            continue;
        }
        if (!inSection) continue;
        insertAt = line.end;
        const std::size_t equals = text.find('=', line.first);
        if (equals == std::string::npos || equals > line.end || !NameIs(text, line.first, equals, key)) continue;
        // The value runs to a comment after it or the line's end; the comment and a carriage
        // return there stay.
        std::size_t valueEnd = line.end;
        if (valueEnd > equals + 1 && text[valueEnd - 1] == '\r') --valueEnd;
        const std::size_t comment = SettingsFile::CommentAfterValue(text.substr(equals + 1, valueEnd - equals - 1));
        if (comment != std::string::npos) valueEnd = equals + 1 + comment;
        return text.substr(0, equals + 1) + value + text.substr(valueEnd);
    }
    const std::string entry = std::string(key) + "=" + value;
    if (insertAt != std::string::npos) {
        if (insertAt >= text.size()) return text + "\n" + entry + "\n";
        return text.substr(0, insertAt + 1) + entry + "\n" + text.substr(insertAt + 1);
    }
    std::string result = text;
    if (!result.empty() && result.back() != '\n') result += '\n';
    return result + "[" + section + "]\n" + entry + "\n";
}

std::string SetSettingsInText(const std::string& text, const std::vector<SettingLine>& lines) {
    std::string result = text;
    for (const SettingLine& line : lines) result = SetSettingInText(result, line.section.c_str(), line.key.c_str(), line.value);
    return result;
}

bool SettingsTextIsDamaged(const std::string& text) { return text.find('\0') != std::string::npos; }

}  // namespace Framework
