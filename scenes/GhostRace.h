#pragma once
// The ghost of a saved run, raced by the player: the run's own game played in step with the
// player's by the same scene code, in a world of its own. It keeps its own random generator's
// state, stage and sounds apart from the player's game: the player's game plays exactly as it
// would without it. Everything is built with the player's game; stepping allocates nothing.
#include <memory>

#include "framework/InputControl.h"
#include "framework/PlayerRecords.h"
#include "framework/SceneContext.h"
#include "platform/Platform.h"

namespace Scene {

class GamePlay;

class GhostRace {
public:
    // The ghost of `run` (copied), its game built as the run's was; null when its level cannot
    // be set up or memory runs out. The player's generator, stage and sounds are as they were.
    static std::unique_ptr<GhostRace> Build(const Framework::DemoRun& run, const Framework::SceneContext& context);
    ~GhostRace();
    GhostRace(const GhostRace&) = delete;
    GhostRace& operator=(const GhostRace&) = delete;

    // One frame of the player's game ran (not paused), launched before it or not, launched after
    // it or not. The ghost waits at its launch until the player launches too, and passes over a
    // wait before its launch the player did not make, so that both launch in the same frame and
    // their clocks run together from there; its own pauses are passed over unseen
    // (up to a minute of them in one frame), so that both worlds move on together.
    // Once its run is over it stays as it ended.
    void Step(bool playerWasLaunched, bool playerLaunched);

    // Its sleigh as a translucent shadow and its drops as faint marks, where the player's camera
    // (Game::ScrollOffset) puts them. Reads the ghost and changes nothing.
    void Draw() const;

    int Score() const;
    int FramesRun() const { return frame_ - 1; }  // frames of its run played after the building frame
    bool Over() const { return frame_ > run_.lastFrame; }
    const GamePlay& Game() const { return *game_; }

private:
    GhostRace() = default;
    void StepOnce();
    void StepWorldFrame();

    Framework::DemoRun run_;
    std::unique_ptr<GamePlay> game_;
    Platform::RandomState random_;  // the ghost's generator between its frames
    Framework::InputControl input_;
    int frame_ = 1;  // the run's frame played next
};

}  // namespace Scene
