// The town table, from the TW_TOWN rows of the manifest.
#include "framework/Towns.h"

#include <iterator>

#include "framework/resources/RcLoader.h"
#include "framework/resources/ResourceTables.h"
#include "framework/resources/Resources.h"
#include "platform/Translate.h"

namespace Framework {

namespace {

constexpr Town ManifestTowns[] = {
#define TW_TOWN(number, level, tiles, backdrop) {number, "Resource/level/" #level ".fmf", Rc::tiles, Rc::backdrop},
#include "content/manifest.def"
};

constexpr bool NumberedFromOne() {
    int expected = 1;
    for (const Town& town : ManifestTowns) {
        if (town.number != expected++) return false;
    }
    return true;
}
static_assert(NumberedFromOne(), "the manifest's towns are numbered 1, 2, 3 ... in the order of their rows");

const Town* towns = ManifestTowns;
int townCount = static_cast<int>(std::size(ManifestTowns));

// Whether each picture row that waits for its town has been tried (once per program, as the
// loading screen's rows are).
bool tried[std::size(Rc::EveryPicture)] = {};

bool LoadPictureOnce(const Rc::ImageCell* cells) {
    for (std::size_t i = 0; i < std::size(Rc::EveryPicture); ++i) {
        const Rc::ImageEntry& row = Rc::EveryPicture[i];
        if (row.output != cells) continue;
        if (!Rc::LoadsWithItsTown(row.baseName)) return true;  // the loading screen loaded it
        if (tried[i]) return row.output[0].handle >= 0;
        tried[i] = true;
        return Rc::RcLoader::LoadPicture(row);
    }
    return true;  // not a picture of the manifest (a test's own cells): nothing to load
}

}  // namespace

int TownCount() { return townCount; }

bool IsTown(int number) { return number >= 1 && number <= TownCount(); }

const Town& TownOf(int number) { return towns[IsTown(number) ? number - 1 : 0]; }

const char* TownLevelPath(int number) { return TownOf(number).levelPath; }

const char* TownName(int number) {
    // By number; a town added without a name is shown by its number alone.
    constexpr const char* Names[] = {TrLater("Tinselwick"), TrLater("Market Square"), TrLater("Harbour"),
                                     TrLater("Hill Village")};
    if (number < 1 || number > static_cast<int>(std::size(Names))) return nullptr;
    return Tr(Names[number - 1]);
}

bool LoadTownPictures(int number) {
    const Town& town = TownOf(number);
    const bool tiles = LoadPictureOnce(town.tiles);
    const bool backdrop = LoadPictureOnce(town.backdrop);
    return tiles && backdrop;
}

void UseTownsForTesting(const Town* testTowns, int count) {
    const bool given = testTowns != nullptr && count > 0;
    towns = given ? testTowns : ManifestTowns;
    townCount = given ? count : static_cast<int>(std::size(ManifestTowns));
}

}  // namespace Framework
