/*
 * Keeps the ranked list of games and converts it to and from its JSON text. Enter places a
 * finished game, FormatScoreTable writes the table, and ParseScoreTable reads it back through
 * Reader, a small cursor over the text that expects the keys in exactly the order they are
 * written. A change to the written shape therefore needs the same change in ReadEntry or
 * ParseScoreTable. Both directions share MaxTextBytes, so a date that was written is never too
 * long to read.
 */
#include "app/ScoreTable.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace App {
namespace {

constexpr std::size_t MaxTextBytes = 65;  // the longest string read back (a date is 20)

std::string Triple(const int (&values)[3]) {
    return "[" + std::to_string(values[0]) + ", " + std::to_string(values[1]) + ", " + std::to_string(values[2]) + "]";
}

// The bytes as valid UTF-8 for a JSON string that this file's reader reads back: a byte that
// does not start a whole, shortest sequence, a quote, a backslash and a control character each
// become U+FFFD, so the file stays JSON for every reader whatever an older table held. It ends
// before a character that would take it past `maxBytes`.
std::string JsonText(const std::string& bytes, std::size_t maxBytes) {
    constexpr const char* Replacement = "\xEF\xBF\xBD";
    std::string out;
    const std::size_t size = bytes.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // The lead byte gives the sequence length; 0 marks a byte that cannot start one, such as a
        // stray continuation byte or 0xC0.
        std::size_t length = c < 0x80 ? 1 : c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        for (std::size_t k = 1; k < length; ++k) {
            // Past the end `next` is 0, below every allowed range, so a sequence cut off by the
            // end of the text is refused too.
            const unsigned char next = i + k < size ? static_cast<unsigned char>(bytes[i + k]) : 0;
            // The second byte's range excludes overlong forms, UTF-16 surrogates and code points past U+10FFFF.
            const unsigned char low = k > 1 ? 0x80 : c == 0xE0 ? 0xA0 : c == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = k > 1 ? 0xBF : c == 0xED ? 0x9F : c == 0xF4 ? 0x8F : 0xBF;
            // Zero also ends the loop, as k < length no longer holds.
            if (next < low || next > high) length = 0;
        }
        const bool replaced = length == 0 || c < 0x20 || c == 0x7F || c == '"' || c == '\\';
        // With 63 bytes written and a limit of 65, a three-byte replacement would make 66, so the
        // text stops at 63 and no character is split.
        if (out.size() + (replaced ? 3 : length) > maxBytes) break;
        if (replaced) {
            out += Replacement;
            // Only the bad byte is skipped, so what follows is judged by itself: 0xC3 then 'A'
            // gives U+FFFD and 'A'.
            ++i;
        } else {
            out.append(bytes, i, length);
            i += length;
        }
    }
    return out;
}

// A reader of exactly the JSON this file is written in: objects with known keys, arrays of
// whole numbers, plain strings without escapes. Whitespace may vary; anything else fails.
class Reader {
public:
    // Only a reference is kept: the text must outlive the Reader.
    explicit Reader(const std::string& text) : text_(text) {}

    // Moves on only when `c` is found, so a caller can try one symbol and then another at the same
    // place.
    bool Symbol(char c) {
        Skip();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool PeekSymbol(char c) {
        Skip();
        return pos_ < text_.size() && text_[pos_] == c;
    }
    bool String(std::string& out) {
        if (!Symbol('"')) return false;
        out.clear();
        while (pos_ < text_.size() && text_[pos_] != '"') {
            const unsigned char c = static_cast<unsigned char>(text_[pos_]);
            // A text of exactly MaxTextBytes passes; one more byte before the closing quote fails.
            if (c == '\\' || c < 0x20 || out.size() >= MaxTextBytes) return false;
            out += static_cast<char>(c);
            ++pos_;
        }
        return Symbol('"');
    }
    bool Integer(int& out) {
        Skip();
        const std::size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        const std::size_t digits = pos_;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) != 0) ++pos_;
        // INT_MAX has ten digits, so longer runs cannot be needed, and ten always fit the long
        // long that the range check below uses. A lone "-" has no digits and fails.
        if (pos_ == digits || pos_ - digits > 10) return false;
        const long long value = std::strtoll(text_.substr(start, pos_ - start).c_str(), nullptr, 10);
        if (value < INT_MIN || value > INT_MAX) return false;
        out = static_cast<int>(value);
        return true;
    }
    bool Triple(int (&values)[3]) {
        return Symbol('[') && Integer(values[0]) && Symbol(',') && Integer(values[1]) && Symbol(',') &&
               Integer(values[2]) && Symbol(']');
    }
    bool Key(const char* name) {
        std::string key;
        return String(key) && key == name && Symbol(':');
    }
    bool AtEnd() {
        Skip();
        return pos_ == text_.size();
    }

