#pragma once
// What the --report option writes about the scene that is current at exit.
#include "framework/GameChoice.h"
#include "framework/PlayerRecords.h"

namespace Framework { class SceneBase; }

namespace Scene {

// For a gameplay scene, its tally so far (score, bonus, counts) and the fields below.
struct SceneReport : Framework::GameResult {
    const char* scene = "none";  // "loading", "title", "gameplay" or "none"
    bool hasGame = false;        // the fields below are filled for a gameplay scene
    int timeLeft = 0;
    bool launched = false;
    bool finished = false;
    bool paused = false;
    bool demo = false;           // the title is showing a demonstration
    int displayPercent = 100;    // how much larger than laid out the game's display is drawn (not in the report)
    int playerX = 0, playerY = 0, playerSpeedX = 0, playerSpeedY = 0;
    bool playerFacingLeft = false;
    int bullets = 0, persons = 0, snow = 0;  // active items of each pool
    int town = 1;                // the town played
    bool daily = false;          // the town of the day of `day`
    Framework::DayDate day;
    bool ghostFlew = false;      // the game raced a ghost
    int ghostScore = 0;          // that ghost's score at this frame
};

SceneReport DescribeScene(const Framework::SceneBase* scene);

}  // namespace Scene
