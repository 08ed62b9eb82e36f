/*
 * Reads, updates and writes the table of best games as JSON text. Parsing first repairs stray
 * bytes, checks every part into a fresh table and hands it over only when all of it held; the
 * first fault ends the reading with a reason. Entering a game updates the last score, the day's
 * best and the town's list, each kept in sorted order by placing the new record where it belongs.
 * Writing relies on those orders and on the same limits, so that a written table can be read
 * again. Keys the table does not know travel along as ready JSON text, under one size budget
 * shared by the whole file.
 */
#include "app/ScoreTable.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/TownGoals.h"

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

// Writes the three counts in the shape ReadTriple takes back, such as "[4, 0, 2]".
std::string Triple(const int (&values)[3]) {
    return "[" + std::to_string(values[0]) + ", " + std::to_string(values[1]) + ", " + std::to_string(values[2]) + "]";
}

// The length of the whole, shortest UTF-8 sequence at `i`, 0 when the byte there starts none.
std::size_t Utf8SequenceAt(const std::string& bytes, std::size_t i) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // Continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and everything above 0xF4 can start no valid
    // sequence and get length 0. The loop below then does not run, and 0 is returned.
    std::size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
    for (std::size_t k = 1; k < length; ++k) {
        // Past the end the byte counts as 0, which is below every lower bound, so a sequence cut
        // off by the end of the text is refused without reading beyond it.
        const unsigned char next = i + k < bytes.size() ? static_cast<unsigned char>(bytes[i + k]) : 0;
        // The second byte's range excludes overlong forms, UTF-16 surrogates and code points past U+10FFFF.
        const unsigned char low = k > 1 ? 0x80 : c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
        // ED A0 80, for example, would be a surrogate: after 0xED the second byte may reach only
        // 0x9F, and 0xA0 is refused.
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
        // The size is checked before anything is added, so a character is never split. With 64
        // bytes written and a limit of 65, a two-byte character ends the text at 64. A limit of
        // npos never stops it.
        if (out.size() + (replaced ? 3 : length) > maxBytes) break;
        if (replaced) {
            out += Replacement;
            // Only the one bad byte is passed over, so what follows is looked at afresh: E2 41
            // becomes U+FFFD and then "A".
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
    // Works on the raw text, so that the depth is known before a parser sees it. {"a": [1, "["]}
    // gives 2, since the bracket in the string does not count.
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
    // Unsigned numbers are handled first because is_number_integer is true for them too, and one
    // above the signed 64-bit range would change its value in the signed read below. 3000000000 is
    // refused here, being above INT_MAX.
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

// A fault in a later element leaves the earlier ones already written to `out`, so a caller must
// drop the whole record when this fails.
bool ReadTriple(const Json& value, int (&out)[3]) {
    if (!value.is_array() || value.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!ReadInt(value[i], out[i])) return false;
    }
    return true;
}

// One line without indentation. Bytes that are not UTF-8 are replaced, where the library's default
// handler would throw.
std::string AsJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The object's keys other than `known`, as long as the kept ones stay within MaxKeptBytes.
void KeepOthers(const Json& object, std::initializer_list<std::string_view> known, std::size_t& keptBytes,
                std::vector<KeptMember>& kept) {
    for (const auto& member : object.items()) {
        if (std::find(known.begin(), known.end(), member.key()) != known.end()) continue;
        KeptMember text{AsJson(Json(member.key())), AsJson(member.value())};
        // The counter runs on across all the calls for one file, and it is raised before the test.
        // With 16000 bytes kept, a member of 500 makes 16500, over the 16384 allowed: it is
        // dropped, and since the counter stays above the limit, so is every later unknown key,
        // however small.
        keptBytes += text.name.size() + text.value.size();
        if (keptBytes > MaxKeptBytes) return;
        kept.push_back(std::move(text));
    }
}

// The pointer leads into `object` and holds only while that object lives unchanged. Callers make
// sure first that it is an object.
const Json* Member(const Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

// Every key but the day is required. A failure may leave `entry` half filled; ReadGames then gives
// up the whole list.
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
    // A missing day is accepted, since most kinds of game have none to give, but a malformed one
    // spoils the entry.
    if (const Json* day = Member(item, "day")) {
        if (!day->is_string() || !IsDayText(day->get_ref<const std::string&>())) return false;
        entry.day = day->get<std::string>();
    }
    KeepOthers(item, {"score", "bonus", "explodeCount", "giftCount", "date", "day"}, keptBytes, entry.kept);
    return true;
}

// A list of at most ten games, best first; false with the reason otherwise.
bool ReadGames(const Json& games, std::vector<ScoreEntry>& out, std::size_t& keptBytes, const std::string& whose,
               std::string& reason) {
    if (!games.is_array()) {
        reason = "no games list" + whose;
        return false;
    }
    if (games.size() > static_cast<std::size_t>(ScoreTable::Kept)) {
        reason = "more than ten games" + whose;
        return false;
    }
    for (const Json& item : games) {
        ScoreEntry entry;
        if (!ReadEntry(item, entry, keptBytes)) {
            // The list holds the games read so far, so its size plus one is the number of the
            // failing game counted from 1: with two read, the message names game 3.
            reason = "game " + std::to_string(out.size() + 1) + whose + " is damaged";
            return false;
        }
        out.push_back(std::move(entry));
    }
    for (std::size_t i = 1; i < out.size(); ++i) {
        // Equal scores may stand side by side: 900, 900, 700 passes and 900, 700, 800 does not.
        // EnterInList needs this order to find a place.
        if (out[i].score > out[i - 1].score) {
            reason = "the games" + whose + " are not in order";
            return false;
        }
    }
    return true;
}

bool ReadTown(const Json& item, TownRecord& town, std::size_t& keptBytes, std::string& reason) {
    // An item that is not an object leaves all three pointers null, so the first check below
    // refuses it.
    const Json* number = item.is_object() ? Member(item, "town") : nullptr;
    const Json* medal = item.is_object() ? Member(item, "medal") : nullptr;
    const Json* goals = item.is_object() ? Member(item, "goals") : nullptr;
    if (number == nullptr || !ReadInt(*number, town.town) || town.town < 1 || town.town > Framework::MaxTownNumber) {
        reason = "a town without its number";
        return false;
    }
    // The number is read before the rest so that every later message can name its town.
    const std::string whose = " of town " + std::to_string(town.town);
    if (medal == nullptr || !ReadInt(*medal, town.medal) || town.medal < Framework::NoMedal ||
        town.medal > Framework::GoldMedal) {
        reason = "the medal" + whose + " is damaged";
        return false;
    }
    if (goals == nullptr || !goals->is_array() || goals->size() != static_cast<std::size_t>(Framework::GoalsPerTown)) {
        reason = "the goals" + whose + " are damaged";
        return false;
    }
    for (std::size_t i = 0; i < goals->size(); ++i) {
        if (!(*goals)[i].is_boolean()) {
            reason = "the goals" + whose + " are damaged";
            return false;
        }
        // The place in the array is the number of the bit: true at index 1 adds 2. The mask starts
        // at 0 in a fresh record, and false leaves its bit clear.
        if ((*goals)[i].get<bool>()) town.goals |= 1u << i;
    }
    if (const Json* games = Member(item, "games")) {
        // A second list for town 1 would compete with the one at the top of the file, so the table
        // is refused rather than one of the two being dropped.
        if (town.town == 1) {
            reason = "town 1's games are the table's own list";
            return false;
        }
        if (!ReadGames(*games, town.games, keptBytes, whose, reason)) return false;
    }
    KeepOthers(item, {"town", "medal", "goals", "games"}, keptBytes, town.kept);
    return true;
}

// Unlike ReadEntry, this requires the day, because it is the key FindDay looks the record up by.
// The fields are tested together, and the texts are copied only after all of them passed.
bool ReadDay(const Json& item, DailyRecord& day, std::size_t& keptBytes) {
    if (!item.is_object()) return false;
    const Json* text = Member(item, "day");
    const Json* town = Member(item, "town");
    const Json* score = Member(item, "score");
    const Json* date = Member(item, "date");
    if (text == nullptr || town == nullptr || score == nullptr || date == nullptr) return false;
    if (!text->is_string() || !IsDayText(text->get_ref<const std::string&>()) || !ReadInt(*town, day.town) ||
        day.town < 1 || day.town > Framework::MaxTownNumber || !ReadInt(*score, day.score) || !date->is_string() ||
        date->get_ref<const std::string&>().size() > MaxDateBytes) {
        return false;
    }
    day.day = text->get<std::string>();
    day.date = date->get<std::string>();
    KeepOthers(item, {"day", "town", "score", "date"}, keptBytes, day.kept);
    return true;
}

void WriteKept(std::string& json, const std::vector<KeptMember>& kept, const char* separator) {
    // Names and values are already JSON text, the name with its quotes, so nothing is escaped
    // again. The separator comes before each member, which means that something must already stand
    // in the object.
    for (const KeptMember& member : kept) json += separator + member.name + ": " + member.value;
}

// A list of games, its items on lines of their own indented by `indent`.
void WriteGames(std::string& json, const std::vector<ScoreEntry>& games, const std::string& indent) {
    json += "[";
    for (std::size_t i = 0; i < games.size(); ++i) {
        const ScoreEntry& e = games[i];
        json += i == 0 ? "\n" : ",\n";
        json += indent + "  {\"score\": " + std::to_string(e.score) + ", \"bonus\": " + std::to_string(e.bonus) +
                ", \"explodeCount\": " + Triple(e.explodeCount) + ", \"giftCount\": " + Triple(e.giftCount) +
                ", \"date\": \"" + JsonText(e.date, MaxTextBytes) + "\"";
        // An empty day is left out rather than written as "", which ReadEntry would refuse, losing
        // the whole table.
        if (!e.day.empty()) json += ", \"day\": \"" + JsonText(e.day, MaxTextBytes) + "\"";
        WriteKept(json, e.kept, ", ");
        json += "}";
    }
    // An empty list closes on the same line as "[]"; otherwise the bracket gets a line of its own
    // at the caller's indentation.
    json += games.empty() ? "]" : "\n" + indent + "]";
}

// Keeps the best `games` after entering `entry`: its rank, 0 when not among the ten.
int EnterInList(std::vector<ScoreEntry>& games, const ScoreEntry& entry) {
    // The place moves past every score that is as high or higher, so of equal games the earlier
    // one stays ahead. Entering 700 into 900, 700, 500 gives place 2 and rank 3.
    std::size_t place = 0;
    while (place < games.size() && games[place].score >= entry.score) ++place;
    if (place >= static_cast<std::size_t>(ScoreTable::Kept)) return 0;
    games.insert(games.begin() + static_cast<std::ptrdiff_t>(place), entry);
    // The list may have grown to eleven for a moment; the cut takes the lowest, which is never the
    // new game, since its place was found to be within the ten.
    if (games.size() > static_cast<std::size_t>(ScoreTable::Kept)) games.resize(ScoreTable::Kept);
    return static_cast<int>(place) + 1;
}

// Version 2's towns and daily bests, beside town 1's games.
bool ReadTownsAndDays(const Json& root, ScoreTable& read, std::size_t& keptBytes, std::string& reason) {
    const Json* towns = Member(root, "towns");
    if (towns == nullptr || !towns->is_array()) {
        reason = "no towns list";
        return false;
    }
    if (towns->size() > static_cast<std::size_t>(Framework::MaxTownNumber)) {
        reason = "more towns than a table keeps";
        return false;
    }
    for (const Json& item : *towns) {
        TownRecord town;
        if (!ReadTown(item, town, keptBytes, reason)) return false;
        // Looked up before Town() is called, because Town() makes a missing record and a repeated
        // town would then silently overwrite the first.
        if (read.FindTown(town.town) != nullptr) {
            reason = "town " + std::to_string(town.town) + " is there twice";
            return false;
        }
        const int number = town.town;
        // Town() makes the record at its sorted place, so the file may list its towns in any
        // order.
        read.Town(number) = std::move(town);
    }
    const Json* daily = Member(root, "daily");
    if (daily == nullptr || !daily->is_array()) {
        reason = "no daily list";
        return false;
    }
    if (daily->size() > static_cast<std::size_t>(ScoreTable::DaysKept)) {
        reason = "more days than a table keeps";
        return false;
    }
    for (const Json& item : *daily) {
        DailyRecord day;
        if (!ReadDay(item, day, keptBytes)) {
            reason = "day " + std::to_string(read.daily.size() + 1) + " is damaged";
            return false;
        }
        if (read.FindDay(day.day) != nullptr) {
            reason = "day " + day.day + " is there twice";
            return false;
        }
        read.daily.push_back(std::move(day));
    }
    // EnterIn expects the latest day first, whatever order the file had. Comparing the texts
    // compares the dates, because year, month and day have fixed widths and stand in that order.
    std::stable_sort(read.daily.begin(), read.daily.end(),
                     [](const DailyRecord& a, const DailyRecord& b) { return a.day > b.day; });
    return true;
}

}  // namespace

