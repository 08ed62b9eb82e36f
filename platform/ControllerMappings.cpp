/*
 * Walks the text once, trimming each line and passing over those that ForPlatform or the comment
 * and blank checks reject. What stands before a line's first comma is its GUID, and a map from
 * GUID to index in the result finds an earlier line without searching the list.
 */
#include "platform/ControllerMappings.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

namespace Platform {
namespace {

constexpr const char* kPlatformField = "platform:";

bool SameWithoutCase(const std::string& text, std::size_t at, std::size_t length, const std::string& word) {
    if (length != word.size()) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != std::tolower(static_cast<unsigned char>(word[i]))) {
            return false;
        }
    }
    return true;
}

// Whether the line names `platform` in its platform field (up to the next comma or the end).
bool ForPlatform(const std::string& line, const std::string& platform) {
    const std::size_t field = line.find(kPlatformField);
    if (field == std::string::npos) return false;
    const std::size_t from = field + std::char_traits<char>::length(kPlatformField);
    // Without a closing comma find gives npos, which min turns into the line's end, so
    // "platform:Linux" as the last field still yields "Linux".
    const std::size_t to = std::min(line.find(',', from), line.size());
    return SameWithoutCase(line, from, to - from, platform);
}

}  // namespace

ControllerMappings ChooseControllerMappings(const std::string& text, const std::string& platform) {
    ControllerMappings chosen;
    std::unordered_map<std::string, std::size_t> byGuid;  // GUID -> its index in chosen.lines
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        std::size_t last = end;
        while (last > start && (text[last - 1] == '\r' || text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
        std::size_t first = start;
        while (first < last && (text[first] == ' ' || text[first] == '\t')) ++first;
        // Moved on before any `continue`, so skipped lines advance too; a last line without a
        // newline puts start past the end and stops the loop.
        start = end + 1;
        if (first == last || text[first] == '#') continue;
        std::string line = text.substr(first, last - first);
        const std::size_t comma = line.find(',');
        if (comma == std::string::npos || comma == 0 || !ForPlatform(line, platform)) continue;
        std::string guid = line.substr(0, comma);
        const auto known = byGuid.find(guid);
        if (known != byGuid.end()) {
            // Checked before the cap, so a full list still takes replacements, and the line keeps
            // its earlier position.
            chosen.lines[known->second] = std::move(line);  // the later line for a GUID replaces the earlier
        } else if (chosen.lines.size() < kMaxControllerMappings) {
            // The size before push_back is the index the new line gets.
            byGuid.emplace(std::move(guid), chosen.lines.size());
            chosen.lines.push_back(std::move(line));
        } else {
            chosen.leftOut += 1;
        }
    }
    return chosen;
}

}  // namespace Platform
