/*
 * Parses INI text once into two flat lists, the section names and the key lines, each key line
 * holding the index of its section, and answers lookups by searching them in file order. Loading
 * from a path and from memory both end in Parse, and both getters go through Find, which decides
 * what counts as missing. Values keep a trailing comment when stored: GetText cuts it off, while
 * ParseInt stops at the first character after the digits.
 */
#include "framework/Settings.h"

#include <cstdint>
#include <cstdio>

#include "platform/FileBytes.h"
#include "platform/Platform.h"
#include "platform/Translate.h"

namespace Framework {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trim(const std::string& text, std::size_t begin, std::size_t end) {
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Testing b for its end before comparing keeps a longer a from reading past it; the final test
// rejects an a that is only the start of b.
bool SameName(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == '\0' || Lower(a[i]) != Lower(b[i])) return false;
    }
    return b[i] == '\0';
}

}  // namespace

SettingsFile::SettingsFile(const char* path) {
    std::string text;
    const Platform::FileRead result = Platform::ReadRegularFile(path, text, Platform::kMaxSettingsFileBytes);
    if (result == Platform::FileRead::Ok) {
        Parse(text);
    } else if (result != Platform::FileRead::Missing) {
        // A missing file passes silently and other failures are reported; either way the lists
        // stay empty, so lookups find nothing.
        Platform::ReportProblem(Tr("the settings file %s %s; the defaults are used"), path,
                                Platform::DescribeFileRead(result));
    }
}

SettingsFile SettingsFile::FromText(const std::string& text) {
    SettingsFile settings;
    settings.Parse(text);
    return settings;
}

void SettingsFile::Parse(const std::string& text) {
    std::size_t pos = 0;
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) pos = 3;  // UTF-8 byte order mark
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(text, pos, end);
        pos = end + 1;

        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string::npos && close != 0) sections_.push_back(Trim(line, 1, close));
            continue;
        }
        if (sections_.empty()) continue;  // lines before the first section belong to none
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) continue;  // a key without a value never matches
        // Splitting at the first '=' leaves later ones in the value: "a=b=c" is key a with value
        // "b=c".
        entries_.push_back({sections_.size() - 1, Trim(line, 0, equals), Trim(line, equals + 1, line.size())});
    }
}

const std::string* SettingsFile::Find(const char* section, const char* key) const {
    // Only the first section of that name is searched; a repeated header is not merged in.
    std::size_t sectionIndex = 0;
    while (sectionIndex < sections_.size() && !SameName(sections_[sectionIndex], section)) ++sectionIndex;
    if (sectionIndex == sections_.size()) return nullptr;

    for (const Entry& entry : entries_) {
        // The first key of that name decides even when empty: "Key=" followed by "Key=5" still
        // reads as missing.
        if (entry.section != sectionIndex || !SameName(entry.key, key)) continue;
        return entry.value.empty() ? nullptr : &entry.value;  // "Key=" reads as missing
    }
    return nullptr;
}

int SettingsFile::GetInt(const char* section, const char* key, int defaultValue) const {
    const std::string* value = Find(section, key);
    return value != nullptr ? ParseInt(*value) : defaultValue;
}

bool SettingsFile::GetText(const char* section, const char* key, std::string& value) const {
    const std::string* found = Find(section, key);
    if (found == nullptr) return false;
    const std::size_t comment = CommentAfterValue(*found);
    value = comment == std::string::npos ? *found : found->substr(0, comment);
    return true;
}

// For "5  ; lives" the ';' at index 3 follows a blank, start moves back over both blanks and 1 is
// returned, which leaves "5" as the value.
std::size_t SettingsFile::CommentAfterValue(const std::string& value) {
    for (std::size_t i = 1; i < value.size(); ++i) {
        if (value[i] != ';' || !IsBlank(value[i - 1])) continue;
        std::size_t start = i;
        while (start > 0 && IsBlank(value[start - 1])) --start;
        std::size_t first = 0;
        while (first < start && IsBlank(value[first])) ++first;
        // A ';' with only blanks before it does not count and the search goes on; this can happen
        // with the untrimmed text SetSettingInText passes.
        if (first < start) return start;
    }
    return std::string::npos;
}

int SettingsFile::ParseInt(const std::string& value) {
    std::size_t i = 0;
    while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ') ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == '-' || value[i] == '+')) {
        negative = value[i] == '-';
        ++i;
    }
    std::uint32_t total = 0;  // unsigned: overflow wraps as in the Windows reader
    for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        total = total * 10u + static_cast<std::uint32_t>(value[i] - '0');
    }
    // Unsigned negation is defined for every total: 1 becomes 4294967295, which converts to -1.
    if (negative) total = 0u - total;
    return static_cast<int>(total);
}

}  // namespace Framework
