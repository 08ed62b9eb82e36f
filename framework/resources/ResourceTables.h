#pragma once
// The game's three resource tables, in the order the loader works through them: the rows of
// content/manifest.def. The picture table holds what the loading screen loads: every picture
// but those only towns after the first use (framework/Towns.h loads those with their games).
#include <cstddef>

#include "framework/resources/RcLoader.h"
#include "framework/resources/Resources.h"

namespace Framework::Rc {

// Every picture row of the manifest, in its order.
inline constexpr ImageEntry EveryPicture[] = {
#define TW_PICTURE(name, columns, rows, cellWidth, cellHeight) {name, #name, columns, rows, cellWidth, cellHeight},
#include "content/manifest.def"
};

namespace Detail {
constexpr bool SameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}
struct TownPictureNames {
    int town;
    const char* tiles;
    const char* backdrop;
};
inline constexpr TownPictureNames TownPictures[] = {
#define TW_TOWN(number, level, tiles, backdrop) {number, #tiles, #backdrop},
#include "content/manifest.def"
};
}  // namespace Detail

// A picture the loading screen leaves for the game of its town: some town after the first
// shows it and the first does not.
constexpr bool LoadsWithItsTown(const char* name) {
    bool later = false;
    for (const Detail::TownPictureNames& row : Detail::TownPictures) {
        const bool uses = Detail::SameName(row.tiles, name) || Detail::SameName(row.backdrop, name);
        if (uses && row.town == 1) return false;
        later = later || uses;
    }
    return later;
}

constexpr int CountLoadingScreenPictures() {
    int count = 0;
    for (const ImageEntry& row : EveryPicture) count += LoadsWithItsTown(row.baseName) ? 0 : 1;
    return count;
}

inline constexpr int ImageTableRows = CountLoadingScreenPictures();
#define TW_SOUND(name) +1
inline constexpr int SoundEffectTableRows = 0
#include "content/manifest.def"
    ;
#define TW_MUSIC(name) +1
inline constexpr int MusicTableRows = 0
#include "content/manifest.def"
    ;

extern const ImageEntry (&ImageTable)[ImageTableRows];
extern const SoundEntry SoundEffectTable[SoundEffectTableRows];
extern const MusicEntry MusicTable[MusicTableRows];

}  // namespace Framework::Rc
