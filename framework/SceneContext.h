#pragma once
// What a scene may use of the program around it, beyond the platform and the settings: handed
// to each scene when it is made (the first by the program's entry, every later one by the scene
// before it), so a scene can be made and tested without the application object.

namespace Framework {

class PlayerRecords;
struct DemoRun;

struct SceneContext {
    PlayerRecords* records = nullptr;  // saved scores and runs; null: nothing is kept (not owned)
    bool idleDemo = false;             // the title shows a demonstration when idle (live input only)
    // A run every game races as its ghost, in place of the player's best (--race, the page's
    // "race this run"); null: the best run, when the settings race it (not owned).
    const DemoRun* raceRun = nullptr;
};

}  // namespace Framework
