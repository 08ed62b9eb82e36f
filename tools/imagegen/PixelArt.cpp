/*
 * Turns text pixel art into cells of pixels and lays numbered cells out as one picture. LoadArt
 * reads a file and hands the text to ParseArt, which runs a Parser over it line by line;
 * BuildSheet then checks the result against the sizes the caller needs and copies each cell to its
 * place. The parser carries the legend, the open cell and the row count from line to line, so
 * sizes, colours and base cells must be defined before they are used. Bad input ends in a
 * SourceError that names the path and, where one applies, the line.
 */
#include "PixelArt.h"

#include <fstream>
#include <sstream>

namespace ImageGen {
namespace {

// Good for one text: Run does not reset the legend, the cells or the line count.
class Parser {
public:
    Parser(const std::string& path) : sheet_{} { sheet_.path = path; }

    ArtSheet Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            ++line_;
            // The file is read in binary mode, so Windows line ends still carry their carriage
            // return here.
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            std::string s = Trim(raw);
            if (s.empty() || s[0] == '#') continue;
            // A line without inner blanks is a pixel row, anything else a directive. The comment
            // test comes first, which is why # cannot be a colour key.
            if (s.find(' ') == std::string::npos && s.find('\t') == std::string::npos)
                Row(s);
            else
                Directive(s);
        }
        // A cell is closed by the next cell line, so the last one has to be closed here.
        FinishCell();
        if (sheet_.cellWidth == 0) Fail(line_, "no cell-size line");
        return sheet_;
    }

private:
    [[noreturn]] void Fail(int line, const std::string& what) const {
        throw SourceError(sheet_.path + ":" + std::to_string(line) + ": " + what);
    }

    static std::string Trim(const std::string& s) {
        std::size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    }

    int Number(std::istringstream& words, const char* what) {
        int v = 0;
        // Zero is refused, which lets a cellWidth of 0 mean that no cell-size line has been read.
        // A number too large for int fails the extraction and is reported the same way.
        if (!(words >> v) || v <= 0 || v > 4096) Fail(line_, std::string("expected a positive ") + what);
        return v;
    }

    void Directive(const std::string& s) {
        std::istringstream words(s);
        std::string word;
        words >> word;
        if (word == "size") {
            sheet_.width = Number(words, "picture width");
            sheet_.height = Number(words, "picture height");
        } else if (word == "cell-size") {
            sheet_.cellWidth = Number(words, "cell width");
            sheet_.cellHeight = Number(words, "cell height");
        } else if (word == "colour") {
            Colour(words);
        } else if (word == "cell") {
            Cell(words);
        } else {
            Fail(line_, "unknown line '" + s + "'");
        }
    }

    void Colour(std::istringstream& words) {
        std::string key, value;
        words >> key >> value;
        if (key.size() != 1 || key == "#" || key == "_") Fail(line_, "a colour key is one character other than # and _");
        if (legend_.count(key[0])) Fail(line_, "colour '" + key + "' defined twice");
        if (value == "transparent") {
            // Stored as the key colour itself, so rows and swaps treat transparent like any other
            // colour.
            legend_[key[0]] = Magenta;
            return;
        }
        if (value.size() != 7 || value[0] != '#') Fail(line_, "colour '" + key + "' needs #rrggbb or transparent");
        std::uint32_t v = 0;
        for (std::size_t i = 1; i < 7; ++i) {
            char c = value[i];
            int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
            if (d < 0) Fail(line_, "bad hex colour '" + value + "'");
            // Shifts in one hex digit at a time: 1f7 becomes 1, then 31, then 503.
            v = v * 16 + static_cast<std::uint32_t>(d);
        }
        Rgb c = Hex(v);
        if (c == Magenta) Fail(line_, "magenta is the colour key: use 'transparent'");
        legend_[key[0]] = c;
    }

    void Cell(std::istringstream& words) {
        // Must come before anything below changes current_, rows_ or hasBase_, which still
        // describe the previous cell. It also stores that cell, so the new one can be drawn over
        // it.
        FinishCell();
        if (sheet_.cellWidth == 0) Fail(line_, "cell before cell-size");
        std::string name, over, base, swapWord;
        // Words missing from the line leave their strings empty, and the tests below rely on that.
        words >> name >> over >> base >> swapWord;
        if (name.empty()) Fail(line_, "cell needs a name or number");
        if (sheet_.Find(name)) Fail(line_, "cell " + name + " defined twice");
        current_ = ArtCell{name, line_, Canvas(sheet_.cellWidth, sheet_.cellHeight)};
        hasBase_ = false;
        if (over == "over") {
            // Points into sheet_.cells, so no cell may be added while b is in use. A cell cannot
            // be its own base, as it is stored only when finished.
            const ArtCell* b = sheet_.Find(base);
            if (!b) Fail(line_, "cell " + name + " is drawn over unknown cell '" + base + "'");
            current_.pixels = b->pixels;
            hasBase_ = true;
            if (swapWord == "swap") Swaps(words, b->pixels);
            else if (!swapWord.empty()) Fail(line_, "expected 'swap a>b ...' after the base cell");
        } else if (!over.empty()) {
            Fail(line_, "expected 'over <cell>' after the cell name");
        }
        inCell_ = true;
        rows_ = 0;
    }

