// Lays the tiles out on the 16 x 16 sheet: cell n is tile code n. Cell 0 and 48..255 stay
// magenta (nothing drawn for those codes).
#include "MapchipTiles.h"
#include "Painters.h"

namespace ImageGen {

Canvas PaintMapchip() {
    Canvas sheet(16 * Tiles::Size, 16 * Tiles::Size);
    for (int code = 1; code <= 47; ++code) {
        Canvas tile(Tiles::Size, Tiles::Size);
        if (code == 16) Tiles::SnowyGround(tile);
        else if (code == 24) Tiles::GroundFill(tile);
        else if (code >= 17 && code <= 23) Tiles::HangingSlab(tile, code - 16);
        else if (code >= 25 && code <= 31) Tiles::StandingStep(tile, code - 24);
        else if (code == 32 || code == 33) Tiles::HalfPillar(tile, code == 33);
        else if (code == 34) Tiles::OneWayLedge(tile);
        else Tiles::Decoration(tile, code);
        sheet.Blit(tile, 0, 0, Tiles::Size, Tiles::Size, (code % 16) * Tiles::Size, (code / 16) * Tiles::Size, false);
    }
    return sheet;
}

}  // namespace ImageGen
