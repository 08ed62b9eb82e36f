/*
 * Turns note text into a Song, stopping at the first problem and leaving its position in error.
 * Parse sorts the lines into a header and one block per track, applies the header, works out the
 * bar length and then plays each block through: RunLines expands repeats and hands lines to
 * Setting, or word by word to Item, which adds notes and moves the tick forward. The bar length
 * must be known before the tracks run, and the tracks are compared with each other once they have
 * all been read. On failure the song may be left partly filled.
 */
#include "NoteText.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace MidiGen {

namespace {

constexpr int WholeNote = 4 * TicksPerQuarter;

// The number is stored because blank and comment lines are dropped, so a position in the vector
// does not give the line in the file.
struct SourceLine {
    int number = 0;
    std::string text;
};

// A word of a line and the column (1-based) where it starts.
struct Word {
    std::string text;
    int column = 1;
};

// Splits a line into words; a '#' that starts a word begins a comment (C#5 is a note).
std::vector<Word> SplitWords(const std::string& line) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::size_t start = i;
        if (line[i] == '[') {  // a chord is one word, spaces inside included
            // Without a ']' the chord takes the rest of the line, and Item reports it. With one,
            // the loop below adds what follows up to a space, so [C4 E4]:2@80 is one word.
            std::size_t close = line.find(']', i);
            i = close == std::string::npos ? line.size() : close + 1;
        }
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        words.push_back({line.substr(start, i - start), static_cast<int>(start) + 1});
    }
    return words;
}

bool ParseInt(const std::string& text, int& value) {
    if (text.empty()) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (std::size_t j = i; j < text.size(); ++j)
        if (!std::isdigit(static_cast<unsigned char>(text[j]))) return false;
    // Nine characters at most, so the largest value is 999999999 and std::stoi cannot overflow a
    // 32-bit int.
    if (text.size() > 9) return false;
    value = std::stoi(text);
    return true;
}

// Built once, on the first call. ParsePitch looks here before it tries letters, and returns these
// keys without transposing them.
const std::map<std::string, int>& DrumNames() {
    static const std::map<std::string, int> names = {
        {"kick", 36},  {"rim", 37},   {"snare", 38}, {"clap", 39},   {"hat", 42},    {"pedalhat", 44},
        {"openhat", 46}, {"crash", 49}, {"ride", 51}, {"tamb", 54}, {"triangle", 81}, {"jingle", 83},
        {"shaker", 82},
    };
    return names;
}

// sharps counts flats as negative numbers: Bb is -2. A minor key has the count of the major key
// with the same signature, so Em is 1 like G.
struct KeyInfo {
    int sharps;
    bool minor;
};
const std::map<std::string, KeyInfo>& KeyNames() {
    static const std::map<std::string, KeyInfo> names = {
        {"C", {0, false}},   {"G", {1, false}},   {"D", {2, false}},   {"A", {3, false}},  {"E", {4, false}},
        {"B", {5, false}},   {"F#", {6, false}},  {"C#", {7, false}},  {"F", {-1, false}}, {"Bb", {-2, false}},
        {"Eb", {-3, false}}, {"Ab", {-4, false}}, {"Db", {-5, false}}, {"Gb", {-6, false}}, {"Cb", {-7, false}},
        {"Am", {0, true}},   {"Em", {1, true}},   {"Bm", {2, true}},   {"F#m", {3, true}}, {"C#m", {4, true}},
        {"Dm", {-1, true}},  {"Gm", {-2, true}},  {"Cm", {-3, true}},  {"Fm", {-4, true}},
    };
    return names;
}

// Writes straight into the caller's song and error, which must outlive it. Use one Parser per
// text: trackStartLines is not cleared between runs.
class Parser {
public:
    Parser(const std::string& sourceName, Song& result, std::string& message)
        : source(sourceName), song(result), error(message) {}