// The length is tested first, which makes the fixed positions safe to index. Only the shape is
// checked, not the calendar: 2026-13-45 passes.
bool IsDayText(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i != 4 && i != 7 && (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

// The game becomes the last game whatever its rank. The rank returned is its place in the town's
// list and says nothing about the day's best.
int ScoreTable::EnterIn(int town, const ScoreEntry& entry) {
    hasLast = true;
    lastScore = entry.score;
    if (IsDayText(entry.day)) {
        auto place = daily.begin();
        while (place != daily.end() && place->day > entry.day) ++place;
        if (place != daily.end() && place->day == entry.day) {
            // Only a higher score takes over, so a tie keeps the earlier game. The record is
            // changed in place, which leaves its kept members as they were.
            if (entry.score > place->score) {
                place->town = town;
                place->score = entry.score;
                place->date = entry.date;
            }
        } else {
            DailyRecord day;
            day.day = entry.day;
            day.town = town;
            day.score = entry.score;
            day.date = entry.date;
            daily.insert(place, std::move(day));
            // The oldest day stands last and is cut. A new day older than all 366 is itself
            // inserted last and falls away again here.
            if (daily.size() > static_cast<std::size_t>(DaysKept)) daily.resize(DaysKept);
        }
    }
    // Town() makes a record for a town not met before. Town 1 goes to the table's own list, so its
    // record never gets games here.
    return EnterInList(town == 1 ? games : Town(town).games, entry);
}

void ScoreTable::Earn(int town, int medal, unsigned goals) {
    TownRecord& record = Town(town);
    // Medals compare as numbers, the higher the better, and goals are only ever added: bits 1 and
    // 4 together give 5. Bits beyond the goals a town has are masked off, since the writer has no
    // place for them.
    record.medal = std::max(record.medal, medal);
    record.goals |= goals & ((1u << Framework::GoalsPerTown) - 1);
}

const std::vector<ScoreEntry>& ScoreTable::GamesOf(int town) const {
    // The shared empty list gives an unknown town something that outlives the call to refer to.
    // Asking does not create a record, as Town() would.
    static const std::vector<ScoreEntry> none;
    if (town == 1) return games;
    const TownRecord* record = FindTown(town);
    return record == nullptr ? none : record->games;
}

// The pointer is good until `towns` changes: an insertion by Town() may move the records.
const TownRecord* ScoreTable::FindTown(int town) const {
    for (const TownRecord& record : towns) {
        if (record.town == town) return &record;
    }
    return nullptr;
}

const DailyRecord* ScoreTable::FindDay(const std::string& day) const {
    for (const DailyRecord& record : daily) {
        if (record.day == day) return &record;
    }
    return nullptr;
}

// Keeps `towns` in ascending order by inserting before the first higher number: 3 goes between 2
// and 5. The reference holds only until the next town is inserted.
TownRecord& ScoreTable::Town(int town) {
    auto place = towns.begin();
    while (place != towns.end() && place->town < town) ++place;
    if (place != towns.end() && place->town == town) return *place;
    TownRecord record;
    record.town = town;
    return *towns.insert(place, std::move(record));
}

// Always writes version 2, also for a table read from version 1, and in a fixed order of keys with
// the kept ones last.
std::string FormatScoreTable(const ScoreTable& table) {
    std::string json = "{\n  \"version\": 2,\n  \"lastScore\": ";
    json += table.hasLast ? std::to_string(table.lastScore) : "null";
    json += ",\n  \"games\": ";
    WriteGames(json, table.games, "  ");
    json += ",\n  \"towns\": [";
    for (std::size_t i = 0; i < table.towns.size(); ++i) {
        const TownRecord& town = table.towns[i];
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"town\": " + std::to_string(town.town) + ", \"medal\": " + std::to_string(town.medal) +
                ", \"goals\": [";
        for (int g = 0; g < Framework::GoalsPerTown; ++g) {
            json += g == 0 ? "" : ", ";
            json += (town.goals & (1u << g)) != 0 ? "true" : "false";
        }
        json += "]";
        // ReadTown refuses a games list under town 1, so none is written there.
        if (town.town != 1) {
            json += ", \"games\": ";
            WriteGames(json, town.games, "    ");
        }
        WriteKept(json, town.kept, ", ");
        json += "}";
    }
    json += table.towns.empty() ? "]" : "\n  ]";
    json += ",\n  \"daily\": [";
    for (std::size_t i = 0; i < table.daily.size(); ++i) {
        const DailyRecord& day = table.daily[i];
        json += i == 0 ? "\n" : ",\n";
        json += "    {\"day\": \"" + JsonText(day.day, MaxTextBytes) + "\", \"town\": " + std::to_string(day.town) +
                ", \"score\": " + std::to_string(day.score) + ", \"date\": \"" + JsonText(day.date, MaxTextBytes) + "\"";
        WriteKept(json, day.kept, ", ");
        json += "}";
    }
    json += table.daily.empty() ? "]" : "\n  ]";
    // The table's own keys are all written by now, so the leading comma of each kept member is
    // right even when the lists are empty.
    WriteKept(json, table.kept, ",\n  ");
    json += "\n}\n";
    return json;
}

// `table` is untouched unless the result is true, and `reason` is set only when it is false.
bool ParseScoreTable(const std::string& text, ScoreTable& table, std::string& reason) {
    if (NestingDepth(text) > MaxNesting) {
        reason = "nested more than " + std::to_string(MaxNesting) + " deep";
        return false;
    }
    // The last argument turns exceptions off: a syntax error gives a discarded value, which is
    // tested next.
    const Json root = Json::parse(AsUtf8(text), nullptr, false);
    if (root.is_discarded()) {
        reason = "not JSON";
        return false;
    }
    int version = 0;
    const Json* versionValue = root.is_object() ? Member(root, "version") : nullptr;
    if (versionValue == nullptr || !ReadInt(*versionValue, version) || (version != 1 && version != 2)) {
        reason = "not a version 1 or 2 score table";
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
    // One budget for the file, spent in reading order: games, towns, days and lastly the top
    // level, whose own keys are the first to go when room runs short.
    std::size_t keptBytes = 0;
    if (!ReadGames(*games, read.games, keptBytes, "", reason)) return false;
    if (version == 2 && !ReadTownsAndDays(root, read, keptBytes, reason)) return false;
    // A version-1 table's own keys named like the new parts were never towns or days: the
    // parts of version 2 take their place.
    KeepOthers(root, {"version", "lastScore", "games", "towns", "daily"}, keptBytes, read.kept);
    table = std::move(read);
    return true;
}

}  // namespace App
