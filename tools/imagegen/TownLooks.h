#pragma once
// The look of each town beyond the first: its tiles are the first town's, repainted by groups
// of tile codes with colours traded for others of the same palette (the windows keep their warm
// light), and a backdrop of its own.
#include <vector>

#include "Canvas.h"

namespace ImageGen {

struct ColourTrade {
    Rgb from;
    Rgb to;
};

// Tile codes that share a surface (brick walls, plank walls, roofs...) and the colours traded
// on all of them.
struct TileGroupTrades {
    std::vector<int> codes;
    std::vector<ColourTrade> trades;
};

struct TownLook {
    const char* mapchip;     // picture names, as in content/manifest.def
    const char* background;
    std::vector<TileGroupTrades> tiles;
    Canvas (*paintBackdrop)();
};

const std::vector<TownLook>& TownLooks();

// The tile sheet with each group's cells repainted: every trade applies to the original colours
// at once, so trades never chain (a to b and b to c leave a at b).
Canvas RepaintTiles(const Canvas& sheet, const std::vector<TileGroupTrades>& groups);

Canvas PaintMarketBackdrop();   // 512 x 384 dusk over the market town, strings of lights
Canvas PaintHarbourBackdrop();  // 512 x 384 the bay at night, the lighthouse and harbour lights
Canvas PaintHillBackdrop();     // 512 x 384 a steep snowy hillside in falling snow

}  // namespace ImageGen
