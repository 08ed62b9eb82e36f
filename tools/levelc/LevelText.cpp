/*
 * Turns a level drawn as text into a grid of tile codes, collecting problems as it goes instead of
 * stopping at the first. The header fills a table indexed by character and the map rows are then
 * looked up in it, so the legend has to come before the map. ReadLevel loads a file and passes its
 * text to ParseLevel, which runs a fresh Reader over it. When errors is not empty the level may be
 * partly filled, so callers test errors before using it.
 */
#include "LevelText.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace LevelC {

namespace {

// The list can reach 21 entries: 20 messages, then one closing notice from Error. After that the
// size is past both tests and further errors are dropped.
constexpr std::size_t MaxErrors = 20;

// defined is separate from code because 0 is a valid tile code; line lets a duplicate point back
// to the first definition.
struct LegendEntry {
    bool defined = false;
    unsigned code = 0;
    int line = 0;
};

// Good for one Read: the result is moved out at the end and the legend is not reset.
class Reader {
public:
    explicit Reader(const std::string& name) : source(name) {}

    Result Read(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            // Files are read in binary, so a Windows line end leaves a '\r' that would otherwise
            // count as one more cell in the row.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        std::size_t i = 0;
        // Header: comments, blank lines and the 'legend' section, up to 'map'.
        bool inLegend = false;
        for (; i < lines.size(); ++i) {
            std::string word = FirstWord(lines[i]);
            // Comments are skipped before the legend is looked at, so '#' cannot be defined as a
            // tile character.
            if (word.empty() || word[0] == '#') continue;
            if (word == "legend") {
                inLegend = true;
                continue;
            }
            if (word == "map") break;
            if (!inLegend) {
                Error(static_cast<int>(i) + 1, 1, "expected 'legend' or 'map'");
                continue;
            }
            // Errors in the legend do not end the reading, so one run can also report problems in
            // the map.
            LegendLine(lines[i], static_cast<int>(i) + 1);
        }
        if (i == lines.size()) {
            Error(static_cast<int>(lines.size()), 1, "no 'map' line");
            // result is a member, so a plain return would copy it.
            return std::move(result);
        }
        mapLine = static_cast<int>(i) + 1;
        std::size_t first = i + 1;
        std::size_t last = lines.size();
        while (last > first && lines[last - 1].empty()) --last;  // blank lines at the end do not count
        MapRows(lines, first, last);
        return std::move(result);
    }

private:
    static std::string FirstWord(const std::string& line) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        return word;
    }

