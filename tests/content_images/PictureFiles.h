#pragma once
// Where the generated pictures live and small helpers over cells.
#include <string>

#include "BmpReader.h"

namespace ContentTest {

inline std::string ImagePath(const std::string& name) { return std::string(TW_BINARY_DIR "/Resource/image/") + name + ".bmp"; }

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // cell-relative, right and bottom excluded
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// The bounding box of the non-magenta pixels of one cell (w = 0 when the cell is empty).
inline Box OpaqueBounds(const Bmp& bmp, int cellX, int cellY, int cellW, int cellH) {
    int x0 = cellW, y0 = cellH, x1 = -1, y1 = -1;
    for (int y = 0; y < cellH; ++y)
        for (int x = 0; x < cellW; ++x)
            if (!bmp.At(cellX + x, cellY + y).IsMagenta()) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return Box{};
    return Box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace ContentTest
