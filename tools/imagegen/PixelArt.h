#pragma once
// Text pixel art: the readable source format of the sprites and the title font.
//
//   # comment
//   size 128 64            picture size in pixels
//   cell-size 32 32        one cell
//   colour . transparent   a character that stays magenta
//   colour K #0a0a14       a character and its colour (a name may follow)
//   cell 3                 a cell by number (or a glyph by name: "cell T")
//   cell 5 over 1          starts as a copy of cell 1; '_' in a row keeps that pixel;
//                          with no rows at all the cell is the copy
//   cell 6 over 1 swap R>G G>R   the copy with colours traded (keys of the legend)
//   ................       then exactly cell-height rows of cell-width characters
//
// Errors name the file and line: "person.txt:41: row has 31 pixels, a cell is 32 wide".
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Canvas.h"

namespace ImageGen {

class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ArtCell {
    std::string name;
    int line = 0;   // where the cell starts, for messages
    Canvas pixels;  // cell-size, magenta where transparent
};

struct ArtSheet {
    std::string path;
    int width = 0, height = 0;
    int cellWidth = 0, cellHeight = 0;
    std::vector<ArtCell> cells;

    const ArtCell* Find(const std::string& name) const;
    const ArtCell& Require(const std::string& name) const;  // SourceError when missing
};

ArtSheet ParseArt(const std::string& text, const std::string& path);
ArtSheet LoadArt(const std::string& path);  // SourceError when unreadable

// Lays numbered cells onto a picture of the expected size; checks sizes and numbers and
// that every cell in `required` (0..n-1) is present.
Canvas BuildSheet(const ArtSheet& sheet, int width, int height, int cellWidth, int cellHeight, int required);

}  // namespace ImageGen
