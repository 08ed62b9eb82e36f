#pragma once
// What a scene may use of the program around it, beyond the platform: handed to each scene when
// it is made (the first by the program's entry, every later one by the scene before it), so a
// scene can be made and tested without the application object.
#include "framework/GameChoice.h"

namespace Framework {

class PlayerRecords;
struct GameSettings;
struct ProgramRun;

struct SceneContext {
    PlayerRecords* records = nullptr;  // saved scores and runs; null: nothing is kept (not owned)
    bool idleDemo = false;             // the title shows a demonstration when idle (live input only)
    // The player's settings and the game's screen size the scene reads (and the options screen
    // changes), and the run it may stop; not owned. Null: the program's own, which is what a
    // scene made without a context (a test's) works with.
    GameSettings* settings = nullptr;
    ProgramRun* run = nullptr;

    GameSettings& Settings() const;
    ProgramRun& Run() const;

    // The game the next game scene builds: the title's chosen town (at first town 1, or what
    // the command line or the script says), or the town of the day.
    GameChoice game;
};

}  // namespace Framework