    // "swap R>G G>R": every pixel of the base in the first key's colour takes the second's,
    // all pairs read from the base at once so colours can trade places.
    void Swaps(std::istringstream& words, const Canvas& base) {
        std::string pair;
        bool any = false;
        while (words >> pair) {
            if (pair.size() != 3 || pair[1] != '>') Fail(line_, "a swap is written a>b, not '" + pair + "'");
            // Pixels are compared by colour, not by key, so two keys with the same colour are
            // swapped together. If two pairs start from the same colour, the later one wins.
            Rgb from = Legend(pair[0]), to = Legend(pair[2]);
            for (int y = 0; y < base.Height(); ++y)
                for (int x = 0; x < base.Width(); ++x)
                    if (base.Get(x, y) == from) current_.pixels.Set(x, y, to);
            any = true;
        }
        if (!any) Fail(line_, "'swap' needs at least one a>b pair");
    }

    Rgb Legend(char c) {
        auto it = legend_.find(c);
        if (it == legend_.end()) Fail(line_, std::string("unknown colour character '") + c + "'");
        return it->second;
    }

    void Row(const std::string& s) {
        if (!inCell_) Fail(line_, "pixel row outside a cell");
        if (rows_ >= sheet_.cellHeight)
            Fail(line_, "cell " + current_.name + " has more than " + std::to_string(sheet_.cellHeight) + " rows");
        // The exact width also keeps the index into s within range in the loop below.
        if (static_cast<int>(s.size()) != sheet_.cellWidth)
            Fail(line_, "row has " + std::to_string(s.size()) + " pixels, a cell is " +
                            std::to_string(sheet_.cellWidth) + " wide");
        for (int x = 0; x < sheet_.cellWidth; ++x) {
            char c = s[static_cast<std::size_t>(x)];
            if (c == '_') {
                // Keeping a pixel means leaving the copied base pixel, after any swap, as it is.
                if (!hasBase_) Fail(line_, "'_' (keep) used in a cell that is not drawn over another");
                continue;
            }
            current_.pixels.Set(x, rows_, Legend(c));
        }
        ++rows_;
    }

    void FinishCell() {
        if (!inCell_) return;
        // A cell over a base may have no rows or the full number; with a height of 16, 5 rows are
        // an error even then.
        const bool wholeCopy = hasBase_ && rows_ == 0;  // "over" alone: the base as it is (or swapped)
        if (rows_ != sheet_.cellHeight && !wholeCopy)
            Fail(current_.line, "cell " + current_.name + " has " + std::to_string(rows_) + " rows, a cell is " +
                                    std::to_string(sheet_.cellHeight) + " high");
        sheet_.cells.push_back(current_);
        inCell_ = false;
    }

    ArtSheet sheet_;
    std::map<char, Rgb> legend_;
    // Valid while inCell_ is true; FinishCell copies it into the sheet.
    ArtCell current_;
    bool inCell_ = false;
    bool hasBase_ = false;
    int rows_ = 0;
    int line_ = 0;
};

}  // namespace

// Returns null when the name is unknown. The pointer is valid until the list of cells changes.
const ArtCell* ArtSheet::Find(const std::string& name) const {
    for (const ArtCell& c : cells)
        if (c.name == name) return &c;
    return nullptr;
}

// For cells the caller cannot do without: throws instead of returning null.
const ArtCell& ArtSheet::Require(const std::string& name) const {
    const ArtCell* c = Find(name);
    if (!c) throw SourceError(path + ": cell '" + name + "' is missing");
    return *c;
}

ArtSheet ParseArt(const std::string& text, const std::string& path) { return Parser(path).Run(text); }

ArtSheet LoadArt(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw SourceError(path + ": cannot open the file");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseArt(text.str(), path);
}

// Cells may come in any order and leave gaps, except that 0 to required - 1 must exist.
Canvas BuildSheet(const ArtSheet& sheet, int width, int height, int cellWidth, int cellHeight, int required) {
    auto where = [&](int line) { return sheet.path + ":" + std::to_string(line) + ": "; };
    if (sheet.width != width || sheet.height != height)
        throw SourceError(where(1) + "picture is " + std::to_string(sheet.width) + "x" + std::to_string(sheet.height) +
                          ", it must be " + std::to_string(width) + "x" + std::to_string(height));
    if (sheet.cellWidth != cellWidth || sheet.cellHeight != cellHeight)
        throw SourceError(where(1) + "wrong cell size " + std::to_string(sheet.cellWidth) + "x" +
                          std::to_string(sheet.cellHeight) + ", this picture needs " + std::to_string(cellWidth) +
                          "x" + std::to_string(cellHeight));
    // Cells are numbered row by row: a 256 x 64 picture with 32 x 32 cells has 8 columns and 16
    // places, and cell 10 goes to column 2, row 1, at pixel 64, 32.
    const int columns = width / cellWidth, count = columns * (height / cellHeight);
    Canvas out(width, height);
    for (const ArtCell& cell : sheet.cells) {
        std::size_t used = 0;
        int index = -1;
        try {
            index = std::stoi(cell.name, &used);
        } catch (const std::exception&) {
            // stoi throws on text without a number or out of range; a used count of 0 then fails
            // the length test below. The same test rejects 3a, where 1 of 2 characters was read.
            used = 0;
        }
        if (used != cell.name.size() || index < 0 || index >= count)
            throw SourceError(where(cell.line) + "cell '" + cell.name + "' is not a cell number 0.." +
                              std::to_string(count - 1));
        out.Blit(cell.pixels, 0, 0, cellWidth, cellHeight, (index % columns) * cellWidth,
                 (index / columns) * cellHeight, false);
    }
    for (int i = 0; i < required; ++i)
        if (!sheet.Find(std::to_string(i))) throw SourceError(sheet.path + ": cell " + std::to_string(i) + " is missing");
    return out;
}

}  // namespace ImageGen
