// Every picture, sound effect and piece of music the game loads, by base name, in the order of
// content/manifest.def.
#include "framework/resources/ResourceTables.h"

#include "framework/resources/Resources.h"

namespace Framework::Rc {

namespace {
struct LoadingScreenPictures {
    ImageEntry rows[ImageTableRows];
};

constexpr LoadingScreenPictures PicturesOfTheLoadingScreen() {
    LoadingScreenPictures table{};
    int next = 0;
    for (const ImageEntry& row : EveryPicture) {
        if (!LoadsWithItsTown(row.baseName)) table.rows[next++] = row;
    }
    return table;
}

constexpr LoadingScreenPictures LoadingPictures = PicturesOfTheLoadingScreen();
}  // namespace

const ImageEntry (&ImageTable)[ImageTableRows] = LoadingPictures.rows;

const SoundEntry SoundEffectTable[SoundEffectTableRows] = {
#define TW_SOUND(name) {&name, #name},
#include "content/manifest.def"
};

const MusicEntry MusicTable[MusicTableRows] = {
#define TW_MUSIC(name) {&name, #name},
#include "content/manifest.def"
};

}  // namespace Framework::Rc