private:
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])) != 0) ++pos_;
    }
    const std::string& text_;
    std::size_t pos_ = 0;
};

// The && chain stops at the first mismatch, which may leave `entry` half filled; the caller must
// drop it on false.
bool ReadEntry(Reader& in, ScoreEntry& entry) {
    return in.Symbol('{') && in.Key("score") && in.Integer(entry.score) && in.Symbol(',') && in.Key("bonus") &&
           in.Integer(entry.bonus) && in.Symbol(',') && in.Key("explodeCount") && in.Triple(entry.explodeCount) &&
           in.Symbol(',') && in.Key("giftCount") && in.Triple(entry.giftCount) && in.Symbol(',') &&
           in.Key("date") && in.String(entry.date) && in.Symbol('}');
}

}  // namespace

// Relies on `games` being sorted from high to low. With 900, 700, 700 kept, a new 700 passes all
// three, goes in at index 3 and gets rank 4. The last score is set first, so a game too low for
// the list still counts as the last one.
int ScoreTable::Enter(const ScoreEntry& entry) {
    hasLast = true;
    lastScore = entry.score;
    std::size_t place = 0;
    while (place < games.size() && games[place].score >= entry.score) ++place;
    if (place >= static_cast<std::size_t>(Kept)) return 0;
    games.insert(games.begin() + static_cast<std::ptrdiff_t>(place), entry);
    // A full table briefly holds eleven games; the lowest one falls off the end.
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
                ", \"date\": \"" + JsonText(e.date, MaxTextBytes) + "\"}";
    }
    json += table.games.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return json;
}

// Everything is read into a local table and copied out only after the last check, so on false
// `table` keeps its old contents and only `reason` is set.
bool ParseScoreTable(const std::string& text, ScoreTable& table, std::string& reason) {
    ScoreTable read;
    Reader in(text);
    int version = 0;
    if (!in.Symbol('{') || !in.Key("version") || !in.Integer(version) || version != 1 || !in.Symbol(',')) {
        reason = "not a version 1 score table";
        return false;
    }
    if (!in.Key("lastScore")) {
        reason = "no lastScore";
        return false;
    }
    if (in.PeekSymbol('n')) {
        // null: no game yet
        for (const char c : std::string("null")) {
            if (!in.Symbol(c)) {
                reason = "lastScore is neither a number nor null";
                return false;
            }
        }
    } else if (in.Integer(read.lastScore)) {
        read.hasLast = true;
    } else {
        reason = "lastScore is neither a number nor null";
        return false;
    }
    if (!in.Symbol(',') || !in.Key("games") || !in.Symbol('[')) {
        reason = "no games list";
        return false;
    }
    if (!in.Symbol(']')) {
        // The empty list was dealt with above, so a game must follow the bracket and each comma: a
        // comma after the only game fails as "game 2 is damaged".
        do {
            ScoreEntry entry;
            if (!ReadEntry(in, entry)) {
                reason = "game " + std::to_string(read.games.size() + 1) + " is damaged";
                return false;
            }
            read.games.push_back(entry);
        } while (in.Symbol(','));
        if (!in.Symbol(']')) {
            reason = "the games list is not closed";
            return false;
        }
    }
    if (!in.Symbol('}') || !in.AtEnd()) {
        reason = "text after the table";
        return false;
    }
    if (read.games.size() > static_cast<std::size_t>(ScoreTable::Kept)) {
        reason = "more than ten games";
        return false;
    }
    // Enter finds places by this order and the best score is taken from the front, so an unsorted
    // list is refused. Equal neighbours are allowed.
    for (std::size_t i = 1; i < read.games.size(); ++i) {
        if (read.games[i].score > read.games[i - 1].score) {
            reason = "the games are not in order";
            return false;
        }
    }
    table = read;
    return true;
}

}  // namespace App