    bool Parse(const std::string& text) {
        song = Song{};
        std::vector<std::vector<SourceLine>> trackLines;
        std::vector<SourceLine> header;
        std::istringstream in(text);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            auto words = SplitWords(line);
            // Lines kept from here on have at least one word, which is why later code takes
            // words[0] without a check.
            if (words.empty()) continue;
            // The track line itself becomes the first line of its block; whatever comes before the
            // first one is header.
            if (words[0].text == "track") trackLines.emplace_back();
            (trackLines.empty() ? header : trackLines.back()).push_back({number, line});
        }
        for (const SourceLine& l : header)
            if (!HeaderLine(l)) return false;
        if (trackLines.empty()) return Fail(number, 1, "no track");
        // Done after the whole header, since the time line may stand anywhere in it. 6/8 gives 6 *
        // (WholeNote / 8), the length of three quarter notes.
        barTicks = song.beatsPerBar * (WholeNote / song.beatUnit);

        for (const auto& lines : trackLines) {
            if (!TrackBlock(lines)) return false;
        }
        // With all lengths equal, the first track can stand for the song below, and if it is empty
        // so are the others.
        const Track& first = song.tracks.front();
        for (std::size_t i = 0; i < song.tracks.size(); ++i) {
            const Track& t = song.tracks[i];
            if (t.lengthTicks != first.lengthTicks)
                return Fail(trackStartLines[i], 1,
                            "track '" + t.name + "' lasts " + Bars(t.lengthTicks) + " bars but track '" + first.name +
                                "' lasts " + Bars(first.lengthTicks) + "; every track must end at the loop point");
        }
        // Volume, pan and reverb are channel controls: tracks sharing a channel must agree.
        for (std::size_t i = 0; i < song.tracks.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                const Track& a = song.tracks[j];
                const Track& b = song.tracks[i];
                if (a.channel == b.channel && (a.volume != b.volume || a.pan != b.pan || a.reverb != b.reverb))
                    return Fail(trackStartLines[i], 1,
                                "tracks '" + a.name + "' and '" + b.name + "' share channel " +
                                    std::to_string(a.channel + 1) + " but set a different volume, pan or reverb");
            }
        }
        song.lengthTicks = first.lengthTicks;
        if (song.lengthTicks == 0) return Fail(trackStartLines[0], 1, "the music is empty");
        return true;
    }

