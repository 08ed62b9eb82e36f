#include "app/ScoreTable.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace App {
namespace {

using Json = nlohmann::ordered_json;  // keeps the file's own keys in their order

constexpr std::size_t MaxTextBytes = 65;  // the longest string written (a date is 20)
// The longest date read: 65 bytes of the file, each a stray byte read as U+FFFD (3 bytes). It is
// written back at most MaxTextBytes long.
constexpr std::size_t MaxDateBytes = 3 * MaxTextBytes;
// Arrays and objects nest four deep in a table; the file's own values may nest a little deeper.
constexpr std::size_t MaxNesting = 16;
// The file's own keys are written back while they take no more than this, so that a table
// written back always stays well within the size that is read (64 KB).
constexpr std::size_t MaxKeptBytes = 16 * 1024;

constexpr const char* Replacement = "\xEF\xBF\xBD";  // U+FFFD

std::string Triple(const int (&values)[3]) {
    return "[" + std::to_string(values[0]) + ", " + std::to_string(values[1]) + ", " + std::to_string(values[2]) + "]";
}

// The length of the whole, shortest UTF-8 sequence at `i`, 0 when the byte there starts none.
std::size_t Utf8SequenceAt(const std::string& bytes, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    std::size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
        // The second byte's range excludes overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        const unsigned char low = k > 1 ? 0x80 : c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = k > 1 ? 0xBF : c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
        if (next < low || next > high) return 0;
    }
    return length;
}

// The bytes as valid UTF-8: a byte that does not start a whole, shortest sequence becomes U+FFFD,
// and so do a quote, a backslash and a control character `forString` (text between a JSON
// string's quotes that every reader reads back, whatever an older table held). It ends before a
// character that would take it past `maxBytes`.
std::string Utf8Text(const std::string& bytes, std::size_t maxBytes, bool forString) {
    std::string out;
    for (std::size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = Utf8SequenceAt(bytes, i);
        const bool replaced = length == 0 || (forString && (c < 0x20 || c == 0x7F || c == '"' || c == '\\'));
        if (out.size() + (replaced ? 3 : length) > maxBytes) break;
        if (replaced) {
            out += Replacement;
            ++i;
        } else {
            out.append(bytes, i, length);
            i += length;
        }
    }
    return out;
}

// A date for the file, as this file's reader reads it back.
std::string JsonText(const std::string& bytes, std::size_t maxBytes) { return Utf8Text(bytes, maxBytes, true); }

// The file's text for the JSON reader, which takes only UTF-8: tables written by older versions
// may hold stray bytes in a date.
std::string AsUtf8(const std::string& bytes) { return Utf8Text(bytes, std::string::npos, false); }

