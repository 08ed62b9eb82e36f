#pragma once
// What the world may read of the program around it, and nothing more: handed in by whoever runs
// the world (the gameplay scene, before each update and each drawing; a test directly).
#include <cstdint>

namespace Game {

struct WorldContext {
    int screenWidth = 0;            // pixels: the on-screen test
    int screenHeight = 0;
    bool showInfo = false;          // the debug switch: hit boxes are drawn
    std::int64_t frameCounter = 0;  // frames since the program started: the sleigh's animation
};

// The context in force; all zero until the world is first handed one.
extern WorldContext Context;

}  // namespace Game