private:
    bool Fail(int line, int column, const std::string& message) {
        error = source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
        return false;
    }

    std::string Bars(int ticks) const {
        std::ostringstream out;
        out << static_cast<double>(ticks) / barTicks;
        return out.str();
    }

    bool HeaderLine(const SourceLine& line) {
        auto words = SplitWords(line.text);
        const std::string& key = words[0].text;
        int col = words.size() > 1 ? words[1].column : words[0].column;
        if (key == "title") {
            // Cut from the raw line rather than joined from words, so the spacing inside a title
            // is kept.
            song.title = line.text.substr(static_cast<std::size_t>(col - 1));
            return true;
        }
        if (words.size() != 2) return Fail(line.number, words[0].column, "'" + key + "' takes one value");
        const std::string& value = words[1].text;
        if (key == "tempo") {
            int bpm = 0;
            if (!ParseInt(value, bpm) || bpm < 20 || bpm > 400)
                return Fail(line.number, col, "tempo must be a whole number of quarter notes per minute, 20..400");
            song.tempo = bpm;
            return true;
        }
        if (key == "time") {
            auto slash = value.find('/');
            int n = 0, d = 0;
            // The unit is limited to powers of two, which SmfWriter relies on when it stores the
            // exponent instead of the unit.
            if (slash == std::string::npos || !ParseInt(value.substr(0, slash), n) ||
                !ParseInt(value.substr(slash + 1), d) || n < 1 || n > 32 ||
                (d != 1 && d != 2 && d != 4 && d != 8 && d != 16))
                return Fail(line.number, col, "time signature must look like 4/4 or 6/8");
            song.beatsPerBar = n;
            song.beatUnit = d;
            return true;
        }
        if (key == "key") {
            auto it = KeyNames().find(value);
            if (it == KeyNames().end()) return Fail(line.number, col, "unknown key '" + value + "' (D, Bb, Em ...)");
            song.keySharps = it->second.sharps;
            song.keyMinor = it->second.minor;
            return true;
        }
        return Fail(line.number, words[0].column, "unknown setting '" + key + "' before the first track");
    }

    bool TrackBlock(const std::vector<SourceLine>& lines) {
        song.tracks.emplace_back();
        // Taken anew for each block: emplace_back may move the tracks, so a pointer from an
        // earlier block could dangle.
        track = &song.tracks.back();
        // Kept in step with song.tracks, so index i gives the line for messages about track i.
        trackStartLines.push_back(lines.front().number);
        auto words = SplitWords(lines.front().text);
        if (words.size() < 2) return Fail(lines.front().number, 1, "'track' needs a name");
        track->name = lines.front().text.substr(static_cast<std::size_t>(words[1].column - 1));
        // Nothing carries over from the previous track: each starts with quarter notes at velocity
        // 90, gate 90 and no transposition.
        tick = 0;
        barStart = 0;
        duration = TicksPerQuarter;
        velocity = 90;
        gate = 90;
        transpose = 0;
        notesStarted = false;
        if (!RunLines(lines, 1, lines.size())) return false;
        // The final bar line is optional. Either the last item was a bar line, or one full bar has
        // been filled since; two bars without a line between them fail.
        if (tick != barStart && tick - barStart != barTicks)
            return Fail(lines.back().number, 1, "the track ends in the middle of a bar");
        track->lengthTicks = tick;
        return true;
    }

    // Runs lines [begin, end) of a track; 'repeat N' ... 'end' blocks run N times.
    bool RunLines(const std::vector<SourceLine>& lines, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const SourceLine& line = lines[i];
            auto words = SplitWords(line.text);
            const std::string& first = words[0].text;
            if (first == "repeat") {
                int times = 0;
                if (words.size() != 2 || !ParseInt(words[1].text, times) || times < 1 || times > 64)
                    return Fail(line.number, words[0].column, "'repeat' takes a count from 1 to 64");
                std::size_t close = FindEnd(lines, i + 1, end);
                if (close == end) return Fail(line.number, words[0].column, "'repeat' without its 'end'");
                // Each pass reads the lines again, and duration, velocity, gate and transpose
                // carry over from the pass before. With C4 D4:8 repeated twice, the first C4 uses
                // the duration in force before the block and the second is an eighth.
                for (int k = 0; k < times; ++k)
                    if (!RunLines(lines, i + 1, close)) return false;
                i = close;
                continue;
            }
            if (first == "end") return Fail(line.number, words[0].column, "'end' without 'repeat'");
            if (IsSetting(first)) {
                if (!Setting(line, words)) return false;
                continue;
            }
            for (const Word& w : words)
                if (!Item(line.number, w)) return false;
        }
        return true;
    }

    // Returns the end that matches a repeat just before from, or the end index when there is none.
    // For the lines repeat, C4, repeat, D4, end, end, the search starts at index 1, depth goes to
    // 1 at index 2 and back to 0 at index 4, and index 5 is returned.
    static std::size_t FindEnd(const std::vector<SourceLine>& lines, std::size_t from, std::size_t end) {
        int depth = 0;
        for (std::size_t i = from; i < end; ++i) {
            auto words = SplitWords(lines[i].text);
            if (words[0].text == "repeat") ++depth;
            if (words[0].text == "end") {
                if (depth == 0) return i;
                --depth;
            }
        }
        return end;
    }

    // Keep this list in step with Setting, whose last branch treats a name it does not test for as
    // transpose.
    static bool IsSetting(const std::string& word) {
        static const char* names[] = {"channel", "program", "volume", "pan", "reverb", "velocity", "gate", "transpose"};
        for (const char* n : names)
            if (word == n) return true;
        return false;
    }

    bool Setting(const SourceLine& line, const std::vector<Word>& words) {
        const std::string& key = words[0].text;
        int value = 0;
        if (words.size() != 2 || !ParseInt(words[1].text, value))
            return Fail(line.number, words[0].column, "'" + key + "' takes one whole number");
        int col = words[1].column;
        auto range = [&](int lo, int hi) {
            if (value >= lo && value <= hi) return true;
            return Fail(line.number, col, key + " must be from " + std::to_string(lo) + " to " + std::to_string(hi));
        };
        // SmfWriter uses one value of each of these for a whole track, so they cannot change
        // midway. Inside a repeat that holds notes, the second pass would meet such a line after
        // the first note and fail.
        bool trackWide = key == "channel" || key == "program" || key == "volume" || key == "pan" || key == "reverb";
        if (trackWide && notesStarted)
            return Fail(line.number, words[0].column, "'" + key + "' belongs before the track's first note");
        if (key == "channel") {
            if (!range(1, 16)) return false;
            // Channels are written 1 to 16 but stored 0 to 15, as MIDI bytes need; programs below
            // shift the same way.
            track->channel = value - 1;
        } else if (key == "program") {
            if (!range(1, 128)) return false;
            track->program = value - 1;
        } else if (key == "volume") {
            if (!range(0, 127)) return false;
            track->volume = value;
        } else if (key == "pan") {
            if (!range(0, 127)) return false;
            track->pan = value;
        } else if (key == "reverb") {
            if (!range(0, 127)) return false;
            track->reverb = value;
        } else if (key == "velocity") {
            if (!range(1, 127)) return false;
            velocity = value;
        } else if (key == "gate") {
            if (!range(10, 100)) return false;
            gate = value;
        } else {
            if (!range(-48, 48)) return false;
            transpose = value;
        }
        return true;
    }

    // One word of a note line: '|', a note, a rest or a chord, with optional :duration and @velocity.
    bool Item(int line, const Word& word) {
        const std::string& text = word.text;
        if (text == "|") {
            // Two bar lines in a row, or one at the start of a track, fail here, since no ticks
            // have passed.
            if (tick - barStart != barTicks)
                return Fail(line, word.column,
                            "bar line after " + std::to_string(tick - barStart) + " ticks; a bar is " +
                                std::to_string(barTicks) + " (" + std::to_string(TicksPerQuarter) + " per quarter)");
            barStart = tick;
            return true;
        }
        std::string pitches = text;
        std::string suffix;
        if (text[0] == '[') {
            auto close = text.find(']');
            if (close == std::string::npos) return Fail(line, word.column, "chord without ']'");
            pitches = text.substr(1, close - 1);
            suffix = text.substr(close + 1);
        } else {
            auto mark = text.find_first_of(":@");
            if (mark != std::string::npos) {
                pitches = text.substr(0, mark);
                suffix = text.substr(mark);
            }
        }
        int itemVelocity = velocity;
        // The velocity is cut off first, so it must come last: C4:8@100 works, while C4@100:8
        // fails on 100:8. It applies to this item alone, unlike the duration below.
        if (auto at = suffix.find('@'); at != std::string::npos) {
            if (!ParseInt(suffix.substr(at + 1), itemVelocity) || itemVelocity < 1 || itemVelocity > 127)
                return Fail(line, word.column, "velocity after '@' must be 1..127");
            suffix.erase(at);
        }
        if (!suffix.empty()) {
            if (suffix[0] != ':') return Fail(line, word.column, "expected ':' and a duration in '" + text + "'");
            // Written into the member, so later items without a duration inherit it: C4:8 D4 gives
            // two eighths.
            if (!ParseDuration(suffix.substr(1), duration))
                return Fail(line, word.column, "bad duration '" + suffix.substr(1) + "' (1 2 4 8 16 32 64, with . t +)");
        }

        std::vector<int> keys;
        bool rest = false;
        std::istringstream parts(pitches);
        for (std::string p; parts >> p;) {
            if (p == "r") {
                rest = true;
                continue;
            }
            int key = 0;
            if (!ParsePitch(p, key)) return Fail(line, word.column, "unknown note '" + p + "' (C4, F#5, Bb3, 83, kick)");
            keys.push_back(key);
        }
        if (rest && !keys.empty()) return Fail(line, word.column, "a rest cannot be part of a chord");
        if (!rest && keys.empty()) return Fail(line, word.column, "empty chord");
        if (!rest) notesStarted = true;
        // gate is the percentage of the duration a key stays down; the tick still moves by the
        // full duration, which leaves a gap before the next note. The minimum is 1 tick because
        // SmfWriter puts releases before new keys at the same tick, so a note of length 0 would be
        // released before it starts.
        int held = std::max(1, duration * gate / 100);
        for (int key : keys) track->notes.push_back({tick, held, key, itemVelocity});
        tick += duration;
        return true;
    }

    // Adds up parts joined by '+'. In quarter notes, 4. is 1 + 0.5 = 1.5, 2.. is 2 + 1 + 0.5 =
    // 3.5, 4t is 2/3 and 4+8 is 1.5. A malformed part leaves ticks untouched.
    static bool ParseDuration(const std::string& text, int& ticks) {
        if (text.empty()) return false;
        int total = 0;
        std::istringstream parts(text);
        for (std::string part; std::getline(parts, part, '+');) {
            std::size_t i = 0;
            while (i < part.size() && std::isdigit(static_cast<unsigned char>(part[i]))) ++i;
            int base = 0;
            if (i == 0 || !ParseInt(part.substr(0, i), base)) return false;
            if (base != 1 && base != 2 && base != 4 && base != 8 && base != 16 && base != 32 && base != 64) return false;
            int value = WholeNote / base;
            int add = value;
            for (; i < part.size() && part[i] == '.'; ++i) {
                // Rejects a dot that would need half a tick, rather than let rounding push the
                // track off the bar. The triplet test below does the same for thirds.
                if (add % 2 != 0) return false;
                add /= 2;
                value += add;
            }
            if (i < part.size() && part[i] == 't') {
                if (value * 2 % 3 != 0) return false;
                value = value * 2 / 3;
                ++i;
            }
            if (i != part.size()) return false;
            total += value;
        }
        ticks = total;
        return total > 0;
    }

    bool ParsePitch(const std::string& text, int& key) const {
        if (auto it = DrumNames().find(text); it != DrumNames().end()) {
            key = it->second;
            return true;
        }
        // A plain number is the key itself and is not transposed.
        if (std::isdigit(static_cast<unsigned char>(text[0]))) {
            return ParseInt(text, key) && key >= 0 && key <= 127;
        }
        // Semitones above C, with A and B at 9 and 11 because the octave number changes at C.
        static const int steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
        char letter = text[0];
        if (letter < 'A' || letter > 'G') return false;
        int value = steps[letter - 'A'];
        std::size_t i = 1;
        for (; i < text.size() && (text[i] == '#' || text[i] == 'b'); ++i) value += text[i] == '#' ? 1 : -1;
        int octave = 0;
        if (!ParseInt(text.substr(i), octave)) return false;
        // C4 is 12 * 5 + 0 = 60 and Bb3 is 12 * 4 + 11 - 1 = 58. The octave may be negative: C-1
        // is 0. The range is tested after transposing.
        key = 12 * (octave + 1) + value + transpose;
        return key >= 0 && key <= 127;
    }

    std::string source;
    Song& song;
    std::string& error;
    std::vector<int> trackStartLines;
    int barTicks = WholeNote;

    // State of the track being read.
    Track* track = nullptr;
    int tick = 0;
    int barStart = 0;
    int duration = TicksPerQuarter;
    int velocity = 90;
    int gate = 90;
    int transpose = 0;
    bool notesStarted = false;
};

}  // namespace

bool ParseNoteText(const std::string& text, const std::string& sourceName, Song& song, std::string& error) {
    Parser parser(sourceName, song, error);
    return parser.Parse(text);
}

bool ReadNoteText(const std::string& path, Song& song, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // No line or column here, as nothing has been read, and song is left as it was.
        error = path + ": cannot open";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseNoteText(text.str(), path, song, error);
}

}  // namespace MidiGen