// How deep arrays and objects nest in a text, its strings passed over.
std::size_t NestingDepth(const std::string& text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// A whole JSON number within int's range (1.0 and 1e3 are not).
bool ReadInt(const Json& value, int& out) {
    if (value.is_number_unsigned()) {
        const std::uint64_t number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(number);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const std::int64_t number = value.get<std::int64_t>();
    if (number < INT_MIN || number > INT_MAX) return false;
    out = static_cast<int>(number);
    return true;
}

bool ReadTriple(const Json& value, int (&out)[3]) {
    if (!value.is_array() || value.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!ReadInt(value[i], out[i])) return false;
    }
    return true;
}

std::string AsJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The object's keys other than `known`, as long as the kept ones stay within MaxKeptBytes.
void KeepOthers(const Json& object, std::initializer_list<std::string_view> known, std::size_t& keptBytes,
                std::vector<KeptMember>& kept) {
    for (const auto& member : object.items()) {
        if (std::find(known.begin(), known.end(), member.key()) != known.end()) continue;
        KeptMember text{AsJson(Json(member.key())), AsJson(member.value())};
        keptBytes += text.name.size() + text.value.size();
        if (keptBytes > MaxKeptBytes) return;
        kept.push_back(std::move(text));
    }
}

const Json* Member(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

bool ReadEntry(const Json& item, ScoreEntry& entry, std::size_t& keptBytes) {
    if (!item.is_object()) return false;
    const Json* score = Member(item, "score");
    const Json* bonus = Member(item, "bonus");
    const Json* explodeCount = Member(item, "explodeCount");
    const Json* giftCount = Member(item, "giftCount");
    const Json* date = Member(item, "date");
    if (score == nullptr || bonus == nullptr || explodeCount == nullptr || giftCount == nullptr || date == nullptr) {
        return false;
    }
    if (!ReadInt(*score, entry.score) || !ReadInt(*bonus, entry.bonus) || !ReadTriple(*explodeCount, entry.explodeCount) ||
        !ReadTriple(*giftCount, entry.giftCount) || !date->is_string()) {
        return false;
    }
    const std::string& text = date->get_ref<const std::string&>();
    if (text.size() > MaxDateBytes) return false;
    entry.date = text;
    KeepOthers(item, {"score", "bonus", "explodeCount", "giftCount", "date"}, keptBytes, entry.kept);
    return true;
}

void WriteKept(std::string& json, const std::vector<KeptMember>& kept, const char* separator) {
    for (const KeptMember& member : kept) json += separator + member.name + ": " + member.value;
}

}  // namespace

int ScoreTable::Enter(const ScoreEntry& entry) {
    hasLast = true;
    lastScore = entry.score;
    std::size_t place = 0;
    while (place < games.size() && games[place].score >= entry.score) ++place;
    if (place >= static_cast<std::size_t>(Kept)) return 0;
    games.insert(games.begin() + static_cast<std::ptrdiff_t>(place), entry);
    if (games.size() > static_cast<std::size_t>(Kept)) games.resize(Kept);
    return static_cast<int>(place) + 1;
}

std::string FormatScoreTable(const ScoreTable& table) {
    std::string json = "{\n  \"version\": 1,\n  \"lastScore\": ";
    json += table.hasLast ? std::to_string(table.lastScore) : "null";
    json += ",\n  \"games\": [";
    for (std::size_t i = 0; i < table.games.size(); ++i) {
        const ScoreEntry& e = table.games[i];
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"score\": " + std::to_string(e.score) + ", \"bonus\": " + std::to_string(e.bonus) +
                ", \"explodeCount\": " + Triple(e.explodeCount) + ", \"giftCount\": " + Triple(e.giftCount) +
                ", \"date\": \"" + JsonText(e.date, MaxTextBytes) + "\"";
        WriteKept(json, e.kept, ", ");
        json += "}";
    }
    json += table.games.empty() ? "]" : "\n  ]";
    WriteKept(json, table.kept, ",\n  ");
    json += "\n}\n";
    return json;
}

bool ParseScoreTable(const std::string& text, ScoreTable& table, std::string& reason) {
    if (NestingDepth(text) > MaxNesting) {
        reason = "nested more than " + std::to_string(MaxNesting) + " deep";
        return false;
    }
    const Json root = Json::parse(AsUtf8(text), nullptr, false);
    if (root.is_discarded()) {
        reason = "not JSON";
        return false;
    }
    int version = 0;
    const Json* versionValue = root.is_object() ? Member(root, "version") : nullptr;
    if (versionValue == nullptr || !ReadInt(*versionValue, version) || version != 1) {
        reason = "not a version 1 score table";
        return false;
    }
    ScoreTable read;
    const Json* lastScore = Member(root, "lastScore");
    if (lastScore == nullptr) {
        reason = "no lastScore";
        return false;
    }
    if (!lastScore->is_null()) {  // null: no game yet
        if (!ReadInt(*lastScore, read.lastScore)) {
            reason = "lastScore is neither a number nor null";
            return false;
        }
        read.hasLast = true;
    }
    const Json* games = Member(root, "games");
    if (games == nullptr || !games->is_array()) {
        reason = "no games list";
        return false;
    }
    if (games->size() > static_cast<std::size_t>(ScoreTable::Kept)) {
        reason = "more than ten games";
        return false;
    }
    std::size_t keptBytes = 0;
    for (const Json& item : *games) {
        ScoreEntry entry;
        if (!ReadEntry(item, entry, keptBytes)) {
            reason = "game " + std::to_string(read.games.size() + 1) + " is damaged";
            return false;
        }
        read.games.push_back(std::move(entry));
    }
    for (std::size_t i = 1; i < read.games.size(); ++i) {
        if (read.games[i].score > read.games[i - 1].score) {
            reason = "the games are not in order";
            return false;
        }
    }
    KeepOthers(root, {"version", "lastScore", "games"}, keptBytes, read.kept);
    table = std::move(read);
    return true;
}

}  // namespace App