    void Error(int line, int column, const std::string& message) {
        if (result.errors.size() < MaxErrors)
            result.errors.push_back(source + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
        else if (result.errors.size() == MaxErrors)
            result.errors.push_back(source + ": too many errors, stopping");
    }

    void Warning(int line, int column, const std::string& message) {
        result.warnings.push_back(source + ":" + std::to_string(line) + ":" + std::to_string(column) +
                                  ": warning: " + message);
    }

    // The casts to unsigned char matter: isprint is undefined for most negative values, and a byte
    // such as 0xE9 would print sign-extended where char is signed.
    static std::string Shown(char c) {
        if (std::isprint(static_cast<unsigned char>(c))) return std::string("'") + c + "'";
        std::ostringstream out;
        out << "byte 0x" << std::hex << static_cast<int>(static_cast<unsigned char>(c));
        return out.str();
    }

    // "<char> <code> [description]"
    void LegendLine(const std::string& line, int number) {
        std::size_t at = line.find_first_not_of(" \t");
        char symbol = line[at];
        int column = static_cast<int>(at) + 1;
        if (at + 1 < line.size() && line[at + 1] != ' ' && line[at + 1] != '\t') {
            Error(number, column, "a legend line is one character, a space and a tile code");
            return;
        }
        std::istringstream rest(line.substr(at + 1));
        std::string codeText;
        rest >> codeText;
        // At most three digits keeps std::stoi from overflowing, and the digit test rejects signs.
        // The || below skips stoi when the text is not a number; 007 passes as 7, 256 fails.
        bool digits = !codeText.empty() && codeText.size() <= 3;
        for (char c : codeText) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (!digits || std::stoi(codeText) > 255) {
            Error(number, column, "tile code for " + Shown(symbol) + " must be a number from 0 to 255");
            return;
        }
        LegendEntry& entry = legend[static_cast<unsigned char>(symbol)];
        if (entry.defined) {
            Error(number, column, Shown(symbol) + " is already in the legend (line " + std::to_string(entry.line) + ")");
            return;
        }
        entry = {true, static_cast<unsigned>(std::stoi(codeText)), number};
    }

    void MapRows(const std::vector<std::string>& lines, std::size_t first, std::size_t last) {
        Level& level = result.level;
        if (first == last) {
            Error(mapLine, 1, "the map has no rows");
            return;
        }
        level.columns = static_cast<int>(lines[first].size());
        level.rows = static_cast<int>(last - first);
        if (level.columns == 0) {
            Error(static_cast<int>(first) + 1, 1, "the first map row is empty");
            return;
        }
        // Checked before allocating; within the limits the product is at most 1024 * 256 = 262144,
        // which fits an int.
        if (level.columns > MaxColumns || level.rows > MaxRows) {
            Error(mapLine, 1, "map too big: " + std::to_string(level.columns) + " x " + std::to_string(level.rows) +
                                  " cells, at most " + std::to_string(MaxColumns) + " x " + std::to_string(MaxRows));
            return;
        }
        level.cells.assign(static_cast<std::size_t>(level.columns * level.rows), 0);
        int startLine = 0, startColumn = 0, spawns = 0;
        for (std::size_t i = first; i < last; ++i) {
            const std::string& row = lines[i];
            int line = static_cast<int>(i) + 1;
            int r = static_cast<int>(i - first);
            if (static_cast<int>(row.size()) != level.columns) {
                // Points at the first extra or missing cell: with 10 columns, a row of 12 reports
                // column 11 and a row of 7 reports column 8.
                int column = static_cast<int>(std::min(row.size(), static_cast<std::size_t>(level.columns))) + 1;
                Error(line, column, "row is " + std::to_string(row.size()) + " cells wide, but the first row (line " +
                                        std::to_string(first + 1) + ") is " + std::to_string(level.columns));
            }
            // Stops at the shorter of the two widths, so a row of the wrong width still gets its
            // characters checked without leaving the grid.
            for (int c = 0; c < level.columns && c < static_cast<int>(row.size()); ++c) {
                const LegendEntry& entry = legend[static_cast<unsigned char>(row[static_cast<std::size_t>(c)])];
                if (!entry.defined) {
                    Error(line, c + 1, "unknown tile character " + Shown(row[static_cast<std::size_t>(c)]) +
                                           " (not in the legend)");
                    continue;
                }
                level.cells[static_cast<std::size_t>(r * level.columns + c)] = static_cast<std::uint8_t>(entry.code);
                if (entry.code == PlayerStartCode) {
                    if (startLine == 0) {
                        startLine = line;
                        startColumn = c + 1;
                    } else {
                        Error(line, c + 1, "second player start; the first is at line " + std::to_string(startLine) +
                                               ", column " + std::to_string(startColumn));
                    }
                }
                // ++spawns runs just for doors, and the equality makes the warning appear once, at
                // door 17.
                if (entry.code == SpawnCode && ++spawns == MaxSpawnPoints + 1)
                    Warning(line, c + 1, "more than " + std::to_string(MaxSpawnPoints) +
                                             " doors: the game uses only the first " + std::to_string(MaxSpawnPoints));
            }
        }
        if (startLine == 0) Error(mapLine, 1, "no player start (a cell with code 240) in the map");
        // Cells with unknown characters were left at 0, so door hints on a faulty map could
        // mislead. Below, a door in the bottom row also counts as having no ground.
        if (!result.errors.empty()) return;

        // Hints that do not stop the build.
        for (int r = 0; r < level.rows; ++r)
            for (int c = 0; c < level.columns; ++c)
                if (level.At(c, r) == SpawnCode && (r + 1 >= level.rows || !IsSolid(level.At(c, r + 1))))
                    Warning(mapLine + 1 + r, c + 1, "door without solid ground right below: persons will fall");
    }

    std::string source;
    Result result;
    LegendEntry legend[256];
    int mapLine = 0;
};

}  // namespace

Result ParseLevel(const std::string& text, const std::string& sourceName) {
    Reader reader(sourceName);
    return reader.Read(text);
}

Result ReadLevel(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Result failed;
        failed.errors.push_back(path + ": cannot open");
        return failed;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseLevel(text.str(), path);
}

}  // namespace LevelC
