// Every picture, sound effect and piece of music the game loads, by base name.
#include "framework/resources/ResourceTables.h"

#include "framework/resources/Resources.h"

namespace Framework::Rc {

const ImageEntry ImageTable[ImageTableRows] = {
    // output      base name     columns  rows  cell width  cell height
    {background, "background", 1, 1, 512, 384},  // gameplay backdrop
    {title, "title", 1, 1, 512, 384},            // title picture
    {snow, "snow", 1, 1, 32, 32},                // snow flake, sleigh glow
    {mapchip, "mapchip", 16, 16, 32, 32},        // map tiles; cell 0 gives the tile size
    {player1, "player1", 2, 1, 32, 16},          // sleigh
    {player2, "player2", 2, 1, 16, 16},          // reindeer
    {bullet, "bullet", 4, 2, 32, 32},            // gifts and bombs
    {blast, "blast", 8, 1, 32, 32},              // explosion
    {person, "person", 4, 2, 32, 32},            // persons
};

const SoundEntry SoundEffectTable[SoundEffectTableRows] = {
    {&bom27_a, "bom27_a"},    // explosion
    {&bell02, "bell02"},      // gift burst
    {&swing32, "swing32"},    // launch
    {&cursor18, "cursor18"},  // title menu cursor
    {&cursor33, "cursor33"},  // confirmation
};

const MusicEntry MusicTable[MusicTableRows] = {
    {&morobito_l, "morobito_l"},        // title
    {&jinglebells_l, "jinglebells_l"},  // gameplay
};

}  // namespace Framework::Rc
