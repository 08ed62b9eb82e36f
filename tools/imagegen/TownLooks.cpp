// Each town's tiles and backdrop: which surfaces change colour, and to what. Every colour comes
// from the palette; the lit windows, the snow on the roofs and the decorations stay as in the
// first town, so the towns belong together and the warm windows read the same everywhere.
#include "TownLooks.h"

#include <algorithm>

#include "MapchipTiles.h"
#include "Palette.h"

namespace ImageGen {
namespace {

using namespace Pal;

// The tile codes by the surface they are painted with.
const std::vector<int> BrickCodes = {1, 2, 8, 9, 10, 11, 36, 41};  // brick walls, chimney, doors set in brick
const std::vector<int> PlankCodes = {3, 4};
const std::vector<int> PlasterCodes = {43, 44};
const std::vector<int> RoofCodes = {5, 6, 7};
const std::vector<int> GroundCodes = {16, 24};

}  // namespace

const std::vector<TownLook>& TownLooks() {
    static const std::vector<TownLook> looks = {
        // The market square at dusk: peach plaster fronts, terracotta roofs, green painted timber.
        {"mapchip_02", "background_02",
         {{PlasterCodes, {{Snow3, Skin0}, {Night4, Skin1}}},
          {RoofCodes, {{Night0, Wood3}, {Night1, Wood2}, {Night2, Wood1}, {Night3, Wood0}}},
          {PlankCodes, {{Wood0, Green1}, {Wood1, Green2}, {Wood2, Night0}, {Wood3, Outline}}}},
         PaintMarketBackdrop},
        // The harbour: blue-grey stone, tarred planks, copper-green roofs, quays of dark stone
        // under icy snow.
        {"mapchip_03", "background_03",
         {{BrickCodes, {{Wood2, Night1}, {Wood1, Night3}, {Wood0, Night4}, {Red2, Night2}}},
          {PlankCodes, {{Wood0, Wood1}, {Wood1, Wood2}, {Wood2, Wood3}, {Wood3, Outline}}},
          {PlasterCodes, {{Snow3, Snow2}, {Night4, Snow3}}},
          {RoofCodes, {{Night2, Green2}, {Night3, Green1}}},
          {GroundCodes, {{Wood0, Night3}, {Wood1, Night2}, {Wood2, Night1}, {Wood3, Night0}, {Snow1, Snow2}}}},
         PaintHarbourBackdrop},
        // The hill village: pale fieldstone cottages under brown shingle roofs.
        {"mapchip_04", "background_04",
         {{BrickCodes, {{Wood2, Night3}, {Wood1, Snow3}, {Wood0, Snow2}, {Red2, Night4}}},
          {RoofCodes, {{Night0, Wood3}, {Night1, Wood2}, {Night2, Wood1}, {Night3, Wood0}}}},
         PaintHillBackdrop},
    };
    return looks;
}

Canvas RepaintTiles(const Canvas& sheet, const std::vector<TileGroupTrades>& groups) {
    Canvas out = sheet;
    for (const TileGroupTrades& group : groups)
        for (int code : group.codes) {
            const int left = (code % 16) * Tiles::Size, top = (code / 16) * Tiles::Size;
            for (int y = top; y < top + Tiles::Size; ++y)
                for (int x = left; x < left + Tiles::Size; ++x) {
                    const Rgb original = sheet.Get(x, y);
                    const auto trade = std::find_if(group.trades.begin(), group.trades.end(),
                                                    [&](const ColourTrade& t) { return t.from == original; });
                    if (trade != group.trades.end()) out.Set(x, y, trade->to);
                }
        }
    return out;
}

}  // namespace ImageGen
